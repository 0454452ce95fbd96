#pragma once
// Game_MGR: the one manager every scene reaches. It lives on an object of the first scene,
// registers as Instance when created and survives every scene load. It owns the game's
// constants and shared flags, the catalogues built at start-up, copies of Edit_MGR's tuning,
// the player's saved records and the race log; the sound channels are its Game_Sound (m_Sound).
//
// Properties are pairs of methods named after the property: Gold() reads, Gold(value) writes.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue.h"
#include "core/game_data.h"
#include "core/game_mgr_server.h"
#include "core/game_sound.h"
#include "core/game_types.h"
#include "core/race_session.h"
#include "core/remote_config.h"
#include "core/wallet.h"
#include "engine/component.h"
#include "engine/math.h"

namespace engine {
struct Material;
struct Sprite;
struct Template;
class MeshRenderer;
class SceneObject;
}  // namespace engine

class Edit_MGR;
class Save_Codec;

class Game_MGR : public engine::Component {
public:
    // --- constants --------------------------------------------------------------------------
    static constexpr int CAR_TOTAL = 9;
    static constexpr int ABILITY_GRADE_TOTAL = 100;
    static constexpr int SKIN_TOTAL = 5;
    static constexpr int SKIN_LV_MAX = 9;
    static constexpr int SKIN_NORMAL_INDEX = 0;
    static constexpr int SKIN_NORMAL_TOTAL = 5;
    static constexpr int SKIN_RARE_INDEX = 10;
    static constexpr int SKIN_RARE_TOTAL = 1;
    static constexpr int SKIN_LEGEND_INDEX = 20;
    static constexpr int SKIN_LEGEND_TOTAL = 1;
    static constexpr int NPC_TOTAL = 8;
    static constexpr int ITEM_TOTAL = 4;
    static constexpr int ITEM_GET_COUNT = 3;
    static constexpr int ITEM_PRICE_JEWEL = 20;
    static constexpr int ITEM_PRICE_GOLD = 9500;
    static constexpr int STAR_MAX = 50;
    static constexpr int CHK_SECTOR_TOTAL = 256;
    static constexpr int INTERSTITIAL_MAX = Race_Session::INTERSTITIAL_MAX;
    static constexpr const char* ADDRESS_JB = "market://details?id=com.tovarno.kelvane";
    static constexpr const char* ADDRESS_MOREGAMES = "market://search?q=pub:Morvith";

    // The price of anything that cannot be bought (an index outside the catalogue).
    static constexpr int PRICE_UNAVAILABLE = 99999999;
    // The save's counter mask and cap, and the saturating sum of counters (core/wallet.h).
    static constexpr int COUNTER_MASK = Wallet::COUNTER_MASK;
    static constexpr int COUNTER_CAP = Wallet::COUNTER_CAP;
    static int Counter_Add(int a, int b) { return Wallet::Counter_Add(a, b); }

    // Save files.
    static constexpr const char* FILE_GAME_DATA = "GD.json";
    static constexpr const char* FILE_MISSION = "MS.json";
    static constexpr const char* FILE_SKIN = "SS.json";
    static constexpr const char* FILE_ONCE_BOX = "ONC.json";
    static constexpr const char* FILE_POLICY = "Policy.json";

    // --- shared flags (kept across scenes) -------------------------------------------------
    // The race's mode, restart, reward hand-off to the lobby and shared race flags live in the
    // Race_Session service,
    // the input lock while an advert runs in the Input_Lock service.
    static inline bool CHK_GDPR = false;
    static inline int QUALITY_HIGH = 1;
    static inline int QUALITY_HIGH_OLD = 1;
    static inline std::string COUNTRY;

    // Puts every shared flag above back to its initial value. The program does it before its
    // first scene and test fixtures before each test, so nothing carries over from an earlier
    // session in the same process. Instance is not touched: it follows the manager's life.
    static void Reset_Shared_Flags();

