#include "battle/net_car.h"

#include <array>

#include "battle/net_load_mgr.h"
#include "battle/net_player.h"
#include "battle/net_stale_car.h"
#include "battle/net_ui_main.h"
#include "battle/network_mgr.h"
#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "net/network_view.h"
#include "physics/rigidbody.h"
#include "race/car_ctr_sounds.h"

namespace {

// The battle's steering button magnitude for the sensitivity setting 1..6; 7 otherwise.
constexpr std::array<float, 6> BATTLE_STEER_MAX{3.5f, 5.0f, 7.0f, 8.2f, 9.5f, 10.5f};
constexpr float BATTLE_STEER_OTHER = 7.0f;

}  // namespace

bool Net_Car::Owned_Here() const {
    const auto* view = get<net::NetworkView>();
    return !view || view->owned_here();
}

bool Net_Car::Runs_Here() const { return Owned_Here() && Game_MGR::Instance->m_State != RACE_PHASE::READY; }

float Net_Car::Get_Steer_Max() const {
    const int setting = Game_MGR::Instance->Game_UI_Sensitivity();
    // Settings count from 1 and the table from 0: setting 1 gives 3.5, setting 4 gives 8.2, and 0
    // or 7 falls through to 7.0.
    if (setting >= 1 && setting <= static_cast<int>(BATTLE_STEER_MAX.size()))
        return BATTLE_STEER_MAX[static_cast<std::size_t>(setting - 1)];
    return BATTLE_STEER_OTHER;
}

void Net_Car::on_start() {
    Car_Ctr::on_start();
    if (engine::SceneObject* manager = runtime().find("Network_MGR")) m_Network_MGR = manager->get<Network_MGR>();
    if (!m_Network_MGR) engine::log::warn("===>> [NET] missing: Network_MGR");
    m_Net_Player = get<Net_Player>();
    m_Net_UI_Main = dynamic_cast<Net_UI_Main*>(m_UI_Main);
    if (engine::SceneObject* road = runtime().find("Road")) m_Net_Load_MGR = road->get<Net_Load_MGR>();
    // The other player's copy is placed by its owner's stream, not by physics, and stops being
    // solid when that stream stops.
    if (!Owned_Here()) {
        if (m_Rigidbody) m_Rigidbody->set_kinematic(true);
        if (!get<Net_Stale_Car>()) object().add<Net_Stale_Car>();
    }
}

void Net_Car::on_frame() {
    if (Runs_Here()) Car_Ctr::on_frame();
}

void Net_Car::on_physics_step() {
    if (Runs_Here()) Car_Ctr::on_physics_step();
}

void Net_Car::on_trigger_entered(engine::SceneObject& other) {
    if (Game_MGR::Instance->m_State != RACE_PHASE::RACING) return;
    if (other.compare_tag("TIME")) {
        // Only this client's own car reports its finish; the room service decides who won from
        // both reports and the cars' synchronised positions. The opponent's copy says nothing.
        if (!Owned_Here()) return;
        engine::log::info("===>> [NET] own car reached the finish");
        if (m_Network_MGR) m_Network_MGR->Net_Race_Result(net::FinishKind::Line, transform().position());
    } else if (other.compare_tag("BOOSTER")) {
        Pick_Up(other, Net_Load_MGR::ITEM_BOOSTER);
    } else if (other.compare_tag("FUEL")) {
        Pick_Up(other, Net_Load_MGR::ITEM_FUEL);
    } else if (other.compare_tag("RUSH")) {
        Game_MGR::Instance->Play_Sound(car_sound::EFFECTS, car_sound::SE_ITEM_GET, false, false);
    }
}

void Net_Car::Pick_Up(engine::SceneObject& Item, int Item_Type) {
    // Each client sees both cars touch the item, so it goes on both; only the collector scores.
    const auto* index = Item.get<Item_Booster>();
    if (m_Net_Load_MGR && index)
        m_Net_Load_MGR->Net_Get_Item(Item_Type, index->m_Item_Index);
    else
        Item.set_active(false);
    Show_Effect_Get();
    if (!Owned_Here()) return;
    Game_MGR& gm = *Game_MGR::Instance;
    gm.Play_Sound(car_sound::EFFECTS, car_sound::SE_ITEM_GET, false, false);
    if (Item_Type == Net_Load_MGR::ITEM_BOOSTER) {
        Text_Alram(TEXT_ALARM_TYPE::NITRO, Get_Booster());
        ++gm.m_LOG_Item_Nitri_Count;
    } else {
        Text_Alram(TEXT_ALARM_TYPE::FUEL, static_cast<float>(Get_Fuel()));
        CHK_Fuel();
        ++gm.m_LOG_Item_Fuel_Count;
    }
    if (m_UI_Main) m_UI_Main->Add_Score_Item(Rules().item_score);
}

void Net_Car::on_contact_entered(const engine::Contact& contact) {
    if (!contact.other || (Owned_Here() && !m_bRun)) return;
    engine::log::info("===>> [NET] {} touched {} ({})", object().name(), contact.other->name(), contact.other->tag());
    if (contact.other->compare_tag("FANCE"))
        Crash_Fance();
    else if (contact.other->compare_tag("NPC"))
        Crash_Traffic(*contact.other);
}
