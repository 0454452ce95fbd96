// Game_MGR: start-up, remote configuration, catalogue, sectors and the race log.
#include "core/game_mgr.h"

#include <exception>
#include <stdexcept>

#include "core/car_models.h"
#include "core/edit_mgr.h"
#include "device/device_services.h"
#include "engine/config.h"
#include "engine/log.h"
#include "engine/runtime.h"

Game_MGR::Game_MGR(std::vector<std::string> music_paths) : m_Sound(m_GD, std::move(music_paths)) {}

void Game_MGR::Reset_Shared_Flags() {
    CHK_GDPR = false;
    QUALITY_HIGH = 1;
    QUALITY_HIGH_OLD = 1;
    COUNTRY.clear();
}

// The order of steps matters. A missing Edit_MGR throws before Instance is set, so that failure
// leaves no manager registered. Instance is set ahead of the configuration request, which is
// handed this object. The copy steps take Edit_MGR's values once, so later changes there do not
// reach this object. Show_Quality comes after Load so that it acts on the state Load leaves
// behind.
void Game_MGR::on_created() {
    if (Instance) return;  // a later Game_MGR stays inert and changes nothing
    const Edit_MGR* edit = Edit_MGR::Instance;
    if (!edit) {
        engine::log::error("===>> Game_MGR starts before Edit_MGR: the first scene must create Edit_MGR first");
        throw std::logic_error("Game_MGR needs Edit_MGR: the first scene must create Edit_MGR before Game_MGR");
    }
    Read_Device_Country();
    Start_App_Services_Check();
    Instance = this;
    runtime().service<Wallet>().Attach(m_GD);
    runtime().keep_across_scenes(object());
    Server_Config_Request();
    m_Sound.Init(runtime(), object());
    Copy_Race_Tuning(*edit);
    Build_Ability_Table(*edit);
    Copy_Car_Tuning(*edit);
    Build_Car_Catalogue(*edit);
    Build_Mission_Table();
    Build_NPC_Abilities();
    Load();
    Show_Quality();
}

// The application holds its own flag, so this has to run again whenever Quality() changes. Only 0
// turns low graphics on.
void Game_MGR::Show_Quality() { runtime().application().low_graphics_quality = Quality() == 0; }

void Game_MGR::on_destroyed() {
    // An inert duplicate, or one whose creation threw before registering, stops here. Without this
    // check its removal would detach the wallet and clear Instance while the registered manager is
    // still in use.
    if (Instance != this) return;
    runtime().service<Wallet>().Detach(m_GD);
    Instance = nullptr;
}

// --- start-up steps ---------------------------------------------------------------------------

void Game_MGR::Read_Device_Country() {
    // A failed lookup must not stop start-up: the country becomes empty and the remaining steps go
    // on.
    try {
        COUNTRY = runtime().service<device::DeviceServices>().country().country_code();
    } catch (const std::exception& e) {
        COUNTRY = "";
        engine::log::error("===>> country lookup failed: {}", e.what());
    }
    engine::log::info("===>> COUNTRY : {}", COUNTRY);
}

// The callback captures nothing, so it stays valid even if this manager is destroyed before the
// answer arrives.
void Game_MGR::Start_App_Services_Check() {
    // Nothing waits for the answer; the continuation runs on the main thread and only logs.
    runtime().service<device::DeviceServices>().app_services().start([](device::AppServicesStatus status) {
        if (status != device::AppServicesStatus::Available)
            engine::log::error("===>> app services are not usable: {}", device::to_string(status));
    });
}

void Game_MGR::Server_Config_Request() {
    const auto* starter = runtime().find_service<Server_Config_Request_Starter>();
    // Two cases count as no server: the starter service was not registered, or it was registered
    // with its function left empty. Calling an empty function would fail, so both are checked
    // before the routine starts.
    if (!starter || !starter->Sever_WaitForRequest) {
        engine::log::info(
            "===>> [CS] no configuration server is set up (no online services in this run): "
            "ranking and banners stay off");
        return;
    }
    start_routine("Sever_WaitForRequest", starter->Sever_WaitForRequest(*this));
}