    // The registered manager, or nullptr before start-up.
    static inline Game_MGR* Instance = nullptr;

    // music_paths: the scene's music list (resource paths), lobby track first, race track second.
    explicit Game_MGR(std::vector<std::string> music_paths = {});

    // --- race state -------------------------------------------------------------------------
    RACE_PHASE m_State = RACE_PHASE::READY;
    int m_Select_Stage = 0;
    std::array<int, CHK_SECTOR_TOTAL> m_CHK_Sector{};

    // --- items --------------------------------------------------------------------------------
    std::array<int, ITEM_TOTAL> m_Item_Select_List{};  // 1 = chosen for the next race
    std::array<float, ITEM_TOTAL> m_fItem_Ability{};

    // --- catalogues ---------------------------------------------------------------------------
    std::vector<Car_Ability> m_Car_Ability_List;
    std::vector<Car_Info> m_Car_Info_List;
    std::vector<NPC_Ability> m_NPC_Ability_List;
    int m_Mission_Total = 0;
    std::vector<Mission_Info> m_Mission_Info;

    // --- car handling -------------------------------------------------------------------------
    float m_fAccel_Max = 30.0f;
    float m_fBrake = 10.0f;
    float m_fHandling = 35.0f;
    float m_fBooster_Accel = 150.0f;
    float m_fBooster_Power = 1.5f;
    float m_fSuper_Rush_Power = 1.75f;

    // --- ranking ------------------------------------------------------------------------------
    int m_Rank_Country_Delta = 0;
    int m_Rank_World_Delta = 0;
    int m_Rank_Country_Old = 0;
    int m_Rank_World_Old = 0;

    // --- race log -----------------------------------------------------------------------------
    int m_LOG_Sector_Count = 0;
    int m_LOG_Distance = 0;
    int m_LOG_Item_Fuel_Count = 0;
    int m_LOG_Item_Nitri_Count = 0;
    int m_LOG_Item_Turbo_Count = 0;
    std::array<int, ITEM_TOTAL> m_LOG_Item_Select{};  // 1 = item used in this race

    // --- saved records ------------------------------------------------------------------------
    Game_Data m_GD;
    Mission_Data m_MD;
    Once_Box_Data m_OBD;
    Car_Skin_Data m_CSD;
    std::optional<Policy_Data> m_Policy_Data;  // absent until the first policy call

    // --- tuning copies from Edit_MGR ------------------------------------------------------------
    float m_fScore_To_Gold_Rate = 0.1f;
    int m_OverTake_Score_Min = 50;
    int m_OverTake_Score_Max = 100;
    float m_fSuper_Rush_Item_Time = 2.0f;
    int m_Fuel_Station_Distance = 0;
    int m_Fuel_Station_Distance_Increase = 0;
    float m_fFuel_Station_Charge = 0.0f;
    int m_Fuel_Station_Reward_Gold = 0;
    float m_fFuel_Item_Charge = 0.0f;
    float m_fBooster_Item_Charge = 0.0f;
    int m_Itme_Drop_Total = 0;
    int m_Stage_Beach_Loop = 0;
    int m_Stage_Beach_Night_Loop = 0;
    int m_Stage_City_Loop = 0;
    int m_Stage_City_Night_Loop = 0;
    float m_fTime_Attack_Distance = 1000.0f;
    float m_fTime_Attack_Delay_Init = 40.0f;
    float m_fTime_Attack_Delay = 33.0f;
    float m_fSkin_Score_Rate = 0.1f;
    float m_fSkin_Gold_Rate = 0.1f;

    // === catalogue ============================================================================
    Car_Info Get_Car_Info(int Car_Index) const;  // car 0's entry for an index outside the catalogue
    std::string Get_Name(int Car_Index) const;
    std::string Get_Name_Simple(int Car_Index) const;
    engine::Vec3 CI_Camera_Pos() const;  // of the selected car
    engine::Vec3 CI_Camera_Aim() const;
    std::string Get_Car_File(int Select_Car, int Select_Skin) const;
    const engine::Template* Get_Car_GO(int Select_Car, int Select_Skin) const;
    NPC_Ability Get_NPC_Ability_List(int Index) const;  // entry 0 for an unknown kind

