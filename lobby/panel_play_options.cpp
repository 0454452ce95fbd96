/*
 * Shows and edits the play options, the control bindings and the tilt settings. Start finds the
 * labels, the message and the sliders; each enabling reloads the options and drops a pending
 * binding. Option buttons change m_Options and end in Save, which stores them and redraws the
 * labels, while bindings and tilt values go straight to their engine services. m_Waiting holds the
 * control that takes the next key or button, with Control::Count meaning none.
 */
#include "lobby/panel_play_options.h"

#include <algorithm>
#include <iterator>

#include "core/text_rows.h"
#include "engine/input.h"
#include "engine/runtime.h"
#include "engine/tilt_calibration.h"
#include "lobby/lobby_sound.h"
#include "lobby/reward_panel_parts.h"
#include "ui/slider.h"
#include "ui/text.h"

namespace {

using engine::Control;

std::string Row(Text_Row Row) { return reward_panels::Text(Row); }

std::string On_Off(bool On) { return Row(On ? text_row::Options_On : text_row::Options_Off); }

// Skips a null label, so callers can pass the result of Label unchecked, and leaves a text alone
// when it is already right.
void Set(ui::Text* Label, std::string Text) {
    if (Label && Label->text != Text) Label->text = std::move(Text);
}

}  // namespace

void Panel_Play_Options::Open() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    if (m_Panel_Setting) m_Panel_Setting->object().set_active(false);
    Set_Visible(true);
}

void Panel_Play_Options::Btn_Close() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    // Drops a pending binding, so Waiting reports none once the popup is closed.
    m_Waiting = Control::Count;
    if (m_Panel_Setting) m_Panel_Setting->Set_Visible(true);
    Set_Visible(false);
}

void Panel_Play_Options::on_start() {
    engine::Transform* box = object().transform().find("IMG_Panel");
    // Without "IMG_Panel" the controls are looked up directly under the panel itself.
    m_Box = box ? box : &object().transform();
    for (std::size_t i = 0; i < engine::kControlCount; ++i) {
        // Index i is the control's enum value here and in Refresh, so each label stays with its
        // control.
        const std::string name = std::string("Btn_Bind_") + engine::control_name(static_cast<Control>(i));
        m_Bind_Labels[i] = Label(name.c_str());
    }
    auto find = [this](const char* Name) -> engine::SceneObject* {
        engine::Transform* found = m_Box->find(Name);
        return found ? &found->object() : nullptr;
    };
    if (engine::SceneObject* message = find("Text_Message")) m_Text_Message = message->get<ui::Text>();
    const engine::TiltCalibration& tilt = runtime().service<engine::TiltCalibration>();
    if (engine::SceneObject* slider = find("Slider_Sensitivity")) {
        m_Slider_Sensitivity = slider->get<ui::Slider>();
        // The range is set before the value, so the stored value meets the right limits. The
        // listener is added last and the value set without notice, so filling the slider does not
        // write the setting back.
        m_Slider_Sensitivity->set_range(engine::TiltCalibration::kMinSensitivity,
                                        engine::TiltCalibration::kMaxSensitivity);
        m_Slider_Sensitivity->set_value(tilt.sensitivity(), ui::Notify::No);
        m_Slider_Sensitivity->on_value_changed.add([this](float v) { Set_Sensitivity(v); });
    }
    if (engine::SceneObject* slider = find("Slider_Dead_Zone")) {
        m_Slider_Dead_Zone = slider->get<ui::Slider>();
        m_Slider_Dead_Zone->set_range(0.0f, engine::TiltCalibration::kMaxDeadZone);
        m_Slider_Dead_Zone->set_value(tilt.dead_zone(), ui::Notify::No);
        m_Slider_Dead_Zone->on_value_changed.add([this](float v) { Set_Dead_Zone(v); });
    }
    // An enabling that comes before this point has no box or labels to fill, so it leaves the
    // first drawing to the call below.
    m_bStarted = true;
    Refresh();
}

