// Car_Ctr: item pick-ups (trigger contacts) and crashes (body contacts).
#include <algorithm>

#include "anim/particle_effect.h"
#include "core/game_mgr.h"
#include "engine/runtime.h"
#include "localisation/tutorial_mgr.h"
#include "race/car_ctr.h"
#include "race/car_ctr_sounds.h"
#include "race/car_npc.h"
#include "race/effect_skidmark.h"
#include "race/load_mgr.h"
#include "race/race_rules.h"
#include "race/ui_main.h"

namespace {

// Turns what the car touches into game effects: triggers become pick-ups, body contacts become
// crashes. A trigger counts only in the racing phase, and its tag decides whether the gauge, the
// fuel, the super rush or the time goal is served. A contact counts only while m_bRun is set, and
// its tag separates guard rails from traffic. Both kinds of crash zero m_fSpeed_Curr, the speed
// from which throttle and booster build the body's velocity, so the car has to gather speed again.
// The HUD may be absent, so its calls are guarded.
constexpr float CRASH_VOLUME_RATE = 0.017f;  // per unit of speed
constexpr float CRASH_VOLUME_QUIET = 0.1f;   // below it a crash still sounds at
constexpr float CRASH_VOLUME_LOW = 0.5f;

}  // namespace

void Car_Ctr::on_trigger_entered(engine::SceneObject& other) {
    if (Game_MGR::Instance->m_State != RACE_PHASE::RACING) return;
    Item_Pick_Up(other);
}

// The tutorial check at the end is reached only after a booster, fuel or rush item; the time goal
// and unknown tags return before it.
void Car_Ctr::Item_Pick_Up(engine::SceneObject& Item) {
    Game_MGR& gm = *Game_MGR::Instance;
    if (Item.compare_tag("TIME")) {
        if (m_UI_Main) m_UI_Main->Car_Time_Goal();
        return;
    }
    if (Item.compare_tag("BOOSTER")) {
        gm.Play_Sound(car_sound::EFFECTS, car_sound::SE_ITEM_GET, false, false);
        Item.set_active(false);
        if (m_Load_MGR) m_Load_MGR->Booster_Add();
        Text_Alram(TEXT_ALARM_TYPE::NITRO, Get_Booster());
        Show_Effect_Get();
        if (m_UI_Main) m_UI_Main->Add_Score_Item(Rules().item_score);
        ++gm.m_LOG_Item_Nitri_Count;
    } else if (Item.compare_tag("FUEL")) {
        gm.Play_Sound(car_sound::EFFECTS, car_sound::SE_ITEM_GET, false, false);
        Item.set_active(false);
        if (m_Load_MGR) m_Load_MGR->Fuel_Add();
        Text_Alram(TEXT_ALARM_TYPE::FUEL, static_cast<float>(Get_Fuel()));
        // While m_bRun is false the physics step and the crash handling both return early, so a
        // refuelled car would not drive without this.
        if (Fuel_Left()) m_bRun = true;  // a refill restarts a car that stopped with an empty tank
        Show_Effect_Get();
        if (m_UI_Main) m_UI_Main->Add_Score_Item(Rules().item_score);
        ++gm.m_LOG_Item_Fuel_Count;
    } else if (Item.compare_tag("RUSH")) {
        // The rush item stays on the road; the spawner moves it at the next sector.
        gm.Play_Sound(car_sound::EFFECTS, car_sound::SE_ITEM_GET, false, false);
        const int score = Rules().rush_item_score;
        if (m_UI_Main) {
            m_UI_Main->On_Super_Rush(gm.m_fSuper_Rush_Item_Time);
            m_UI_Main->Add_Score_Item(score);
        }
        Text_Alram(TEXT_ALARM_TYPE::SCORE, static_cast<float>(score));
        ++gm.m_LOG_Item_Turbo_Count;
    } else {
        return;
    }
    if (Tutorial_MGR::Instance && Tutorial_MGR::Instance->Tuto_Item_Get() == 0 && m_UI_Main)
        m_UI_Main->Tuto_Item_Get_Finish();
}