    // === tuning values ==========================================================================
    float Score_To_Gold_Rate() const { return m_fScore_To_Gold_Rate; }
    int OverTake_Score_Min() const { return m_OverTake_Score_Min; }
    int OverTake_Score_Max() const { return m_OverTake_Score_Max; }
    float Super_Rush_Item_Time() const { return m_fSuper_Rush_Item_Time; }
    float Fuel_Station_Charge() const { return m_fFuel_Station_Charge; }
    int Fuel_Station_Reward_Gold() const { return m_Fuel_Station_Reward_Gold; }
    int Fuel_Station_Distance() const { return m_Fuel_Station_Distance; }
    int Fuel_Station_Distance_Increase() const { return m_Fuel_Station_Distance_Increase; }
    float Fuel_Item_Charge() const { return m_fFuel_Item_Charge; }
    float Booster_Item_Charge() const { return m_fBooster_Item_Charge; }
    int Itme_Drop_Total() const { return m_Itme_Drop_Total; }
    float Time_Attack_Distance() const { return m_fTime_Attack_Distance; }
    float Time_Attack_Delay_Init() const { return m_fTime_Attack_Delay_Init; }
    float Time_Attack_Delay() const { return m_fTime_Attack_Delay; }
    float Skin_Score_Rate() const { return m_fSkin_Score_Rate; }
    float Skin_Gold_Rate() const { return m_fSkin_Gold_Rate; }
    int Stage_Beach_Loop() const { return m_Stage_Beach_Loop; }
    int Stage_Beach_Night_Loop() const { return m_Stage_Beach_Night_Loop; }
    int Stage_City_Loop() const { return m_Stage_City_Loop; }
    int Stage_City_Night_Loop() const { return m_Stage_City_Night_Loop; }
    float CA_Accel_Max() const { return m_fAccel_Max; }
    float CA_Handling() const { return m_fHandling; }
    float CA_Brake() const { return m_fBrake; }
    float CA_Booster_Power() const { return m_fBooster_Power; }
    float CA_Booster_Accel() const { return m_fBooster_Accel; }
    float CA_Super_Rush_Max() const { return m_fSuper_Rush_Power; }

    // === sectors (counted from 1) ===============================================================
    float Get_Sector_Distande(int Sector_Index) const;
    float Get_Sector_Start_Pos(int Sector_Index) const;

    // === race log ===============================================================================
    int LOG_Sector_Count() const { return m_LOG_Sector_Count; }
    void LOG_Sector_Count(int Value) { m_LOG_Sector_Count = Value; }
    int LOG_Distance() const { return m_LOG_Distance; }
    void LOG_Distance(int Value) { m_LOG_Distance = Value; }
    int LOG_Item_Fuel_Count() const { return m_LOG_Item_Fuel_Count; }
    void LOG_Item_Fuel_Count(int Value) { m_LOG_Item_Fuel_Count = Value; }
    int LOG_Item_Nitri_Count() const { return m_LOG_Item_Nitri_Count; }
    void LOG_Item_Nitri_Count(int Value) { m_LOG_Item_Nitri_Count = Value; }
    int LOG_Item_Turbo_Count() const { return m_LOG_Item_Turbo_Count; }
    void LOG_Item_Turbo_Count(int Value) { m_LOG_Item_Turbo_Count = Value; }
    void Set_LOG_Item_Select(int Type, int Value);  // an item outside 0..3 is ignored
    std::string Get_LOG_Item_Select() const;        // e.g. "T,F"
    std::string LOG_OS() const;
    std::string LOG_Ver() const;

