#pragma once
// Panel_Play_Options: the "controls and accessibility" popup over the settings popup. It binds
// a keyboard key and a gamepad button to each race control (a row waits for the next key or
// button; one another control holds, or one the game keeps, is refused with a message), turns
// the left-handed layout, the latching throttle, camera shake, screen flashes, the
// colour-blind colours and the subtitles on and off,
// steps the text size through 100, 125 and 150 %, calibrates tilt steering to how the phone is
// held now and sets its sensitivity and dead zone. Every change is stored at once.
//
// The children of its box "IMG_Panel", found by name when it starts: "Btn_Bind_<Control>" rows (engine::control_name),
// "Btn_Reset_Keys", "Btn_Left_Handed", "Btn_Throttle_Latch", "Btn_Text_Size",
// "Btn_Camera_Shake", "Btn_Flashes", "Btn_Colour_Safe", "Btn_Subtitles", "Btn_Calibrate", the sliders
// "Slider_Sensitivity" and "Slider_Dead_Zone", the message "Text_Message"; every button's label is its child "Label".
#include <array>
#include <string>

#include "core/play_options.h"
#include "engine/control_bindings.h"
#include "lobby/lobby_panel.h"

namespace engine {
class Transform;
}
namespace ui {
class Slider;
class Text;
}  // namespace ui

class Panel_Play_Options : public Lobby_Panel {
public:
    // The settings panel to go back to.
    Lobby_Panel* m_Panel_Setting = nullptr;

    // Hides the settings panel and shows this popup.
    void Open();
    void Btn_Close();

    // A row starts waiting for the key or button of its control.
    void Btn_Bind(engine::Control Control);
    void Btn_Reset_Keys();
    void Btn_Left_Handed();
    void Btn_Throttle_Latch();
    void Btn_Text_Size();
    void Btn_Camera_Shake();
    void Btn_Flashes();
    void Btn_Colour_Safe();
    void Btn_Subtitles();
    void Btn_Calibrate();
    void Set_Sensitivity(float Value);
    void Set_Dead_Zone(float Value);

    // The control a row waits for (Control::Count: none).
    engine::Control Waiting() const { return m_Waiting; }
    const Play_Options& Options() const { return m_Options; }
    // Shown under the rows: the outcome of the last binding or calibration.
    const std::string& Message() const;

protected:
    void on_start() override;
    void on_enabled() override;
    void on_frame() override;

private:
    void Save();
    void Refresh();
    void Bound(const engine::BindOutcome& Outcome);
    ui::Text* Label(const char* Button) const;
    std::string Control_Label(engine::Control Control) const;

    engine::Transform* m_Box = nullptr;  // "IMG_Panel", which holds every control
    Play_Options m_Options;
    engine::Control m_Waiting = engine::Control::Count;
    std::array<ui::Text*, engine::kControlCount> m_Bind_Labels{};
    ui::Text* m_Text_Message = nullptr;
    ui::Slider* m_Slider_Sensitivity = nullptr;
    ui::Slider* m_Slider_Dead_Zone = nullptr;
    bool m_bStarted = false;
};