const Race_Rules& Car_Ctr::Rules() const {
    // Static because a reference is returned: it must outlive the call.
    static constexpr Race_Rules RACE = Race_Rules::Race();
    return m_UI_Main ? m_UI_Main->Rules() : RACE;
}

void Car_Ctr::Show_Effect_Get() {
    if (m_Effect_Get) m_Effect_Get->set_active(true);
    if (m_PS_Effect_Get) m_PS_Effect_Get->play();
}

// The return value is the item's full share even if the gauge cannot hold it. With a capacity of
// 4, a charge of 0.5 and 3 in the gauge, the gauge stops at 4 while the text shows 2.
float Car_Ctr::Get_Booster() {
    const float added = m_fBooster_Max * Game_MGR::Instance->m_fBooster_Item_Charge;
    m_fBooster_Curr = std::min(m_fBooster_Curr + added, m_fBooster_Max);
    Refresh_Booster_Gage();
    return added;
}

int Car_Ctr::Get_Fuel() { return m_UI_Main ? m_UI_Main->Fuel_Item_Charge() : 0; }

void Car_Ctr::Text_Alram(TEXT_ALARM_TYPE Type, float fValue) {
    if (m_UI_Main) m_UI_Main->Text_Alram(Type, fValue);
}

void Car_Ctr::on_contact_entered(const engine::Contact& contact) {
    if (!m_bRun || !contact.other) return;
    if (contact.other->compare_tag("FANCE"))
        Crash_Fance();
    else if (contact.other->compare_tag("NPC"))
        Crash_Traffic(*contact.other);
}

void Car_Ctr::Crash_Fance() {
    Game_MGR::Instance->Play_Sound(car_sound::EFFECTS, car_sound::METAL_HIT_CRASH, false, false);
    m_fSpeed_Curr = 0.0f;
    Lay_Crash_Skid();
    if (m_UI_Main && Driven_Here()) m_UI_Main->Screen_Effect_Hit_Finish();
}

void Car_Ctr::Crash_Traffic(engine::SceneObject& Other) {
    Game_MGR& gm = *Game_MGR::Instance;
    // Must be read before the speed is zeroed below. Speed 4 gives 0.068, which is under the quiet
    // bound and becomes 0.5; speed 40 gives 0.68; from about 59 up the volume stays at 1.
    float volume = m_fSpeed_Curr * CRASH_VOLUME_RATE;
    if (volume < CRASH_VOLUME_QUIET) volume = CRASH_VOLUME_LOW;
    gm.Crash_Volume(std::min(volume, 1.0f));
    const int clip = runtime().random().range(0, car_sound::SE_CARCRASH_TOTAL);
    gm.Play_Sound(car_sound::CRASH, car_sound::SE_CARCRASH_FIRST + clip, false, false);

    // The body keeps what the collision left it; the next step rebuilds it from standstill.
    m_fSpeed_Curr = 0.0f;
    // A guard rail leaves the acceleration and the hit count alone; traffic resets one and raises
    // the other.
    m_fAccel = 0.0f;
    ++m_Hit_Count;
    Lay_Crash_Skid();
    // The collider that was hit may sit on a child object, so the traffic car is looked up through
    // its parents.
    if (auto* car = Other.get_in_parent<Car_NPC>()) car->Hit_Player();
    if (m_UI_Main && Rules().crash_costs_fuel) m_UI_Main->Car_Hit(gm.CA_Durabiriity());
    if (m_UI_Main && Driven_Here()) m_UI_Main->Screen_Effect_Hit_Finish();
}

void Car_Ctr::Lay_Crash_Skid() {
    for (Effect_SkidMark* mark : m_Skid_Marks) mark->SkidMesh();
}