    // === ranking bookkeeping ============================================================
    int Rank_World_Delta() const { return m_Rank_World_Delta; }
    void Rank_World_Delta(int Value) { m_Rank_World_Delta = Value; }
    int Rank_Country_Delta() const { return m_Rank_Country_Delta; }
    void Rank_Country_Delta(int Value) { m_Rank_Country_Delta = Value; }
    int Rank_World_Old() const { return m_Rank_World_Old; }
    void Rank_World_Old(int Value) { m_Rank_World_Old = Value; }
    int Rank_Country_Old() const { return m_Rank_Country_Old; }
    void Rank_Country_Old(int Value) { m_Rank_Country_Old = Value; }

    // === player data ============================================================================
    // The counters as stored. Earning and buying go through the Wallet service, which keeps
    // the ledger; the setters are for start values. Set values are held within 0 .. COUNTER_CAP.
    int Gold() const { return Wallet::Read(m_GD, Currency::Gold); }
    void Gold(int Value) { Wallet::Write(m_GD, Currency::Gold, Value); }
    int Jewel() const { return Wallet::Read(m_GD, Currency::Jewel); }
    void Jewel(int Value) { Wallet::Write(m_GD, Currency::Jewel, Value); }
    int Star_Count() const { return Wallet::Read(m_GD, Currency::Star); }
    void Star_Count(int Value) { Wallet::Write(m_GD, Currency::Star, Value); }

    int Select_Car() const { return m_GD.m_Select_Car; }
    void Select_Car(int Value) { m_GD.m_Select_Car = Value; }
    int Quality() const { return m_GD.m_Quality; }
    void Quality(int Value) {
        m_GD.m_Quality = Value;
        Show_Quality();
    }
    int Rank_Country() const { return m_GD.m_Rank_Country; }
    void Rank_Country(int Value) { m_GD.m_Rank_Country = Value; }
    int Rank_World() const { return m_GD.m_Rank_World; }
    void Rank_World(int Value) { m_GD.m_Rank_World = Value; }
    int Play_Count() const { return m_GD.m_Play_Count; }
    void Play_Count(int Value) { m_GD.m_Play_Count = Value; }
    int Select_Pic() const { return m_GD.m_Select_Pic; }
    void Select_Pic(int Value) { m_GD.m_Select_Pic = Value; }
    bool NoAD() const { return m_GD.m_bNoAD; }
    void NoAD(bool Value) { m_GD.m_bNoAD = Value; }
    int Score_Total() const { return m_GD.m_Score_Total; }
    void Score_Total(int Value) { m_GD.m_Score_Total = Value; }
    bool Game_UI_Music() const { return m_GD.m_bMusic; }
    void Game_UI_Music(bool Value) { m_GD.m_bMusic = Value; }
    bool Game_UI_Sound() const { return m_GD.m_bSound; }
    void Game_UI_Sound(bool Value) { m_GD.m_bSound = Value; }
    int Game_UI_Camera() const { return static_cast<int>(m_GD.m_Game_UI_Camera); }
    void Game_UI_Camera(int Value) { m_GD.m_Game_UI_Camera = static_cast<CAMERA_MODE>(Value); }
    int Game_UI_Camera_Total() const { return static_cast<int>(CAMERA_MODE::TOTAL); }
    int Game_UI_Auto() const { return m_GD.m_Game_UI_Auto; }
    void Game_UI_Auto(int Value) { m_GD.m_Game_UI_Auto = Value; }
    int Game_UI_Tilt() const { return m_GD.m_Game_UI_Tilt; }
    void Game_UI_Tilt(int Value) { m_GD.m_Game_UI_Tilt = Value; }
    int Game_UI_Sensitivity() const { return m_GD.m_Game_UI_Sensitivity; }
    void Game_UI_Sensitivity(int Value) { m_GD.m_Game_UI_Sensitivity = Value; }

