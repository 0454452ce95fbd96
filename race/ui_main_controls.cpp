// UI_Main: the control panels and touch buttons, the screen effects and the race steps of the
// first-run tutorial.
#include <array>
#include <initializer_list>
#include <utility>

#include "core/game_mgr.h"
#include "core/play_options.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "localisation/tutorial_btn.h"
#include "localisation/tutorial_mgr.h"
#include "race/camera_ctr.h"
#include "race/car_ctr.h"
#include "race/fuel_alarm.h"
#include "race/run_tape.h"
#include "race/ui_main.h"
#include "ui/image.h"
#include "ui/rect.h"

namespace {

// Both flashes start at alpha 1, so a fade lasts about half a second (1.0 / 2.0).
constexpr float FLASH_FADE_SPEED = 2.0f;  // alpha per second of both screen flashes
constexpr float TUTORIAL_BLINK = 0.3f;
const engine::Vec4 FLASH_RED{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Vec4 FLASH_WHITE{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// Any phase other than READY counts as started, so a true result does not say that the race is
// still running.
bool UI_Main::Race_Started() const { return Game_MGR::Instance->m_State != RACE_PHASE::READY; }

void UI_Main::Note_Input(Run_Channel Channel, int Value) { runtime().service<Run_Tape>().Note(Channel, Value); }

// --- control panels --------------------------------------------------------------------------------------

void UI_Main::Change_Control() {
    const std::array<engine::SceneObject*, 4> manual{m_Panel_M_1, m_Panel_M_2, m_Panel_M_3, m_Panel_M_4};
    const std::array<engine::SceneObject*, 4> automatic{m_Panel_A_1, m_Panel_A_2, m_Panel_A_3, m_Panel_A_4};
    // All eight panels go off before one is chosen, so a setting outside the handled values leaves
    // no panel showing.
    for (engine::SceneObject* panel : manual)
        if (panel) panel->set_active(false);
    for (engine::SceneObject* panel : automatic)
        if (panel) panel->set_active(false);

    const Game_MGR& game = *Game_MGR::Instance;
    const std::array<engine::SceneObject*, 4>* set = nullptr;
    if (game.Game_UI_Auto() == 0)
        set = &manual;
    else if (game.Game_UI_Auto() == 1)
        set = &automatic;
    const int steering = game.Game_UI_Tilt();
    // The range test comes before the cast and the index: steering 0 to 3 picks panel 1 to 4 of
    // the chosen set, and a throttle setting other than 0 or 1 leaves set null and ends here.
    if (!set || steering < 0 || steering >= static_cast<int>(set->size())) return;
    if (engine::SceneObject* panel = (*set)[static_cast<std::size_t>(steering)]) panel->set_active(true);
}

// Needs the panel, gauge and booster pointers to be filled in first, because a null one is skipped
// silently. The left-handed part changes the rects in place from their present values, so a second
// call would work on the already mirrored layout. The other options are applied before the early
// return and so do not depend on the left-handed one.
void UI_Main::Apply_Play_Options() {
    const Play_Options options = Load_Play_Options(runtime().settings());
    m_bThrottle_Latch = options.Throttle_Latch;
    m_bScreen_Flashes = options.Screen_Flashes;
    m_bCamera_Shake = options.Camera_Shake;
    if (options.Colour_Safe) Use_Colour_Safe_Gauge();
    if (!options.Left_Handed) return;
    // Every group of controls moves to the other side; the two steering arrows then trade
    // places again, so that the left arrow stays left of the right one.
    for (engine::SceneObject* panel :
         {m_Panel_M_1, m_Panel_M_2, m_Panel_M_3, m_Panel_M_4, m_Panel_A_1, m_Panel_A_2, m_Panel_A_3, m_Panel_A_4}) {
        if (!panel) continue;
        for (engine::Transform* child : panel->transform().children())
            if (auto* rect = child->object().get<ui::Rect>()) ui::mirror_horizontally(*rect);
        engine::Transform* left = panel->transform().find("Btn_Left");
        engine::Transform* right = panel->transform().find("Btn_Right");
        ui::Rect* left_rect = left ? left->object().get<ui::Rect>() : nullptr;
        ui::Rect* right_rect = right ? right->object().get<ui::Rect>() : nullptr;
        if (!left_rect || !right_rect) continue;
        // The arrows trade anchors, pivot and position, while everything else about each rect
        // stays its own. If mirroring left the left arrow at x -100 and the right one at -300, the
        // exchange puts the left at -300 and the right at -100. A panel lacking either arrow keeps
        // the plain mirrored layout.
        std::swap(left_rect->anchor_min, right_rect->anchor_min);
        std::swap(left_rect->anchor_max, right_rect->anchor_max);
        std::swap(left_rect->pivot, right_rect->pivot);
        // Saved first because the next line overwrites it.
        const engine::Vec2 left_position = left_rect->anchored_position();
        left_rect->set_anchored_position(right_rect->anchored_position());
        right_rect->set_anchored_position(left_position);
    }
    // The booster group lies outside the eight panels, so the loop does not reach it; it is
    // mirrored as a whole through its own rect.
    if (auto* booster = m_UI_Booster ? m_UI_Booster->get<ui::Rect>() : nullptr) ui::mirror_horizontally(*booster);
}

// Blue and orange in place of green and red: the gauge's own sprites carry the colours, so the
// tint is white.
void UI_Main::Use_Colour_Safe_Gauge() {
    engine::Resources& resources = runtime().resources();
    const engine::Vec4 untinted{1.0f};
    if (m_IMG_Fuel) {
        m_IMG_Fuel->sprite = resources.load<engine::Sprite>("Sprite/UI/hud_fuel_bar_blue");
        m_IMG_Fuel->color = untinted;
    }
    if (m_IMG_Fuel_Red) m_IMG_Fuel_Red->sprite = resources.load<engine::Sprite>("Sprite/UI/hud_fuel_bar_orange");
    // The alarm component holds a gauge tint of its own, so it gets the same white as the image.
    if (m_Ctr_Fuel_Alarm) m_Ctr_Fuel_Alarm->Gauge_Rest = untinted;
}

// The group and its first child, the button, are never switched here: for that child only the
// inner objects change, while the other children are switched directly. The button object thus
// stays active while its picture blinks in the tutorial. The flag is stored even when the group is
// missing.
void UI_Main::UI_Booster_SetVisible(bool bVisible) {
    m_UI_Booster_Vibile = bVisible;
    if (!m_UI_Booster) return;
    const auto& parts = m_UI_Booster->transform().children();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i == 0) {
            for (engine::Transform* inner : parts[0]->children()) inner->object().set_active(bVisible);
        } else {
            parts[i]->object().set_active(bVisible);
        }
    }
}

// --- touch buttons ----------------------------------------------------------------------------------------

void UI_Main::Btn_UI_Handle(bool bPress) {
    // Noted before the phase test, as in the other handlers, so the tape also gets input that the
    // car ignores, such as a press during the countdown.
    Note_Input(Run_Channel::Handle, bPress ? 1 : 0);
    if (Race_Started() && m_Car_Ctr) m_Car_Ctr->m_bTouch_Handle = bPress;
}

void UI_Main::Btn_UI_Left(bool bPress) {
    Note_Input(Run_Channel::Left, bPress ? 1 : 0);
    if (!Race_Started()) return;
    if (m_Car_Ctr) m_Car_Ctr->m_bTouch_Left = bPress;
    // Tuto_Steer_Pressed closes both arrow steps at once, so after the first steering input this
    // test fails for either arrow.
    if (Tutorial_MGR::Instance && Tutorial_MGR::Instance->Tuto_Btn_Left() == 0) Tuto_Steer_Pressed();
}

void UI_Main::Btn_UI_Right(bool bPress) {
    Note_Input(Run_Channel::Right, bPress ? 1 : 0);
    if (!Race_Started()) return;
    if (m_Car_Ctr) m_Car_Ctr->m_bTouch_Right = bPress;
    if (Tutorial_MGR::Instance && Tutorial_MGR::Instance->Tuto_Btn_Right() == 0) Tuto_Steer_Pressed();
}

void UI_Main::Btn_UI_Accel(bool bPress) {
    Note_Input(Run_Channel::Accel, bPress ? 1 : 0);
    if (!Race_Started() || !m_Car_Ctr) return;
    // Without the latch the flag follows the finger. With it, starting from false, a press gives
    // true, the release keeps true and the next press gives false.
    if (!m_bThrottle_Latch)
        m_Car_Ctr->m_bTouch_Accel = bPress;
    else if (bPress)  // latched: each press turns it over, letting go changes nothing
        m_Car_Ctr->m_bTouch_Accel = !m_Car_Ctr->m_bTouch_Accel;
}

void UI_Main::Btn_UI_Brake(bool bPress) {
    Note_Input(Run_Channel::Brake, bPress ? 1 : 0);
    if (Race_Started() && !Super_Rush_Running() && m_Car_Ctr) m_Car_Ctr->Car_Brake(bPress);
}

void UI_Main::Btn_UI_Booster(bool bPress) {
    Note_Input(Run_Channel::Booster, bPress ? 1 : 0);
    // Returning here also keeps a press that the super rush swallows from completing the booster
    // step of the tutorial.
    if (!Race_Started() || Super_Rush_Running()) return;
    if (m_Car_Ctr) m_Car_Ctr->Car_Booster(bPress);
    if (bPress) Tuto_Booster_Pressed();
}

void UI_Main::Btn_UI_Camera() {
    Note_Input(Run_Channel::Camera);
    if (Race_Started() && m_Camera_Ctr) m_Camera_Ctr->Camera_Change();
}

void UI_Main::Set_Handle(float fValue) {
    for (engine::Transform* wheel : {m_Btn_Handle, m_Btn_Handle_Sub})
        if (wheel) wheel->set_local_euler(engine::Vec3(0.0f, 0.0f, fValue));
}

// --- screen effects --------------------------------------------------------------------------------------------

void UI_Main::Screen_Effect_Hit_Finish() {
    if (m_IMG_Screen_Effect_Red && m_bScreen_Flashes) {
        // A fade still running from an earlier crash must end first, or two routines would lower
        // the same alpha. The new crash then starts again from full red.
        stop_routine("Red_Flash");
        m_IMG_Screen_Effect_Red->color = FLASH_RED;
        m_IMG_Screen_Effect_Red->object().set_active(true);
        start_routine("Red_Flash", Screen_Fade(*m_IMG_Screen_Effect_Red));
    }
    if (m_Camera_Ctr && m_bCamera_Shake) m_Camera_Ctr->Crash_Shake();
}

void UI_Main::Screen_Effect_Dash_Start() {
    if (m_Camera_Ctr) m_Camera_Ctr->Set_Zoom(true);
    if (m_Car_Ctr) m_Car_Ctr->Booster_Effect(true);
    // Zoom and booster effect come before this test, so they still happen with flashes turned off.
    if (!m_IMG_Screen_Effect_White || !m_bScreen_Flashes) return;
    // An older fade left running would dim and hide the white image, which has to stay at full
    // alpha until Screen_Effect_Dash_Finish.
    stop_routine("White_Fade");
    m_IMG_Screen_Effect_White->color = FLASH_WHITE;
    m_IMG_Screen_Effect_White->object().set_active(true);
}

void UI_Main::Screen_Effect_Dash_Finish() {
    if (m_Camera_Ctr) m_Camera_Ctr->Set_Zoom(false);
    if (m_Car_Ctr) m_Car_Ctr->Booster_Effect(false);
    // Tests whether the image is showing rather than the option, so there is no fade when the
    // start showed no flash.
    if (!m_IMG_Screen_Effect_White || !m_IMG_Screen_Effect_White->object().active_self()) return;
    stop_routine("White_Fade");
    m_IMG_Screen_Effect_White->color = FLASH_WHITE;
    start_routine("White_Fade", Screen_Fade(*m_IMG_Screen_Effect_White));
}

engine::Routine UI_Main::Screen_Fade(ui::Image& Image) {
    for (;;) {
        // Scaled by frame time, so the length does not depend on the frame rate: at 60 frames a
        // second each step is about 0.033, or some 30 steps. Alpha may end below zero, which is
        // harmless because each flash sets the full colour again before it shows.
        Image.color.a -= FLASH_FADE_SPEED * runtime().time().frame_delta;
        if (Image.color.a <= 0.0f) {
            Image.object().set_active(false);
            co_return;
        }
        co_await engine::next_frame();
    }
}

// --- tutorial steps ------------------------------------------------------------------------------------------------

void UI_Main::Tuto_Steer_Pressed() {
    // Both callers test Instance for null before they call, so it is used here without a check.
    Tutorial_MGR& tutorial = *Tutorial_MGR::Instance;
    for (engine::SceneObject* panel : {m_Panel_M_1, m_Panel_M_2, m_Panel_A_1, m_Panel_A_2}) {
        if (!panel || !panel->active_self()) continue;
        for (const char* name : {"Btn_Left", "Btn_Right"})
            if (engine::Transform* button = panel->transform().find(name))
                if (auto* blinking = button->object().get<Tutorial_Btn>()) blinking->Tutorial_Stop();
    }
    // One arrow is enough to finish the steering step, so both flags are set and saved before the
    // booster step begins.
    tutorial.Tuto_Btn_Left(1);
    tutorial.Tuto_Btn_Right(1);
    tutorial.Save();
    if (tutorial.Tuto_Btn_Nitro() == 0) start_routine("Tuto_Nitro", Tuto_Nitro());
}

void UI_Main::Tuto_Booster_Pressed() {
    Tutorial_MGR* tutorial = Tutorial_MGR::Instance;
    if (!tutorial || tutorial->Tuto_Btn_Nitro() != 0) return;
    // The blink may be in its hidden half when the press comes, so it is stopped first and the
    // parts are then shown; in the other order the routine could hide them again.
    stop_routine("Tuto_Nitro");
    UI_Booster_SetVisible(true);
    tutorial->Tuto_Btn_Nitro(1);
    tutorial->Save();
    if (tutorial->Tuto_Item_Get() == 0) start_routine("Tuto_Item_Get", Tuto_Item_Get());
}

// Flag and save happen only while the step is open, but the blink is stopped and the hint hidden
// on every call.
void UI_Main::Tuto_Item_Get_Finish() {
    if (Tutorial_MGR* tutorial = Tutorial_MGR::Instance; tutorial && tutorial->Tuto_Item_Get() == 0) {
        tutorial->Tuto_Item_Get(1);
        tutorial->Save();
    }
    stop_routine("Tuto_Item_Get");
    if (m_Text_Tuto_Item) m_Text_Tuto_Item->set_active(false);
}

void UI_Main::Resume_Tutorial() {
    const Tutorial_MGR* tutorial = Tutorial_MGR::Instance;
    // While either arrow flag is open nothing starts here, since Tuto_Steer_Pressed starts the
    // booster step itself. Otherwise at most one routine begins, the booster before the item hint.
    if (!tutorial || tutorial->Tuto_Btn_Left() == 0 || tutorial->Tuto_Btn_Right() == 0) return;
    if (tutorial->Tuto_Btn_Nitro() == 0)
        start_routine("Tuto_Nitro", Tuto_Nitro());
    else if (tutorial->Tuto_Item_Get() == 0)
        start_routine("Tuto_Item_Get", Tuto_Item_Get());
}

engine::Routine UI_Main::Tuto_Nitro() {
    // Begins hidden, so the first change is seen at once, then switches every 0.3 seconds, a full
    // cycle of 0.6. The loop has no end of its own: Tuto_Booster_Pressed stops it by its routine
    // name.
    bool visible = false;
    for (;;) {
        UI_Booster_SetVisible(visible);
        co_await engine::wait_seconds(TUTORIAL_BLINK);
        visible = !visible;
    }
}

engine::Routine UI_Main::Tuto_Item_Get() {
    if (!m_Text_Tuto_Item) co_return;
    // Begins shown, unlike the booster blink, because the hint has to appear. It runs until
    // Tuto_Item_Get_Finish stops it and hides the label.
    bool visible = true;
    for (;;) {
        m_Text_Tuto_Item->set_active(visible);
        co_await engine::wait_seconds(TUTORIAL_BLINK);
        visible = !visible;
    }
}
