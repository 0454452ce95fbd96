#pragma once
// The player's saved records. Each is one save file; members are written in declaration order.
// The initial values are those of a fresh record, so a member that an older file lacks keeps a
// valid value (the new-player settings) when the file is read.
#include <array>
#include <string_view>

#include "core/game_types.h"
#include "engine/record.h"

// One car of the player: owned flag, selected skin, owned skins, ability levels.
struct Car_Save_Info {
    int m_My = 0;
    int m_Select_Skin = 0;
    int m_Skin_0 = 1;  // skin 0 of every car is owned from the start
    int m_Skin_1 = 0;
    int m_Skin_2 = 0;
    int m_Skin_3 = 0;
    int m_Skin_4 = 0;
    int m_Skin_5 = 0;
    int m_Skin_6 = 0;
    int m_Skin_7 = 0;
    int m_Skin_8 = 0;
    int m_Skin_9 = 0;
    int m_Ability_0 = 0;
    int m_Ability_1 = 0;
    int m_Ability_2 = 0;
    int m_Ability_3 = 0;
    int m_Ability_4 = 0;

    static constexpr std::array<int Car_Save_Info::*, 10> Skin_Fields{
        &Car_Save_Info::m_Skin_0, &Car_Save_Info::m_Skin_1, &Car_Save_Info::m_Skin_2, &Car_Save_Info::m_Skin_3,
        &Car_Save_Info::m_Skin_4, &Car_Save_Info::m_Skin_5, &Car_Save_Info::m_Skin_6, &Car_Save_Info::m_Skin_7,
        &Car_Save_Info::m_Skin_8, &Car_Save_Info::m_Skin_9};
    static constexpr std::array<int Car_Save_Info::*, 5> Ability_Fields{
        &Car_Save_Info::m_Ability_0, &Car_Save_Info::m_Ability_1, &Car_Save_Info::m_Ability_2,
        &Car_Save_Info::m_Ability_3, &Car_Save_Info::m_Ability_4};
};
DASH_RECORD(Car_Save_Info, m_My, m_Select_Skin, m_Skin_0, m_Skin_1, m_Skin_2, m_Skin_3, m_Skin_4, m_Skin_5, m_Skin_6,
            m_Skin_7, m_Skin_8, m_Skin_9, m_Ability_0, m_Ability_1, m_Ability_2, m_Ability_3, m_Ability_4)

// "GD.json": the main player record. Gold, jewels and stars are stored masked (Game_MGR).
struct Game_Data {
    int m_Select_Car = 0;
    int m_Jewel = 0;
    int m_Gold = 0;
    bool m_bMusic = true;
    bool m_bSound = true;
    int m_Select_Pic = 1;
    bool m_bNoAD = false;
    int m_Star_Count = 0;
    int m_Quality = 1;
    int m_Score_Total = 0;
    CAMERA_MODE m_Game_UI_Camera = CAMERA_MODE::BACK;
    int m_Game_UI_Auto = 1;
    int m_Game_UI_Tilt = 0;
    int m_Game_UI_Sensitivity = 3;
    int m_Item_0_Count = 0;
    int m_Item_1_Count = 0;
    int m_Item_2_Count = 0;
    int m_Item_3_Count = 0;
    Car_Save_Info m_CSI_0;
    Car_Save_Info m_CSI_1;
    Car_Save_Info m_CSI_2;
    Car_Save_Info m_CSI_3;
    Car_Save_Info m_CSI_4;
    Car_Save_Info m_CSI_5;
    Car_Save_Info m_CSI_6;
    Car_Save_Info m_CSI_7;
    Car_Save_Info m_CSI_8;
    int m_Rank_Country = 0;
    int m_Rank_World = 0;
    int m_Play_Count = 0;