    // Items 0, 1, 2 address their own count; every other index item 3's.
    int Get_Item(int Index) const;
    void Set_Item(int Index, int Count);
    // Cars 0..8 give their own record; every other index car 0's.
    Car_Save_Info& Get_CSI(int Car_Index);
    const Car_Save_Info& Get_CSI(int Car_Index) const;
    bool IsMyCar(int Index) const { return Get_CSI(Index).m_My == 1; }
    // Cars 0..8 give their own skin levels; every other index car 0's.
    Skin_Save_Info& Get_Car_Skin_Data(int Car_Index);
    const Skin_Save_Info& Get_Car_Skin_Data(int Car_Index) const;
    // Missions 0..14 give their own progress; every other index mission 15's.
    Mission_Sub_Data& Get_Mission_Data(int Mission_Index);
    const Mission_Sub_Data& Get_Mission_Data(int Mission_Index) const;
    int Get_Box_Once_Save() const { return m_OBD.m_Once; }
    void Set_Box_Once_Save(int Once) { m_OBD.m_Once = Once; }

    // === saves ===================================================================================
    void Save();
    void Load();
    // The end of a race changes "GD.json" (reward, best score) and "MS.json" (mission counters):
    // both are written as one change, so a kill between them cannot count the race in one only.
    void Save_Race_Result();
    // While a change is open (a mission's reward, a box's price and its cards), the records'
    // saves wait and are written together through the journal when the last one closes, so a
    // kill cannot pay twice or take a price without its cards.
    class Change {
    public:
        explicit Change(Game_MGR& Game) : m_Game(Game) { ++m_Game.m_Change_Depth; }
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

    private:
        Game_MGR& m_Game;
    };
    void Mission_Save();
    void Mission_Load();
    void Skin_Save();
    void Skin_Load();
    void Start_Once_Save();
    void Start_Once_Load();
    int Policy_Load_Term();
    int Policy_Load_GDPR();
    void Policy_Save_Term(int Value);
    void Policy_Save_GDPR(int Value);

    // === abilities, prices, items, bonuses =====================================================
    int Get_Ability_Lv(int Car_Index, int Ability_Type) const;
    void Set_Ability_Lv(int Car_Index, int Ability_Type, int Lv);
    // The gold price of reaching level Lv; PRICE_UNAVAILABLE beyond the table.
    int Get_Ability_Price(int Lv, int Ability) const;
    float CA_Speed_Max() const { return Selected_Ability(0); }
    float CA_Accel() const { return Selected_Ability(1); }
    float CA_Booster_Max() const { return Selected_Ability(2); }
    float CA_Fuel_Max() const { return Selected_Ability(3); }
    float CA_Durabiriity() const { return Selected_Ability(4); }
    int Car_Stand_Ability(int Car_Index, int Ability_Index) const;
    int Car_Price(int Index) const;
    void Buy_Car(int Index);  // owned, start levels; takes no money and does not save
    std::string Car_Upgrade_Rate(int Car_Index) const;
    float Get_Item_Ability(int Index) const;
    int Get_Item_Select(int Index) const;
    void Set_Item_Select(int Index, int Valuse);
    void Reset_Item_Select() { m_Item_Select_List.fill(0); }
    float Get_Bonus_Rate_Buy_Car() const { return 5.0f; }
    float Get_Bonus_Distance() const;
    float Get_Bonus_Item() const { return Skin_Item_Bonus(); }
    float Get_Bonus_Rate_Skin_2() const { return 3.0f; }
    float Get_Bonus_Rate_Skin_3() const { return 4.0f; }
    float Get_Bonus_Rate_Skin_4() const { return 5.0f; }