void Game_MGR::Copy_Race_Tuning(const Edit_MGR& edit) {
    m_fSuper_Rush_Item_Time = edit.m_fSuper_Rush_Item_Time;
    m_fScore_To_Gold_Rate = edit.m_fScore_to_Gold_Rate;
    m_OverTake_Score_Min = edit.m_OverTake_Score_Min;
    m_OverTake_Score_Max = edit.m_OverTake_Score_Max;
    m_Stage_Beach_Loop = edit.m_Stage_Beach_Loop;
    m_Stage_Beach_Night_Loop = edit.m_Stage_Beach_Night_Loop;
    m_Stage_City_Loop = edit.m_Stage_City_Loop;
    m_Stage_City_Night_Loop = edit.m_Stage_City_Night_Loop;
    // The rates are stored by position: super rush, booster, maximum speed, fuel. Reordering them
    // would give an item another item's rate.
    m_fItem_Ability = {edit.m_fItem_Super_Rush_Rate, edit.m_fItem_Max_Booster_Rate, edit.m_fItem_Max_Speed_Rate,
                       edit.m_fItem_Max_Fuel_Rate};
}

void Game_MGR::Copy_Car_Tuning(const Edit_MGR& edit) {
    m_fBooster_Power = edit.m_fBooster_Rate;
    m_fSuper_Rush_Power = edit.m_fSuper_Rush_Rate;
    m_Fuel_Station_Distance = edit.m_Station_Stand_Distance;
    m_Fuel_Station_Distance_Increase = edit.m_Station_Increase_Distance;
    m_fFuel_Station_Charge = edit.m_fStation_Rate_Fuel;
    m_Fuel_Station_Reward_Gold = edit.m_Station_Reward_Gold;
    m_fFuel_Item_Charge = edit.m_fCharge_Rate_Fuel;
    m_fBooster_Item_Charge = edit.m_fCharge_Rate_Booster;
    m_Itme_Drop_Total = edit.m_Item_Drop_Total;
}

void Game_MGR::Build_Car_Catalogue(const Edit_MGR& edit) {
    // Turns the named levels into the ability order that every ability array uses, so index 3 is
    // fuel for both the base levels and the limits.
    auto levels = [](const Edit_Ability_Info& info) {
        return std::array<int, ABILITY_TYPE_TOTAL>{info.m_Lv_Max_Speed, info.m_Lv_Acceleration, info.m_Lv_Max_Booster,
                                                   info.m_Lv_Max_Fuel, info.m_Lv_Durability};
    };
    m_Car_Info_List.clear();
    // Index i means the same car in Car_Models and in each tuning list. The lists start out empty
    // and are read with at(), so one with fewer entries than there are cars throws here instead of
    // yielding a half-described car. Each car's skin price list needs at least four entries,
    // because index 3 is read.
    for (std::size_t i = 0; i < Car_Models.size(); ++i) {
        const Car_Model& model = Car_Models[i];
        Car_Info info;
        info.m_Ability = levels(edit.m_Ability_Lv_Base.at(i));
        info.m_Ability_Limit = levels(edit.m_Ability_Lv_Limit.at(i));
        info.m_Price = edit.m_Car_Price.at(i);
        // Skins 1 and 2 cost a share of the car in gold, skin 3 a jewel price, 0 and 4 are not sold.
        const float price = static_cast<float>(info.m_Price);
        // The casts drop fractions: a car at 1234 gold gives 246 for skin 1 and 493 for skin 2.
        // The 0 for skins 0 and 4 is a placeholder that keeps later indices aligned, not a free
        // offer.
        info.m_Price_Skin = {0, static_cast<int>(price * 0.2f), static_cast<int>(price * 0.4f),
                             edit.m_Skin_Price.at(i).m_Skin_Price.at(3), 0};
        info.m_Name = model.Name;
        info.m_Name_Simple = model.Name_Simple;
        info.m_Camera_Pos = engine::Vec3(0.0f, model.Camera_Y, model.Camera_Z);
        info.m_Camera_Aim = engine::Vec3(Car_Camera_Aim[0], Car_Camera_Aim[1], Car_Camera_Aim[2]);
        m_Car_Info_List.push_back(std::move(info));
    }
}

void Game_MGR::Build_NPC_Abilities() {
    // Every kind starts with the same values, in NPC_Ability's member order: delay 10, top speed
    // 10, acceleration 66, handling 20, brake 10. The list must hold at least 8 kinds, since index
    // 7 is changed next.
    m_NPC_Ability_List.assign(NPC_TOTAL, NPC_Ability{10.0f, 10.0f, 66.0f, 20.0f, 10.0f});
    m_NPC_Ability_List[7].m_fHandling = 5.0f;  // the oncoming truck steers slowly
}

