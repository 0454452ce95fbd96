// UI_Main: the pause popup with its control settings and the resume countdown, which runs in
// real time while the game time stands still.
#include <array>

#include "core/game_mgr.h"
#include "core/text_rows.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "race/car_ctr.h"
#include "race/hud_sound.h"
#include "race/hud_text.h"
#include "race/run.h"
#include "race/ui_main.h"
#include "ui/image.h"

namespace {

constexpr float RESUME_SOUND_AT = 0.35f;  // seconds left when the start sound plays
// Modes run from 0 to 3 and index STEERING_DISPLAY; a new mode needs a row there as well.
constexpr int STEERING_MODES = 4;
constexpr int SENSITIVITY_MAX = 6;
// Gauge fill for levels 1 to 6, read at level - 1: level 3 fills 0.512 and level 6 the whole
// gauge.
constexpr std::array<float, SENSITIVITY_MAX> SENSITIVITY_FILL{0.182f, 0.329f, 0.512f, 0.659f, 0.824f, 1.0f};

// What the tilt button shows for one steering mode: its label, its icon and the icon's x position,
// which differs for the second pad.
struct Steering_Display {
    Text_Row Text;
    const char* Sprite;
    float Image_X;
};
constexpr std::array<Steering_Display, STEERING_MODES> STEERING_DISPLAY{{
    {text_row::Control_Pad_1, "Sprite/UI/icon_control_pad1", -103.0f},
    {text_row::Control_Pad_2, "Sprite/UI/icon_control_pad2", -128.0f},
    {text_row::Control_Tilt, "Sprite/UI/icon_control", -103.0f},
    {text_row::Control_Wheel, "Sprite/UI/icon_control_handle", -103.0f},
}};

// The image of a pause button's child (first or second).
template <class T>
T* Child_Of(engine::SceneObject* Parent, std::string_view Name, int Index) {
    // A null parent, an unknown name or an index without a child all end in null, without a log;
    // callers simply skip that part of the display.
    engine::Transform* button = Parent ? Parent->transform().find(Name) : nullptr;
    engine::Transform* child = button ? button->child(Index) : nullptr;
    return child ? child->object().get<T>() : nullptr;
}

}  // namespace

// --- pause --------------------------------------------------------------------------------------------------

void UI_Main::Btn_PP_Pause() {
    // Noted before the check below, so a pause that is turned down is recorded too.
    Note_Input(Run_Channel::Pause);
    Game_MGR& game = *Game_MGR::Instance;
    // Button, back key and returning focus all come through here. The check lets only a running
    // race pause and keeps a second call from pausing again.
    if (game.m_State != RACE_PHASE::RACING || !m_UI_Pause || m_UI_Pause->active_self()) return;
    Play_HUD_Sound(HUD_SOUND::Btn_Sound);
    game.m_State = RACE_PHASE::PAUSED;
    m_UI_Pause->set_active(true);
    runtime().set_time_scale(0.0f);
    // The car is paused on its own besides the time scale, so each way back into play must call
    // Pause(false).
    if (m_Car_Ctr) m_Car_Ctr->Pause(true);
    // The settings may have changed since the popup was last open, so all of them are redrawn.
    Refresh_Settings();
}

void UI_Main::PP_Pause_Continue() {
    Note_Input(Run_Channel::Continue);
    Play_HUD_Sound(HUD_SOUND::Btn_Sound);
    if (m_UI_Pause) m_UI_Pause->set_active(false);
    // Play does not go on yet: the phase stays PAUSED and the time scale 0 until Resume_Frame has
    // counted down.
    Race_Resume(0);
}

void UI_Main::PP_Pause_Restart() {
    // The same race afresh: the stage loads again with the same car and items, fuel and score
    // start over, and the play is not counted a second time.
    Play_HUD_Sound(HUD_SOUND::Btn_Sound);
    if (m_Car_Ctr) m_Car_Ctr->Pause(false);
    // The pause left the time scale at 0; it is put back before the scene loads again.
    runtime().set_time_scale(1.0f);
    // Must come before the load, because on_start of the reloaded scene asks the session whether
    // this is a restart.
    runtime().service<Race_Session>().Ask_Restart();
    runtime().load_scene(runtime().scene_name());
}