void Panel_Play_Options::on_enabled() {
    // m_Options is this panel's own copy, so it is read again each time to pick up settings stored
    // since.
    m_Options = Load_Play_Options(runtime().settings());
    m_Waiting = Control::Count;
    Set(m_Text_Message, "");
    if (m_bStarted) Refresh();
}

// A row that waits takes the first key or gamepad button pressed after it was chosen.
void Panel_Play_Options::on_frame() {
    if (m_Waiting == Control::Count) return;
    const engine::Input& input = runtime().input();
    auto& bindings = runtime().service<engine::ControlBindings>();
    // Keys are asked first: when a key and a gamepad button are pressed in the same frame, the key
    // is bound and the button ignored.
    if (!input.pressed_key_name().empty())
        Bound(bindings.bind_key(m_Waiting, input.pressed_key_name()));
    else if (!input.pressed_button_name().empty())
        Bound(bindings.bind_button(m_Waiting, input.pressed_button_name()));
}

// Each outcome ends the wait, a refusal too, so the player has to choose the row again for another
// try.
void Panel_Play_Options::Bound(const engine::BindOutcome& Outcome) {
    switch (Outcome.kind) {
        case engine::BindOutcome::Kind::Bound:
            Set(m_Text_Message, Row(text_row::Options_Keys_Done));
            break;
        case engine::BindOutcome::Kind::Taken:
            // The holder is the control that already has this key or button, named so the player
            // knows which row to change.
            Set(m_Text_Message, Row(text_row::Options_Key_Taken) + " " + Control_Label(Outcome.holder));
            break;
        default:
            Set(m_Text_Message, Row(text_row::Options_Key_Reserved));
            break;
    }
    m_Waiting = Control::Count;
    Refresh();
}

void Panel_Play_Options::Btn_Bind(Control Which) {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    // Choosing a second row while one waits moves the wait to the new row; the first keeps its
    // binding.
    m_Waiting = Which;
    Set(m_Text_Message, Control_Label(Which) + ": " + Row(text_row::Options_Press_Key));
}

void Panel_Play_Options::Btn_Reset_Keys() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    m_Waiting = Control::Count;
    runtime().service<engine::ControlBindings>().reset();
    Set(m_Text_Message, "");
    // The rows display the bindings, so they have to be rewritten after the reset.
    Refresh();
}

// Flips the panel's copy first, then lets Save play the sound, store and redraw; the other on/off
// options work the same way.
void Panel_Play_Options::Btn_Left_Handed() {
    m_Options.Left_Handed = !m_Options.Left_Handed;
    Save();
}

void Panel_Play_Options::Btn_Throttle_Latch() {
    m_Options.Throttle_Latch = !m_Options.Throttle_Latch;
    Save();
}

void Panel_Play_Options::Btn_Text_Size() {
    const int* sizes = std::begin(Play_Options::TEXT_SIZES);
    const int* end = std::end(Play_Options::TEXT_SIZES);
    const int* now = std::find(sizes, end, m_Options.Text_Size);
    // Steps to the next size and wraps at the end: 100 gives 125, and 150 gives 100. A stored size
    // that is not in the list, such as 110, makes find return end and also starts again at the
    // first.
    m_Options.Text_Size = (now == end || now + 1 == end) ? *sizes : *(now + 1);
    // Every canvas text follows from the next frame on.
    runtime().application().text_scale = static_cast<float>(m_Options.Text_Size) / 100.0f;
    Save();
}

void Panel_Play_Options::Btn_Camera_Shake() {
    m_Options.Camera_Shake = !m_Options.Camera_Shake;
    Save();
}

void Panel_Play_Options::Btn_Flashes() {
    m_Options.Screen_Flashes = !m_Options.Screen_Flashes;
    Save();
}

void Panel_Play_Options::Btn_Colour_Safe() {
    m_Options.Colour_Safe = !m_Options.Colour_Safe;
    Save();
}