// --- remote configuration ------------------------------------------------------------------------

void Game_MGR::JDS_Banner_Change() { m_Config.JDS_Banner_Change(runtime().random()); }

// --- catalogue ----------------------------------------------------------------------------------

Car_Info Game_MGR::Get_Car_Info(int Car_Index) const {
    // An index outside the list falls back to car 0, so callers get a usable car. On an empty list
    // at(0) throws, so the catalogue has to be built before the first call.
    if (Car_Index < 0 || Car_Index >= static_cast<int>(m_Car_Info_List.size())) return m_Car_Info_List.at(0);
    return m_Car_Info_List[static_cast<std::size_t>(Car_Index)];
}

std::string Game_MGR::Get_Name(int Car_Index) const { return Get_Car_Info(Car_Index).m_Name; }

std::string Game_MGR::Get_Name_Simple(int Car_Index) const { return Get_Car_Info(Car_Index).m_Name_Simple; }

engine::Vec3 Game_MGR::CI_Camera_Pos() const { return Get_Car_Info(Select_Car()).m_Camera_Pos; }

engine::Vec3 Game_MGR::CI_Camera_Aim() const { return Get_Car_Info(Select_Car()).m_Camera_Aim; }

std::string Game_MGR::Get_Car_File(int Select_Car, int /*Select_Skin: every skin shares the model*/) const {
    // Unlike Get_Car_Info, a bad index gives a separate template rather than that of car 0. The
    // path comes straight from Car_Models, so this works before the catalogue is built.
    if (Select_Car < 0 || Select_Car >= CAR_TOTAL) return std::string(Car_Template_Unknown);
    return std::string(Car_Models[static_cast<std::size_t>(Select_Car)].Template);
}

const engine::Template* Game_MGR::Get_Car_GO(int Select_Car, int Select_Skin) const {
    return runtime().resources().find_template(Get_Car_File(Select_Car, Select_Skin));
}

NPC_Ability Game_MGR::Get_NPC_Ability_List(int Index) const {
    // Same fallback as for cars: a bad index gives kind 0, and an empty list throws.
    if (Index < 0 || Index >= static_cast<int>(m_NPC_Ability_List.size())) return m_NPC_Ability_List.at(0);
    return m_NPC_Ability_List[static_cast<std::size_t>(Index)];
}

// --- sectors ------------------------------------------------------------------------------------

float Game_MGR::Get_Sector_Distande(int Sector_Index) const {
    // Sectors count from 1. With a base of 1000 and an increase of 100, sector 1 is 1000 long and
    // sector 3 is 1200.
    return static_cast<float>(m_Fuel_Station_Distance + m_Fuel_Station_Distance_Increase * (Sector_Index - 1));
}

float Game_MGR::Get_Sector_Start_Pos(int Sector_Index) const {
    float start = 0.0f;
    // Adds up the sectors before this one: with the same numbers, sector 3 starts at 1000 + 1100 =
    // 2100. Sector 1 and anything below it start at 0.
    for (int sector = 1; sector < Sector_Index; ++sector) start += Get_Sector_Distande(sector);
    return start;
}

// --- race log -----------------------------------------------------------------------------------

void Game_MGR::Set_LOG_Item_Select(int Type, int Value) {
    if (Type < 0 || Type >= ITEM_TOTAL) return;
    m_LOG_Item_Select[static_cast<std::size_t>(Type)] = Value;
}

std::string Game_MGR::Get_LOG_Item_Select() const {
    static constexpr const char* Letters[ITEM_TOTAL] = {"T", "N", "S", "F"};
    std::string list;
    for (int i = 0; i < ITEM_TOTAL; ++i) {
        // Only the exact value 1 counts as selected. Values 1, 0, 0, 1 give "T,F", and no
        // selection gives an empty text.
        if (m_LOG_Item_Select[static_cast<std::size_t>(i)] != 1) continue;
        if (!list.empty()) list += ",";
        list += Letters[i];
    }
    return list;
}

std::string Game_MGR::LOG_OS() const {
    const std::string& platform = runtime().application().platform;
    // The names are compared exactly, in lower case; any other spelling gives the empty result.
    if (platform == "android") return "A";
    if (platform == "ios") return "I";
    return "";  // the desktop build is neither of the store players
}

std::string Game_MGR::LOG_Ver() const { return runtime().application().version; }