void UI_Main::PP_Pause_Exit() {
    Play_HUD_Sound(HUD_SOUND::Btn_Sound);
    runtime().set_time_scale(1.0f);
    // Leaves without saving, unlike the exits from the result screen.
    Race_Out(false);
}

void UI_Main::Race_Resume(int /*Type*/) {
    m_Resume_SoundSync = 0;
    m_fResume_Delay = m_fResume_Delay_Max;
    // The last whole second already announced. With a delay of 3 seconds the first frame also
    // truncates to 2, so no click sounds until the count drops to 1.
    m_Resume_Delay = 2;
    if (m_UI_Resume) m_UI_Resume->set_active(true);
}

void UI_Main::Resume_Frame(float real_dt) {
    // While the popup is open, or once a countdown has run out, there is nothing to count.
    if (m_fResume_Delay <= 0.0f) return;
    m_fResume_Delay -= real_dt;
    // The flag limits the start sound to one per countdown, though the condition holds for many
    // frames.
    if (m_fResume_Delay < RESUME_SOUND_AT && m_Resume_SoundSync == 0) {
        Play_HUD_Sound(HUD_SOUND::SE_CountStart);
        m_Resume_SoundSync = 1;
    }
    if (m_fResume_Delay < 0.0f) {
        m_fResume_Delay = 0.0f;
        // Returns right after, so no further number is written once the race runs again.
        Race_Resume_Finish();
        return;
    }
    // Truncation plus the 1 added below gives the usual count: 2.4 seconds left shows 3, 0.9 shows
    // 1. A click sounds each time the whole number changes.
    const int whole = static_cast<int>(m_fResume_Delay);
    if (whole != m_Resume_Delay) {
        m_Resume_Delay = whole;
        Play_HUD_Sound(HUD_SOUND::Btn_Sound);
    }
    Set_Text(m_Resume_Text, "{}", whole + 1);
}

void UI_Main::Race_Resume_Finish() {
    if (m_Car_Ctr) {
        // The car is released before the phase and the time scale change, so it is ready when the
        // first racing frame comes.
        m_Car_Ctr->Pause(false);
        m_Car_Ctr->Race_Restart();
    }
    if (m_UI_Resume) m_UI_Resume->set_active(false);
    Game_MGR::Instance->m_State = RACE_PHASE::RACING;
    runtime().set_time_scale(1.0f);
}

// --- settings ------------------------------------------------------------------------------------------------

void UI_Main::Btn_PP_Setting_Music() {
    Game_MGR& game = *Game_MGR::Instance;
    Play_HUD_Sound(HUD_SOUND::Btn_Sound);
    game.Game_UI_Music(!game.Game_UI_Music());
    Refresh_Music();
    game.Save();
}

void UI_Main::Btn_PP_Setting_Sound() {
    Game_MGR& game = *Game_MGR::Instance;
    // The click is asked for while the old setting still holds, before the switch below turns.
    Play_HUD_Sound(HUD_SOUND::Btn_Sound);
    game.Game_UI_Sound(!game.Game_UI_Sound());
    Refresh_Sound();
    game.Save();
}

void UI_Main::Btn_PP_Setting_Accel() {
    Note_Input(Run_Channel::Setting_Accel);
    Game_MGR& game = *Game_MGR::Instance;
    Play_HUD_Sound(HUD_SOUND::Btn_Sound);
    // Any stored value other than 1 counts as manual and becomes 1.
    game.Game_UI_Auto(game.Game_UI_Auto() == 1 ? 0 : 1);
    // The car has its own copy of the setting, which has to follow at once because the race
    // resumes without a new scene start.
    if (m_Car_Ctr) m_Car_Ctr->m_bTouch_Accel = game.Game_UI_Auto() == 1;
    Refresh_Accel();
    Change_Control();
    game.Save();
}

void UI_Main::Btn_PP_Setting_Tilt() {
    Note_Input(Run_Channel::Setting_Tilt);
    Game_MGR& game = *Game_MGR::Instance;
    Play_HUD_Sound(HUD_SOUND::Btn_Sound);
    const int mode = game.Game_UI_Tilt();
    // Steps 0, 1, 2, 3 and back to 0. A stored value out of range, such as -1 or 7, also lands on
    // 0.
    game.Game_UI_Tilt(mode >= 0 && mode < STEERING_MODES - 1 ? mode + 1 : 0);
    Refresh_Tilt();
    Change_Control();
    game.Save();
}