    static constexpr std::array<int Game_Data::*, 4> Item_Fields{
        &Game_Data::m_Item_0_Count, &Game_Data::m_Item_1_Count, &Game_Data::m_Item_2_Count, &Game_Data::m_Item_3_Count};
    static constexpr std::array<Car_Save_Info Game_Data::*, 9> CSI_Fields{
        &Game_Data::m_CSI_0, &Game_Data::m_CSI_1, &Game_Data::m_CSI_2, &Game_Data::m_CSI_3, &Game_Data::m_CSI_4,
        &Game_Data::m_CSI_5, &Game_Data::m_CSI_6, &Game_Data::m_CSI_7, &Game_Data::m_CSI_8};
};
// The progress a "GD.json" holds, for the save codec's backup rule: races started only grow.
inline int Save_Progress(const Game_Data& Data) { return Data.m_Play_Count; }
// Every player record ever written names its car and its gold: a file without them ("{}",
// another file's members) is no player record.
inline std::array<std::string_view, 2> Save_Required_Members(const Game_Data*) { return {"m_Select_Car", "m_Gold"}; }

DASH_RECORD(Game_Data, m_Select_Car, m_Jewel, m_Gold, m_bMusic, m_bSound, m_Select_Pic, m_bNoAD, m_Star_Count,
            m_Quality, m_Score_Total, m_Game_UI_Camera, m_Game_UI_Auto, m_Game_UI_Tilt, m_Game_UI_Sensitivity,
            m_Item_0_Count, m_Item_1_Count, m_Item_2_Count, m_Item_3_Count, m_CSI_0, m_CSI_1, m_CSI_2, m_CSI_3, m_CSI_4,
            m_CSI_5, m_CSI_6, m_CSI_7, m_CSI_8, m_Rank_Country, m_Rank_World, m_Play_Count)

// Levels of skins 0..7 of one car.
struct Skin_Save_Info {
    int m_Skin_Lv_0 = 1;
    int m_Skin_Lv_1 = 1;
    int m_Skin_Lv_2 = 1;
    int m_Skin_Lv_3 = 1;
    int m_Skin_Lv_4 = 1;
    int m_Skin_Lv_5 = 1;
    int m_Skin_Lv_6 = 1;
    int m_Skin_Lv_7 = 1;

    // The level of skin 0..7; 0 for any other index.
    int Get_Skin_Lv(int Skin_Index) const;
    // Sets the level of skin 0..7; other indices are ignored.
    void Set_Skin_Lv(int Skin_Index, int Lv);

    static constexpr std::array<int Skin_Save_Info::*, 8> Lv_Fields{
        &Skin_Save_Info::m_Skin_Lv_0, &Skin_Save_Info::m_Skin_Lv_1, &Skin_Save_Info::m_Skin_Lv_2,
        &Skin_Save_Info::m_Skin_Lv_3, &Skin_Save_Info::m_Skin_Lv_4, &Skin_Save_Info::m_Skin_Lv_5,
        &Skin_Save_Info::m_Skin_Lv_6, &Skin_Save_Info::m_Skin_Lv_7};
};
DASH_RECORD(Skin_Save_Info, m_Skin_Lv_0, m_Skin_Lv_1, m_Skin_Lv_2, m_Skin_Lv_3, m_Skin_Lv_4, m_Skin_Lv_5, m_Skin_Lv_6,
            m_Skin_Lv_7)

// "SS.json": skin levels of every car.
struct Car_Skin_Data {
    Skin_Save_Info m_SSI_0;
    Skin_Save_Info m_SSI_1;
    Skin_Save_Info m_SSI_2;
    Skin_Save_Info m_SSI_3;
    Skin_Save_Info m_SSI_4;
    Skin_Save_Info m_SSI_5;
    Skin_Save_Info m_SSI_6;
    Skin_Save_Info m_SSI_7;
    Skin_Save_Info m_SSI_8;