    // === skins ====================================================================================
    int Get_Skin(int Car_Index, int Skin_Index) const;  // 0 outside skins 0..9
    void Set_Skin(int Car_Index, int Skin_Index, int Value);
    int Get_Select_Skin(int Car_Index) const { return Get_CSI(Car_Index).m_Select_Skin; }
    void Set_Select_Skin(int Car_Index, int Select_Skin) { Get_CSI(Car_Index).m_Select_Skin = Select_Skin; }
    int Get_Skin_Price(int Select_Car, int Select_Skin) const;
    // Asset paths of a car's skin: paint material, thumbnail, extra body material ("" if none).
    std::string Car_Skin_Path(int Select_Car, int Select_Skin) const;
    std::string Car_Thumbnail_Path(int Select_Car, int Select_Skin) const;
    std::string Car_Body_Skin_Path(int Select_Car, int Select_Skin) const;
    std::shared_ptr<engine::Material> Get_Car_Skin(int Select_Car, int Select_Skin) const;
    std::shared_ptr<engine::Sprite> Get_Car_Thumbnail(int Select_Car, int Select_Skin) const;
    void Change_Car_Skin(engine::SceneObject& GO, int Select_Car, int Select_Skin);
    float Skin_Item_Bonus() const;
    void Random_Old_Skin(int& Car, int& Skin);
    void Random_New_Skin(int& Car, int& Skin);

    // === missions =================================================================================
    int Get_Mission_Total() const { return m_Mission_Total; }
    const Mission_Info& Get_Mission_Info(int Mission_Index) const;  // the last mission outside 0..15
    int Get_Mission_Count(int Mission_Index) const { return Get_Mission_Data(Mission_Index).m_Mission_Count; }
    void Set_Mission_Count(int Mission_Index, int Mission_Count) {
        Get_Mission_Data(Mission_Index).m_Mission_Count = Mission_Count;
    }
    int Get_Mission_Lv(int Mission_Index) const { return Get_Mission_Data(Mission_Index).m_Mission_Lv; }
    void Set_Mission_Lv(int Mission_Index, int Mission_Lv);
    bool CHK_Mission_Complete() const;

    // === sound (core/game_sound.h) =================================================================
    static constexpr int CHANNEL_TOTAL = Game_Sound::CHANNEL_TOTAL;
    static constexpr int CLIP_TOTAL = Game_Sound::CLIP_TOTAL;
    static constexpr int IMG_TOTAL = Game_Sound::IMG_TOTAL;
    static constexpr const char* MUSIC_VOLUME_SETTING = Game_Sound::MUSIC_VOLUME_SETTING;
    static constexpr const char* EFFECTS_VOLUME_SETTING = Game_Sound::EFFECTS_VOLUME_SETTING;
    Game_Sound m_Sound;

    float Play_Sound(int ASG, int AC_Index, bool bLoop, bool Overlap) {
        return m_Sound.Play_Sound(ASG, AC_Index, bLoop, Overlap);
    }
    void Pitch_Sound(int ASG, float fPitch) { m_Sound.Pitch_Sound(ASG, fPitch); }
    void Pause_Sound(int ASG, bool bPause) { m_Sound.Pause_Sound(ASG, bPause); }
    void Crash_Volume(float fVolume) { m_Sound.Crash_Volume(fVolume); }
    void Boost_On(bool bOn) { m_Sound.Boost_On(bOn); }
    void Play_Music(int Index) { m_Sound.Play_Music(Index); }
    void Pause_Music(bool bPause) { m_Sound.Pause_Music(bPause); }
    void Stop_Music() { m_Sound.Stop_Music(); }
    bool IsPlay_Music() const { return m_Sound.IsPlay_Music(); }
    const std::string& Audio_BGM() const { return m_Sound.Audio_BGM(); }
    const std::string& Audio_SFX() const { return m_Sound.Audio_SFX(); }
    std::shared_ptr<engine::Sprite> Get_IMG(int Index) const { return m_Sound.Get_IMG(Index); }
    float Music_Volume() const { return m_Sound.Music_Volume(); }
    float Effects_Volume() const { return m_Sound.Effects_Volume(); }
    static float Volume_Level_Db(float Level) { return Game_Sound::Volume_Level_Db(Level); }
    void Apply_Sound_Switches() { m_Sound.Apply_Sound_Switches(); }