void UI_Main::Btn_PP_Setting_Sensitivity() {
    Note_Input(Run_Channel::Setting_Sensitivity);
    Game_MGR& game = *Game_MGR::Instance;
    Play_HUD_Sound(HUD_SOUND::Btn_Sound);
    const int level = game.Game_UI_Sensitivity();
    // Steps 1 to 6 and back to 1; a stored 0 or 9 also becomes 1.
    game.Game_UI_Sensitivity(level >= 1 && level < SENSITIVITY_MAX ? level + 1 : 1);
    Refresh_Sensitivity();
    game.Save();
}

void UI_Main::Refresh_Settings() {
    Refresh_Music();
    Refresh_Sound();
    Refresh_Accel();
    Refresh_Tilt();
    Refresh_Sensitivity();
}

void UI_Main::Refresh_Music() {
    Game_MGR& game = *Game_MGR::Instance;
    // Pictures 0 and 1 are music on and off; Refresh_Sound uses 2 and 3 in the same way.
    if (auto* icon = Child_Of<ui::Image>(m_UI_Pause, "Btn_Music", 0))
        icon->sprite = game.Get_IMG(game.Game_UI_Music() ? 0 : 1);
    // Runs even if the icon was not found, so the audible effect does not depend on the display.
    game.Apply_Sound_Switches();
}

void UI_Main::Refresh_Sound() {
    Game_MGR& game = *Game_MGR::Instance;
    if (auto* icon = Child_Of<ui::Image>(m_UI_Pause, "Btn_Sound", 0))
        icon->sprite = game.Get_IMG(game.Game_UI_Sound() ? 2 : 3);
    game.Apply_Sound_Switches();
}

void UI_Main::Refresh_Accel() {
    if (m_Text_Setting_Accel)
        m_Text_Setting_Accel->text =
            Language_Text(Game_MGR::Instance->Game_UI_Auto() == 1 ? text_row::Accel_Auto : text_row::Accel_Manual);
}

void UI_Main::Refresh_Tilt() {
    // Hidden first and shown again only for mode 1, the one mode with a second icon.
    if (m_Text_Setting_Tilt_IMG_2) m_Text_Setting_Tilt_IMG_2->object().set_active(false);
    const int mode = Game_MGR::Instance->Game_UI_Tilt();
    // Guards the table index below; for an unknown mode label and icon stay as they were.
    if (mode < 0 || mode >= STEERING_MODES) return;
    const Steering_Display& display = STEERING_DISPLAY[static_cast<std::size_t>(mode)];
    if (m_Text_Setting_Tilt) m_Text_Setting_Tilt->text = Language_Text(display.Text);
    if (mode == 1 && m_Text_Setting_Tilt_IMG_2) m_Text_Setting_Tilt_IMG_2->object().set_active(true);
    if (m_Text_Setting_Tilt_IMG_1) {
        m_Text_Setting_Tilt_IMG_1->sprite = runtime().resources().load<engine::Sprite>(display.Sprite);
        m_Text_Setting_Tilt_IMG_1->transform().set_local_position(engine::Vec3(display.Image_X, 0.0f, 0.0f));
    }
}

void UI_Main::Refresh_Sensitivity() {
    const int level = Game_MGR::Instance->Game_UI_Sensitivity();
    // Keeps level - 1 inside SENSITIVITY_FILL; an invalid level leaves gauge and label unchanged.
    if (level < 1 || level > SENSITIVITY_MAX) return;
    if (auto* gauge = Child_Of<ui::Image>(m_UI_Pause, "Btn_Sensitivity", 0))
        gauge->set_fill_amount(SENSITIVITY_FILL[static_cast<std::size_t>(level - 1)]);
    if (auto* label = Child_Of<ui::Text>(m_UI_Pause, "Btn_Sensitivity", 1))
        label->text = Language_Text(text_row::Sensitivity) + " " + std::to_string(level);
}