    static constexpr std::array<Skin_Save_Info Car_Skin_Data::*, 9> SSI_Fields{
        &Car_Skin_Data::m_SSI_0, &Car_Skin_Data::m_SSI_1, &Car_Skin_Data::m_SSI_2,
        &Car_Skin_Data::m_SSI_3, &Car_Skin_Data::m_SSI_4, &Car_Skin_Data::m_SSI_5,
        &Car_Skin_Data::m_SSI_6, &Car_Skin_Data::m_SSI_7, &Car_Skin_Data::m_SSI_8};
};
DASH_RECORD(Car_Skin_Data, m_SSI_0, m_SSI_1, m_SSI_2, m_SSI_3, m_SSI_4, m_SSI_5, m_SSI_6, m_SSI_7, m_SSI_8)

// Progress of one mission: levels collected and its counter.
struct Mission_Sub_Data {
    int m_Mission_Lv = 0;
    int m_Mission_Count = 0;
};
DASH_RECORD(Mission_Sub_Data, m_Mission_Lv, m_Mission_Count)

// "MS.json": progress of the sixteen missions.
struct Mission_Data {
    Mission_Sub_Data Mission_Sub_Data_0;
    Mission_Sub_Data Mission_Sub_Data_1;
    Mission_Sub_Data Mission_Sub_Data_2;
    Mission_Sub_Data Mission_Sub_Data_3;
    Mission_Sub_Data Mission_Sub_Data_4;
    Mission_Sub_Data Mission_Sub_Data_5;
    Mission_Sub_Data Mission_Sub_Data_6;
    Mission_Sub_Data Mission_Sub_Data_7;
    Mission_Sub_Data Mission_Sub_Data_8;
    Mission_Sub_Data Mission_Sub_Data_9;
    Mission_Sub_Data Mission_Sub_Data_10;
    Mission_Sub_Data Mission_Sub_Data_11;
    Mission_Sub_Data Mission_Sub_Data_12;
    Mission_Sub_Data Mission_Sub_Data_13;
    Mission_Sub_Data Mission_Sub_Data_14;
    Mission_Sub_Data Mission_Sub_Data_15;

    static constexpr std::array<Mission_Sub_Data Mission_Data::*, 16> Sub_Fields{
        &Mission_Data::Mission_Sub_Data_0,  &Mission_Data::Mission_Sub_Data_1,  &Mission_Data::Mission_Sub_Data_2,
        &Mission_Data::Mission_Sub_Data_3,  &Mission_Data::Mission_Sub_Data_4,  &Mission_Data::Mission_Sub_Data_5,
        &Mission_Data::Mission_Sub_Data_6,  &Mission_Data::Mission_Sub_Data_7,  &Mission_Data::Mission_Sub_Data_8,
        &Mission_Data::Mission_Sub_Data_9,  &Mission_Data::Mission_Sub_Data_10, &Mission_Data::Mission_Sub_Data_11,
        &Mission_Data::Mission_Sub_Data_12, &Mission_Data::Mission_Sub_Data_13, &Mission_Data::Mission_Sub_Data_14,
        &Mission_Data::Mission_Sub_Data_15};
};
DASH_RECORD(Mission_Data, Mission_Sub_Data_0, Mission_Sub_Data_1, Mission_Sub_Data_2, Mission_Sub_Data_3,
            Mission_Sub_Data_4, Mission_Sub_Data_5, Mission_Sub_Data_6, Mission_Sub_Data_7, Mission_Sub_Data_8,
            Mission_Sub_Data_9, Mission_Sub_Data_10, Mission_Sub_Data_11, Mission_Sub_Data_12, Mission_Sub_Data_13,
            Mission_Sub_Data_14, Mission_Sub_Data_15)

// "ONC.json": the one-time marker of the star-card box.
struct Once_Box_Data {
    int m_Once = 0;
};
DASH_RECORD(Once_Box_Data, m_Once)

// "Policy.json": terms and consent answers (1 = accepted / given or not needed).
struct Policy_Data {
    int m_Term = 0;
    int m_GDPR = 0;
};
DASH_RECORD(Policy_Data, m_Term, m_GDPR)