void Panel_Play_Options::Btn_Subtitles() {
    m_Options.Subtitles = !m_Options.Subtitles;
    Save();
}

void Panel_Play_Options::Btn_Calibrate() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    // Tilt settings belong to TiltCalibration and not to m_Options, so Save is not involved here
    // or in the two slider handlers.
    runtime().service<engine::TiltCalibration>().calibrate();
    Set(m_Text_Message, Row(text_row::Options_Calibrated));
}

void Panel_Play_Options::Set_Sensitivity(float Value) {
    runtime().service<engine::TiltCalibration>().set_sensitivity(Value);
}

void Panel_Play_Options::Set_Dead_Zone(float Value) {
    runtime().service<engine::TiltCalibration>().set_dead_zone(Value);
}

// Returns a reference, so the empty string for a missing message text has to be static to outlive
// the call.
const std::string& Panel_Play_Options::Message() const {
    static const std::string none;
    return m_Text_Message ? m_Text_Message->text : none;
}

// The common end of the option buttons: m_Options must already hold the new value, because it is
// stored and drawn as it stands.
void Panel_Play_Options::Save() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    Save_Play_Options(runtime().settings(), m_Options);
    Refresh();
}

// Rewrites the button labels from the bindings and m_Options, so a change made to either shows
// only after this runs.
void Panel_Play_Options::Refresh() {
    const auto& bindings = runtime().service<engine::ControlBindings>();
    for (std::size_t i = 0; i < engine::kControlCount; ++i) {
        const auto control = static_cast<Control>(i);
        Set(m_Bind_Labels[i], Control_Label(control) + ": " + bindings.key(control) + " / " + bindings.button(control));
    }
    Set(Label("Btn_Left_Handed"), Row(text_row::Options_Left_Handed) + ": " + On_Off(m_Options.Left_Handed));
    Set(Label("Btn_Throttle_Latch"), Row(text_row::Options_Throttle_Latch) + ": " + On_Off(m_Options.Throttle_Latch));
    Set(Label("Btn_Text_Size"), Row(text_row::Options_Text_Size) + ": " + std::to_string(m_Options.Text_Size) + "%");
    Set(Label("Btn_Camera_Shake"), Row(text_row::Options_Camera_Shake) + ": " + On_Off(m_Options.Camera_Shake));
    Set(Label("Btn_Flashes"), Row(text_row::Options_Flashes) + ": " + On_Off(m_Options.Screen_Flashes));
    Set(Label("Btn_Colour_Safe"), Row(text_row::Options_Colour_Safe) + ": " + On_Off(m_Options.Colour_Safe));
    Set(Label("Btn_Subtitles"), Row(text_row::Options_Subtitles) + ": " + On_Off(m_Options.Subtitles));
    Set(Label("Btn_Calibrate"), Row(text_row::Options_Calibrate));
    Set(Label("Btn_Reset_Keys"), Row(text_row::Options_Reset_Keys));
}

// Returns null when the box, the button or its "Label" child is missing.
ui::Text* Panel_Play_Options::Label(const char* Button) const {
    engine::Transform* button = m_Box ? m_Box->find(Button) : nullptr;
    engine::Transform* label = button ? button->find("Label") : nullptr;
    return label ? label->object().get<ui::Text>() : nullptr;
}

std::string Panel_Play_Options::Control_Label(Control Which) const {
    switch (Which) {
        case Control::Steer_Left:
            return Row(text_row::Control_Steer_Left);
        case Control::Steer_Right:
            return Row(text_row::Control_Steer_Right);
        case Control::Throttle:
            return Row(text_row::Race_Throttle);
        case Control::Brake:
            return Row(text_row::Race_Brake);
        case Control::Booster:
            return Row(text_row::Ability_Booster);
        // Controls without a case of their own get the pause title, so a newly added control needs
        // a case here to show its own name.
        default:
            return Row(text_row::Pause_Title);
    }
}
