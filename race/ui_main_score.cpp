// UI_Main: the score and its parts, the overtake combo, text alarms and the super rush.
#include <algorithm>
#include <string>

#include "core/game_mgr.h"
#include "core/text_rows.h"
#include "engine/runtime.h"
#include "race/camera_ctr.h"
#include "race/car_ctr.h"
#include "race/hud_sound.h"
#include "race/hud_text.h"
#include "race/load_mgr.h"
#include "race/npc_mgr.h"
#include "race/ui_main.h"

namespace {

constexpr float COMBO_SPEED = 1300.0f;  // units per second of the combo label
// Local x places the label is sent to: Combo_Bounce aims right to 13, back left to 9, then right
// to 10, and Combo_In aims left to -400.
constexpr float COMBO_OVERSHOOT = 13.0f;
constexpr float COMBO_UNDERSHOOT = 9.0f;
constexpr float COMBO_REST = 10.0f;
constexpr float COMBO_HIDDEN = -400.0f;

// The text alarm slides in fast, bounces and rests, then hides.
const engine::Vec3 ALARM_START{300.0f, -16.0f, 0.0f};
// The panel starts at x 300, so the way in to -18.2 is 318.2 units and takes about 0.21 s at 1500
// units per second; the two bounce moves are only 0.3 and 0.1 units long.
constexpr float ALARM_IN_X = -18.2f;
constexpr float ALARM_IN_SPEED = 1500.0f;
constexpr float ALARM_BOUNCE_X = -17.9f;
constexpr float ALARM_REST_X = -18.0f;
constexpr float ALARM_BOUNCE_SPEED = 500.0f;
constexpr float ALARM_HOLD = 0.5f;

const engine::Vec4 ALARM_GREEN{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Vec4 ALARM_ORANGE{1.0f, 0.627f, 0.0f, 1.0f};
const engine::Vec4 ALARM_WHITE{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// --- score ----------------------------------------------------------------------------------------------

void UI_Main::Set_Score() {
    // The score is summed afresh from its four parts on each call. The distance loses its fraction
    // before the sum: 1234.9 with 500 from overtakes and nothing else shows 1734.
    const int score = static_cast<int>(Car_Distance()) + m_Score_TakeOver + m_Score_Sector + m_Score_Item;
    Set_Text(m_TXT_Score, "{}", score);
    // The best label follows the running score only once it is above the stored total; this
    // changes the text, not the stored value.
    if (score > Game_MGR::Instance->Score_Total()) Set_Text(m_TXT_Score_Best, "{}", score);
}

void UI_Main::Add_Score_TakeOver(int Score) {
    m_Score_TakeOver += Score;
    Set_Score();
}

void UI_Main::Add_Score_Item(int Score) {
    m_Score_Item += Score;
    Set_Score();
}

void UI_Main::Add_Score_Sector(int Score) {
    m_Score_Sector += Score;
    Set_Score();
}

// --- combo --------------------------------------------------------------------------------------------------

void UI_Main::TakeOver_Combo(int Chk) {
    // Any value but 1 ends the chain: the count drops to 0, the label slides away and no bonus is
    // paid.
    if (Chk != 1) {
        m_Combo_Count = 0;
        Stop_Combo_Label();
        start_routine("Combo_In", Combo_In());
        return;
    }
    if (m_Combo_Count == 0) {
        m_Combo_Count = 1;
        // A slide away from the last chain may still be running; left alone, it would pull the
        // label left while the new routine pushes it right.
        Stop_Combo_Label();
        start_routine("Combo_Out", Combo_Bounce());
    } else {
        ++m_Combo_Count;
        stop_routine("Combo_In");
        stop_routine("Combo_Increase");
        start_routine("Combo_Increase", Combo_Bounce());
    }
    // The count is already raised here, so the first overtake earns one increase as well: with a
    // base of 10 and an increase of 5 the chain pays 15, 20, 25.
    const int bonus = m_Combo_Bonus_Base + m_Combo_Count * m_Combo_Bonus_Increase;
    Set_Text(m_Combo_Text, "+{}", bonus);
    Add_Score_TakeOver(bonus);
}

void UI_Main::Stop_Combo_Label() {
    stop_routine("Combo_Out");
    stop_routine("Combo_Increase");
    stop_routine("Combo_In");
}

// Direction is 1 or -1 and must point towards Target, because it also decides which side of Target
// counts as arrived. Without a label transform the routine ends at once.
engine::Routine UI_Main::Combo_Move(float Target, float Direction) {
    if (!m_TR_Combo) co_return;
    for (;;) {
        engine::Vec3 position = m_TR_Combo->local_position();
        position.x += Direction * COMBO_SPEED * runtime().time().frame_delta;
        m_TR_Combo->set_local_position(position);
        if (Direction > 0.0f ? position.x >= Target : position.x <= Target) co_return;
        co_await engine::next_frame();
    }
}

// Into view (a chain starts) and the bounce of a growing chain: past the rest place and back.
engine::Routine UI_Main::Combo_Bounce() {
    co_await Combo_Move(COMBO_OVERSHOOT, 1.0f);
    co_await Combo_Move(COMBO_UNDERSHOOT, -1.0f);
    co_await Combo_Move(COMBO_REST, 1.0f);
}

// The routine names run against the motion on screen: "Combo_In" takes the label out of view to
// the left, and "Combo_Out" brings it in.
engine::Routine UI_Main::Combo_In() { co_await Combo_Move(COMBO_HIDDEN, -1.0f); }

// --- text alarms -------------------------------------------------------------------------------------------------

void UI_Main::Alarm_Through_Car(TEXT_ALARM_TYPE Type, float fValue) {
    // The car gets the alarm when there is one, with the type and value unchanged; without a car
    // this class shows it directly.
    if (m_Car_Ctr)
        m_Car_Ctr->Text_Alram(Type, fValue);
    else
        Text_Alram(Type, fValue);
}

void UI_Main::Text_Alram(TEXT_ALARM_TYPE Type, float fValue) {
    if (!m_Alram_Panel) return;
    engine::Vec4 colour = ALARM_WHITE;
    switch (Type) {
        case TEXT_ALARM_TYPE::FUEL:
            if (m_Alram_Title) m_Alram_Title->text = Language_Text(text_row::Alarm_Fuel);
            // The cast drops the fraction, so 2.9 shows as "+2L", while nitro below keeps one
            // decimal and 12.34 shows as "+12.3mg".
            Set_Text(m_Alram_Value, "+{}L", static_cast<int>(fValue));
            colour = ALARM_GREEN;
            break;
        case TEXT_ALARM_TYPE::NITRO:
            if (m_Alram_Title) m_Alram_Title->text = Language_Text(text_row::Item_1_Name);
            Set_Text(m_Alram_Value, "+{:.1f}mg", fValue);
            colour = ALARM_ORANGE;
            break;
        case TEXT_ALARM_TYPE::SCORE:
            if (m_Alram_Title) m_Alram_Title->text = Language_Text(text_row::Alarm_Score);
            Set_Text(m_Alram_Value, "+{}", static_cast<int>(fValue));
            break;
    }
    if (m_Alram_Title) m_Alram_Title->color = colour;
    if (m_Alram_Value) m_Alram_Value->color = colour;
    // The old animation has to stop before the panel is reused, or its closing set_active(false)
    // would hide the new alarm early. The panel is moved to its start before it is shown, so it
    // does not appear at the old resting place.
    stop_routine("Text_Alram_Ani");
    m_Alram_Panel->transform().set_local_position(ALARM_START);
    m_Alram_Panel->set_active(true);
    start_routine("Text_Alram_Ani", Text_Alram_Ani());
}

// The panel is not tested here: Text_Alram starts this routine only after its own null check.
engine::Routine UI_Main::Text_Alram_Ani() {
    co_await Slide_X(m_Alram_Panel->transform(), ALARM_IN_X, ALARM_IN_SPEED);
    co_await Slide_X(m_Alram_Panel->transform(), ALARM_BOUNCE_X, ALARM_BOUNCE_SPEED);
    co_await Slide_X(m_Alram_Panel->transform(), ALARM_REST_X, ALARM_BOUNCE_SPEED);
    co_await engine::wait_seconds(ALARM_HOLD);
    m_Alram_Panel->set_active(false);
}

// TF is held by reference over many frames, so the transform must outlive the routine.
engine::Routine UI_Main::Slide_X(engine::Transform& TF, float Target, float Speed) {
    for (;;) {
        engine::Vec3 position = TF.local_position();
        const float step = Speed * runtime().time().frame_delta;
        // Clamping the step makes the position land exactly on Target, which is what lets the
        // float equality test below end the loop. At 60 frames per second a bounce step is about
        // 8.3 units, so a 0.3 unit move is cut to 0.3 and done in one step.
        position.x = position.x > Target ? std::max(position.x - step, Target) : std::min(position.x + step, Target);
        TF.set_local_position(position);
        if (position.x == Target) co_return;
        co_await engine::next_frame();
    }
}

// --- super rush ------------------------------------------------------------------------------------------------------

void UI_Main::CHK_Super_Rush() {
    if (Game_MGR::Instance->Get_Item_Select(0) != 1) return;
    On_Super_Rush(m_fItem_Ability_SUPER_RUSH_Time);
    Alarm_Through_Car(TEXT_ALARM_TYPE::SCORE, static_cast<float>(SUPER_RUSH_ITEM_BONUS));
    // The bonus joins the sector part without a call to Set_Score, so the label takes it in at the
    // next score update.
    m_Score_Sector += SUPER_RUSH_ITEM_BONUS;
}

void UI_Main::On_Super_Rush(float fTime) {
    // A call during a rush changes nothing: it neither restarts the rush nor makes it longer.
    if (Super_Rush_Running()) return;
    if (m_NPC_MGR) m_NPC_MGR->Super_Rush();
    // A negative delay is the mark of a running rush, which Super_Rush_Running tests: 5 seconds
    // are stored as -5. fTime must be above zero, since 0 would start the effects with no rush
    // counted as running.
    runtime().service<Race_Session>().SUPER_RUSH_DELAY = -fTime;
    Play_HUD_Sound(HUD_SOUND::SE_SuperRush);
    if (m_Car_Ctr) m_Car_Ctr->Car_SuperRush(true);
    if (m_Camera_Ctr) m_Camera_Ctr->On_Super_Rush(fTime);
    if (m_Load_MGR) m_Load_MGR->Truck_Reset();
    Screen_Effect_Dash_Start();
}

bool UI_Main::Super_Rush_Running() const { return runtime().service<Race_Session>().SUPER_RUSH_DELAY < 0.0f; }
