// UI_Main: fuel (the race clock), crashes, the end of the race, sector gates, the star timer
// and the sector star sequence.
#include <algorithm>
#include <cmath>

#include "anim/animation.h"
#include "core/game_mgr.h"
#include "engine/runtime.h"
#include "race/car_ctr.h"
#include "race/fuel_alarm.h"
#include "race/hud_sound.h"
#include "race/hud_text.h"
#include "race/load_mgr.h"
#include "race/ui_main.h"
#include "ui/image.h"

namespace {

constexpr float FUEL_RED_DELAY = 0.5f;   // before the damage trail follows the gauge
constexpr float FUEL_RED_SPEED = 50.0f;  // litres per second of the damage trail
constexpr float STAR_3_TIME = 50.0f;
constexpr float STAR_2_TIME = 60.0f;
constexpr float GATE_PASSED_BY = 5.0f;  // metres the car must be past the gate before it moves on
constexpr float GATE_CHECK_PERIOD = 0.5f;
constexpr float STAR_STEP = 0.16f;
constexpr float STAR_HOLD = 0.35f;
constexpr float BONUS_HOLD = 0.5f;
constexpr float REFUEL_HOLD = 0.5f;
const engine::Vec4 Star_Slot_Start{1.0f, 1.0f, 1.0f, 0.0f};

// Both limits are inclusive and the result never falls below 1: exactly 50 seconds gives 3 stars,
// 50.1 gives 2, and 60.1 or any longer time gives 1.
int Stars_For(float fTime) {
    if (fTime <= STAR_3_TIME) return 3;
    if (fTime <= STAR_2_TIME) return 2;
    return 1;
}

// A count other than 3 or 2 takes the last branch, so even 0 stars would earn 1000.
int Sector_Bonus(int Stars) {
    if (Stars == 3) return 2000;
    if (Stars == 2) return 1500;
    return 1000;
}

}  // namespace

float UI_Main::Car_Distance() const { return m_Car_Ctr ? static_cast<float>(m_Car_Ctr->m_Distrance) : 0.0f; }

// --- fuel ---------------------------------------------------------------------------------------------

void UI_Main::Fuel_Frame(float dt) {
    // Fuel is spent at one litre per second whatever the speed, so 40 litres are 40 seconds of
    // race unless crashes or refuelling change that.
    m_fFuel_Curr -= dt;
    if (m_fFuel_Curr <= 0.0f) m_fFuel_Curr = 0.0f;

    // m_bFuel_Alarm_CHK is true while the alarm is armed. It is cleared on the first frame at or
    // below the level, so the alarm starts once per shortage, and set again when refuelling lifts
    // the tank above the level.
    if (m_fFuel_Curr <= FUEL_ALARM_LEVEL && m_bFuel_Alarm_CHK) {
        if (m_Ctr_Fuel_Alarm) m_Ctr_Fuel_Alarm->Alarm_start();
        m_bFuel_Alarm_CHK = false;
    } else if (m_fFuel_Curr > FUEL_ALARM_LEVEL && !m_bFuel_Alarm_CHK) {
        m_bFuel_Alarm_CHK = true;
        if (m_Ctr_Fuel_Alarm) m_Ctr_Fuel_Alarm->Alarm_Finish();
    }

    // The only way a race ends: an empty tank and a car that stands.
    const float speed = m_Car_Ctr ? m_Car_Ctr->Get_Speed_Curr() : 0.0f;
    // With an empty tank the car may still roll, and fuel gained before it stands lets the race go
    // on. Clearing m_bLife makes sure the delayed Race_Result is requested once and not again on
    // each following frame.
    if (m_fFuel_Curr <= 0.0f && m_bLife && speed <= STOP_SPEED) {
        m_bLife = false;
        invoke("Race_Result", RACE_RESULT_DELAY, [this] { Race_Result(); });
    }
}

void UI_Main::Fuel_Red_Frame(float dt) {
    // The trail has work to do only while it is shown and lies above the gauge; otherwise its
    // level stays as it is.
    if (!m_IMG_Fuel_Red || !m_IMG_Fuel_Red->object().active_self() || m_fFuel_Curr >= m_fFuel_Red_Curr) return;
    m_fFuel_Red_Delay -= dt;
    if (m_fFuel_Red_Delay <= 0.0f) {
        m_fFuel_Red_Curr -= FUEL_RED_SPEED * dt;
        // The last step may overshoot, so the trail is set to the gauge level before it is hidden.
        if (m_fFuel_Red_Curr <= m_fFuel_Curr) {
            m_fFuel_Red_Curr = m_fFuel_Curr;
            m_IMG_Fuel_Red->object().set_active(false);
        }
    }
    m_IMG_Fuel_Red->set_fill_amount(m_fFuel_Red_Curr / m_fFuel_Max);
}

void UI_Main::Refresh_Fuel() {
    // The fill is a share of the tank from 0 to 1, so m_fFuel_Max must be above zero.
    if (m_IMG_Fuel) m_IMG_Fuel->set_fill_amount(m_fFuel_Curr / m_fFuel_Max);
    Set_Text(m_TXT_Fuel, "{:.1f}/{:.1f}L", m_fFuel_Curr, m_fFuel_Max);
}

