// Game_MGR: the ranges of the values read from the save files, and counters that saturate.
// A file edited by hand or damaged on the way may hold any number; each one is put back within
// its table or cap when it is read, with one log line, so no later sum overflows and no index
// reaches past a table.
#include <algorithm>
#include <cstdint>

#include "core/game_mgr.h"
#include "engine/log.h"

namespace {

constexpr int SETTING_CAMERA_MAX = 2;  // BACK, TOP, FRONT
constexpr int SETTING_TILT_MAX = 3;
// The scale begins at 1, so a stored 0 is raised to 1; New_Player starts at 3.
constexpr int SETTING_SENSITIVITY_MIN = 1;
constexpr int SETTING_SENSITIVITY_MAX = 6;

// Puts Value within Low .. High; logs the member when it was outside.
void Clamp(const char* File, const std::string& Member, int& Value, int Low, int High) {
    // std::clamp needs Low <= High, so each caller has to pass an ordered pair.
    const int held = std::clamp(Value, Low, High);
    if (held == Value) return;
    engine::log::warn("===>> [SAVE] {}: {} = {} is outside {} .. {}; read as {}", File, Member, Value, Low, High, held);
    Value = held;
}

// The member is held XORed with Mask, so the limits mean nothing until it is unmasked; a second
// XOR puts the mask back. With a mask of 5, a stored 9 stands for 12; with High at 10 it is held
// at 10 and stored as 15.
void Clamp_Masked(const char* File, const char* Member, int& Stored, int Mask, int High) {
    int value = Stored ^ Mask;
    Clamp(File, Member, value, 0, High);
    Stored = value ^ Mask;
}

}  // namespace

// Load calls this once the record read from the file is in m_GD. Values are corrected in memory;
// nothing is written back here.
void Game_MGR::Check_Game_Data_Ranges() {
    const char* file = FILE_GAME_DATA;
    Game_Data& gd = m_GD;
    // These three counters are masked, so they go through Clamp_Masked; the plain Clamp would
    // compare their masked form with the cap.
    Clamp_Masked(file, "m_Gold", gd.m_Gold, COUNTER_MASK, COUNTER_CAP);
    Clamp_Masked(file, "m_Jewel", gd.m_Jewel, COUNTER_MASK, COUNTER_CAP);
    Clamp_Masked(file, "m_Star_Count", gd.m_Star_Count, COUNTER_MASK, COUNTER_CAP);
    Clamp(file, "m_Select_Car", gd.m_Select_Car, 0, CAR_TOTAL - 1);
    Clamp(file, "m_Quality", gd.m_Quality, 0, 1);
    Clamp(file, "m_Score_Total", gd.m_Score_Total, 0, COUNTER_CAP);
    // Clamp takes an int reference, so the enum goes through a local and back. A stored 7 becomes
    // 2 before it is cast to CAMERA_MODE again.
    int camera = static_cast<int>(gd.m_Game_UI_Camera);
    Clamp(file, "m_Game_UI_Camera", camera, 0, SETTING_CAMERA_MAX);
    gd.m_Game_UI_Camera = static_cast<CAMERA_MODE>(camera);
    Clamp(file, "m_Game_UI_Auto", gd.m_Game_UI_Auto, 0, 1);
    Clamp(file, "m_Game_UI_Tilt", gd.m_Game_UI_Tilt, 0, SETTING_TILT_MAX);
    Clamp(file, "m_Game_UI_Sensitivity", gd.m_Game_UI_Sensitivity, SETTING_SENSITIVITY_MIN, SETTING_SENSITIVITY_MAX);
    for (std::size_t item = 0; item < Game_Data::Item_Fields.size(); ++item)
        Clamp(file, "m_Item_" + std::to_string(item) + "_Count", gd.*Game_Data::Item_Fields[item], 0, COUNTER_CAP);
    for (int car = 0; car < CAR_TOTAL; ++car) {
        // A reference into m_GD, so the corrections below land in the record itself.
        Car_Save_Info& csi = Get_CSI(car);
        const std::string name = "m_CSI_" + std::to_string(car) + ".";
        Clamp(file, name + "m_My", csi.m_My, 0, 1);
        Clamp(file, name + "m_Select_Skin", csi.m_Select_Skin, 0, SKIN_TOTAL - 1);
        for (std::size_t skin = 0; skin < Car_Save_Info::Skin_Fields.size(); ++skin)
            Clamp(file, name + "m_Skin_" + std::to_string(skin), csi.*Car_Save_Info::Skin_Fields[skin], 0, 1);
        // Each car has its own ability limits, so the car table must be filled before a save is
        // loaded. The lower bound stays 0, which Car_Upgrade_Rate treats as having no level.
        const Car_Info info = Get_Car_Info(car);
        for (std::size_t k = 0; k < Car_Save_Info::Ability_Fields.size(); ++k)
            Clamp(file, name + "m_Ability_" + std::to_string(k), csi.*Car_Save_Info::Ability_Fields[k], 0,
                  info.m_Ability_Limit[k]);
    }
    Clamp(file, "m_Rank_Country", gd.m_Rank_Country, 0, COUNTER_CAP);
    Clamp(file, "m_Rank_World", gd.m_Rank_World, 0, COUNTER_CAP);
    Clamp(file, "m_Play_Count", gd.m_Play_Count, 0, COUNTER_CAP);
}

// Skin_Load runs this after each read. The cap is the level at which Skin_Can_Level_Up stops
// offering a skin.
void Game_MGR::Check_Skin_Ranges() {
    for (std::size_t car = 0; car < Car_Skin_Data::SSI_Fields.size(); ++car) {
        Skin_Save_Info& ssi = m_CSD.*Car_Skin_Data::SSI_Fields[car];
        for (std::size_t skin = 0; skin < Skin_Save_Info::Lv_Fields.size(); ++skin)
            Clamp(FILE_SKIN, "m_SSI_" + std::to_string(car) + ".m_Skin_Lv_" + std::to_string(skin),
                  ssi.*Skin_Save_Info::Lv_Fields[skin], 0, SKIN_LV_MAX);
    }
}

void Game_MGR::Check_Mission_Ranges() {
    for (std::size_t mission = 0; mission < Mission_Data::Sub_Fields.size(); ++mission) {
        Mission_Sub_Data& sub = m_MD.*Mission_Data::Sub_Fields[mission];
        const std::string name = "Mission_Sub_Data_" + std::to_string(mission) + ".";
        // LV_TOTAL itself is allowed: it marks a mission with every level done, which
        // CHK_Mission_Complete skips. A limit of LV_TOTAL - 1 would reopen the last level.
        Clamp(FILE_MISSION, name + "m_Mission_Lv", sub.m_Mission_Lv, 0, Mission_Info::LV_TOTAL);
        Clamp(FILE_MISSION, name + "m_Mission_Count", sub.m_Mission_Count, 0, COUNTER_CAP);
    }
}
