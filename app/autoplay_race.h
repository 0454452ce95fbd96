#pragma once
// The autoplayer in a single-player race: it drives with the on-screen controls of whichever
// control panel the settings show (steering buttons, device tilt or the steering wheel; the
// throttle button when the throttle is manual; brake and booster), steering around traffic,
// passing it close, taking items and boosting on clear road. A pause it meets it continues;
// on the result screen it presses the collect button, then the rank popup's button.
#include <array>
#include <string>

#include "app/autoplay.h"
#include "app/autoplay_drive_plan.h"

class Camera_Ctr;
class Car_Ctr;
class Load_MGR;
class NPC_MGR;
class UI_Main;
namespace engine {
class SceneObject;
}

namespace app {

class Race_Driver : public Screen_Driver {
public:
    void scene_started(Autoplay_Frame& frame) override;
    void drive(Autoplay_Frame& frame) override;

private:
    enum Button : std::size_t { Left, Right, Accel, Brake, Handle, Button_Total };
    static constexpr std::size_t kPanels = 8;

    void Find_Race(engine::Runtime& runtime);
    void Read_Road();
    void Race(Autoplay_Frame& frame);
    void Steer(Autoplay_Frame& frame, std::size_t panel, int steer);
    void Steer_Wheel(Autoplay_Frame& frame, std::size_t panel, int steer);
    void Paused(Autoplay_Frame& frame);
    void Result(Autoplay_Frame& frame);
    void Let_Go(Autoplay_Frame& frame);
    // The control panel the HUD shows, kPanels when none.
    std::size_t Shown_Panel() const;

    UI_Main* m_UI_Main = nullptr;
    Camera_Ctr* m_Camera = nullptr;
    Load_MGR* m_Road = nullptr;
    NPC_MGR* m_Traffic = nullptr;
    Car_Ctr* m_Car = nullptr;

    autoplay::Road_View m_View;
    autoplay::Drive_Style m_Style;
    std::array<std::array<std::string, Button_Total>, kPanels> m_Panel_Buttons;
    double m_Next_Tap = 0.0;  // real time before which the result screen is left alone
};

}  // namespace app