void UI_Main::Fuel_Get(int Fuel) {
    // Whatever does not fit in the tank is lost: 95 litres plus 10 in a tank of 100 gives 100.
    m_fFuel_Curr = std::clamp(m_fFuel_Curr + static_cast<float>(Fuel), 0.0f, m_fFuel_Max);
    Refresh_Fuel();
}

int UI_Main::Fuel_Item_Charge() {
    // The share of the tank is cut to whole litres: 0.3 of 55 litres is 16.5 and charges 16. The
    // returned amount is the nominal one, even if Fuel_Get could add only part of it.
    const int amount = static_cast<int>(m_fFuel_Max * Game_MGR::Instance->Fuel_Item_Charge());
    Fuel_Get(amount);
    return amount;
}

// Returns true when the hit empties the tank. That alone does not end the race: Fuel_Frame still
// waits until the car stands.
bool UI_Main::Car_Hit(float fDamage) {
    if (m_IMG_Fuel_Red) {
        m_IMG_Fuel_Red->object().set_active(true);
        // The trail takes over the fill the gauge shows now, so this must come before Refresh_Fuel
        // draws the lower level.
        m_IMG_Fuel_Red->set_fill_amount(m_IMG_Fuel ? m_IMG_Fuel->fill_amount() : m_fFuel_Curr / m_fFuel_Max);
    }
    m_fFuel_Red_Delay = FUEL_RED_DELAY;
    // The level is remembered before the damage is taken off; the difference between the two is
    // the trail. A further hit restarts the delay and the trail from the level at that moment.
    m_fFuel_Red_Curr = m_fFuel_Curr;
    m_fFuel_Curr -= fDamage;
    bool empty = false;
    if (m_fFuel_Curr <= 0.0f) {
        m_fFuel_Curr = 0.0f;
        empty = true;
    }
    Refresh_Fuel();
    return empty;
}

void UI_Main::Race_Result() {
    // With a car the finish is handed to it, and the popup is opened directly from here only when
    // there is none.
    if (m_Car_Ctr)
        m_Car_Ctr->Race_Finish();
    else
        Popup_Result();
}

// --- star timer and sector bar --------------------------------------------------------------------------

void UI_Main::Star_Timer_Frame(float dt) {
    m_fStar_Timer += dt;
    // Minutes come from the whole division and seconds from the remainder: 65.25 seconds reads
    // 01:05.25.
    Set_Text(m_Txt_Star_Timer, "{:02d}:{:05.2f}", static_cast<int>(m_fStar_Timer / 60.0f),
             std::fmod(m_fStar_Timer, 60.0f));
    const int stars = Stars_For(m_fStar_Timer);
    // The marks are touched only when the rating changes. After Car_Time_Goal resets the timer,
    // the next call brings the rating back to 3 through this same path.
    if (stars != m_Star_Count) {
        m_Star_Count = stars;
        Show_Star_Marks(stars);
    }
}

void UI_Main::Show_Star_Marks(int Count) {
    for (std::size_t i = 0; i < m_IMG_Star_Mark.size(); ++i)
        if (m_IMG_Star_Mark[i]) m_IMG_Star_Mark[i]->set_active(static_cast<int>(i) < Count);
}

void UI_Main::Sector_Frame() {
    // m_fSector_Distance_Finsh is the gate's distance from the start of the race, not from the
    // start of the sector. The clamp holds the remaining metres at 0 once the car is beyond it.
    m_fSector_Distance_Curr = std::max(m_fSector_Distance_Finsh - Car_Distance(), 0.0f);
    // The text counts the metres driven in the sector up to its length, as the mini car on the
    // bar moves from its start to the gate: both read the same way.
    const float driven = std::max(m_fSector_Length - m_fSector_Distance_Curr, 0.0f);
    Set_Text(m_Text_Sector_Info, "{}/{}", static_cast<int>(driven), static_cast<int>(m_fSector_Length));
    // The position below divides by the sector length, so a length of zero must stop here.
    if (!m_TF_Mini_Car || m_fSector_Length <= 0.0f) return;
    engine::Vec3 position = m_Mini_Car_Pos;
    // Only x changes. With a sector of 400 metres and 100 left, the mini car stands at three
    // quarters of the bar.
    position.x =
        m_fMini_Map_Start + m_fMini_Map_Length * ((m_fSector_Length - m_fSector_Distance_Curr) / m_fSector_Length);
    m_TF_Mini_Car->set_local_position(position);
}

// --- sector gate ------------------------------------------------------------------------------------------