    // The one listener told of each clip started (none: nullptr); see Game_Sound.
    void Set_Sound_Listener(Sound_Listener* Listener) { m_Sound.Set_Listener(Listener); }
    void Clear_Sound_Listener(const Sound_Listener* Listener) { m_Sound.Clear_Listener(Listener); }

    // === remote configuration (core/remote_config.h) ===============================================
    Remote_Config m_Config;

    int Get_Rank_Init() const { return m_Config.Get_Rank_Init(); }
    int Get_Rank_Result() const { return m_Config.Get_Rank_Result(); }
    int Get_Rank_Limit() const { return m_Config.Get_Rank_Limit(); }
    std::string Get_Rank_Address() const { return m_Config.Get_Rank_Address(); }
    int Get_Banner_Total() const { return m_Config.Get_Banner_Total(); }
    std::string Get_Banner_Add() const { return m_Config.Get_Banner_Add(); }
    std::string Get_Banner_Url() const { return m_Config.Get_Banner_Url(); }
    int JDS_Banner_Index() const { return m_Config.m_JDS_Banner_Index; }
    void JDS_Banner_Change();

    // === local notifications ======================================================================
    static constexpr int NOTIFICATION_TOTAL = 7;
    static constexpr const char* SCENE_LOBBY = "Scene_Main";
    // Schedules the seven daily reminders (ids 1..7, one to seven days from now) in the current
    // language; called when the game quits while the lobby is loaded.
    void Notification_On();
    // Cancels reminders 1..7 (showing first any that fell due where the device keeps none itself).
    void Notification_Off();

    // === start-up steps ===========================================================================
    // Starts the request for the remote configuration, which runs on while start-up goes on.
    void Server_Config_Request();

protected:
    void on_created() override;
    void on_destroyed() override;
    void on_quit() override;
    // Tells the renderer the player's quality setting (0 asks for the cheap picture).
    void Show_Quality();

private:
    // Start-up, in order.
    void Read_Device_Country();
    void Start_App_Services_Check();
    void Copy_Race_Tuning(const Edit_MGR& edit);
    void Build_Ability_Table(const Edit_MGR& edit);
    void Copy_Car_Tuning(const Edit_MGR& edit);
    void Build_Car_Catalogue(const Edit_MGR& edit);
    void Build_Mission_Table();
    void Build_NPC_Abilities();
    void Policy_Load();

    // Values read from the save files are held within their tables and caps; each value put
    // back in range is logged (game_mgr_ranges.cpp).
    void Check_Game_Data_Ranges();
    void Check_Skin_Ranges();
    void Check_Mission_Ranges();

    // Saves asked for while a change is open: one flag per record file.
    enum Change_File : unsigned { CHANGED_GD = 1, CHANGED_MS = 2, CHANGED_SKIN = 4, CHANGED_ONCE_BOX = 8 };
    int m_Change_Depth = 0;
    unsigned m_Changed = 0;
    // True when the save waits for the open change (and is marked for it).
    bool Joins_Change(Change_File File);
    void Write_Change();

    void New_Player();
    // A save that may not be read stops the game with a clear line instead of being replaced.
    void Cannot_Read_Saves(std::string_view File);
    Save_Codec Codec() const;
    float Selected_Ability(int Ability_Type) const;
    const Car_Ability& Ability_Level(int Lv) const;  // clamped to the table
    std::string Quality_Suffix() const;
    void Swap_Body_Quality(engine::MeshRenderer& Body);
    // Picks a car, then a skin 0..4 of it, among those that Fits(car, skin); -1, -1 for none.
    void Random_Skin(int& Car, int& Skin, bool (Game_MGR::*Fits)(int, int) const, const char* No_Candidate);
    bool Skin_Can_Level_Up(int Car_Index, int Skin_Index) const;
    bool Skin_Is_New(int Car_Index, int Skin_Index) const;
};