bool UI_Main::Car_Time_Goal() {
    Game_MGR& game = *Game_MGR::Instance;
    Play_HUD_Sound(HUD_SOUND::SE_Pass);
    // The rating is kept before the timer restarts, because Sector_Star pays for the finished
    // sector while m_Star_Count already follows the new one.
    m_Star_Old_Count = m_Star_Count;

    // This is the length of the sector now beginning, taken before m_Sector_Index goes up: a base
    // of 500 and an increase of 100 give 700 at index 2.
    const float length =
        static_cast<float>(game.Fuel_Station_Distance() + game.Fuel_Station_Distance_Increase() * m_Sector_Index);
    m_fSector_Length = length;
    // m_fTime_Goal_Distance still holds the old gate distance here, so the point lies halfway into
    // the new sector: 1000 plus half of 700 is 1350. Moving this below the addition would put it
    // beyond the next gate.
    if (m_Load_MGR) m_Load_MGR->SuperRush_Add(length * 0.5f + m_fTime_Goal_Distance);

    m_fTime_Goal_Distance += length;
    // Stopping first keeps one mover at a time. The gate object stays where it is until the car
    // has left it behind, while the target distance is already the new one.
    stop_routine("Time_Goal_Move");
    start_routine("Time_Goal_Move", Time_Goal_Move());

    m_fStar_Timer = 0.0f;
    m_fSector_Distance_Finsh = m_fTime_Goal_Distance;

    stop_routine("Sector_Star");
    start_routine("Sector_Star", Sector_Star());

    // The mark goes to the index before it is raised; Rank_Upload_Allowed later looks for these
    // marks. Sectors beyond the table are not marked.
    if (m_Sector_Index < Game_MGR::CHK_SECTOR_TOTAL) game.m_CHK_Sector[static_cast<std::size_t>(m_Sector_Index)] = 1;
    ++m_Sector_Index;
    Set_Text(m_Sector_Number, "{}", m_Sector_Index);
    return false;
}

engine::Routine UI_Main::Time_Goal_Move() {
    for (;;) {
        // The gate's z still holds the old position. Moving it at once would make it vanish in
        // front of the camera, so it is polled until the car is more than 5 metres past.
        if (m_GO_Time_Goal && m_GO_Time_Goal->transform().position().z < Car_Distance() - GATE_PASSED_BY) {
            m_GO_Time_Goal->transform().set_position(engine::Vec3(0.0f, 0.0f, m_fTime_Goal_Distance));
            co_return;
        }
        co_await engine::wait_seconds(GATE_CHECK_PERIOD);
    }
}

engine::Routine UI_Main::Sector_Star() {
    Game_MGR& game = *Game_MGR::Instance;
    // Fuel and stars are credited before the first wait, while the score bonus comes after the
    // star display. The amount is kept so that the text at the end names the same figure.
    const int refuel = static_cast<int>(game.Fuel_Station_Charge() * m_fFuel_Max);
    Fuel_Get(refuel);
    if (m_Car_Ctr) m_Car_Ctr->CHK_Fuel();
    const int stars = m_Star_Old_Count;
    m_Star_Total += stars;

    if (m_UI_Distance) m_UI_Distance->set_active(false);
    engine::SceneObject* slots = m_UI_Sector ? First_Child(m_UI_Sector, "star slots") : nullptr;
    auto slot = [slots](int i) -> engine::SceneObject* {
        engine::Transform* child = slots ? slots->transform().child(i) : nullptr;
        return child ? &child->object() : nullptr;
    };
    const int slot_count = slots ? slots->transform().child_count() : 0;
    for (int i = 0; i < slot_count; ++i) {
        engine::SceneObject* star = slot(i);
        star->set_active(i < stars);
        if (i >= stars) continue;
        // A star may still be in its animation from the last gate; it is stopped before its
        // picture goes back to the transparent start colour.
        if (auto* animation = star->get<anim::Animation>()) animation->stop();
        if (engine::Transform* image = star->transform().child(0))
            if (auto* picture = image->object().get<ui::Image>()) picture->color = Star_Slot_Start;
    }

    // Three stars start 0.16 seconds apart, so with the hold the bonus follows after about 0.83
    // seconds.
    for (int i = 0; i < stars; ++i) {
        Play_HUD_Sound(HUD_SOUND::SE_Sector);
        if (engine::SceneObject* star = slot(i))
            if (auto* animation = star->get<anim::Animation>()) animation->play();
        co_await engine::wait_seconds(STAR_STEP);
    }

    co_await engine::wait_seconds(STAR_HOLD);
    for (int i = 0; i < slot_count; ++i) slot(i)->set_active(false);
    if (m_UI_Distance) m_UI_Distance->set_active(true);
    Play_HUD_Sound(HUD_SOUND::Passing);
    const int bonus = Sector_Bonus(stars);
    Alarm_Through_Car(TEXT_ALARM_TYPE::SCORE, static_cast<float>(bonus));
    // Final_Score reads this sum, so a sequence stopped before this line adds no bonus to the
    // result.
    m_Score_Sector += bonus;
    Set_Score();
    co_await engine::wait_seconds(BONUS_HOLD);

    Play_HUD_Sound(HUD_SOUND::Passing);
    Alarm_Through_Car(TEXT_ALARM_TYPE::FUEL, static_cast<float>(refuel));
    co_await engine::wait_seconds(REFUEL_HOLD);
}
