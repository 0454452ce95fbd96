#pragma once
// The autoplayer in the lobby: from the title into the garage; there it buys what it can
// afford (a car, a skin, an upgrade or two), picks an owned car, goes to the ready screen,
// switches on an item it holds (buying one now and then) and starts the race. Every action is
// a tap on an on-screen control; between taps it waits a moment, and it lets camera glides
// and the buy celebration finish as a player would.
#include <string>

#include "app/autoplay.h"
#include "app/autoplay_rewards.h"

class Script_Main;

namespace app {

class Lobby_Driver : public Screen_Driver {
public:
    void scene_started(Autoplay_Frame& frame) override;
    void drive(Autoplay_Frame& frame) override;

private:
    bool Tap(Autoplay_Frame& frame, const std::string& path);
    void Garage(Autoplay_Frame& frame);
    void Tuning(Autoplay_Frame& frame);
    void Ready(Autoplay_Frame& frame);
    bool Buy_A_Car(Autoplay_Frame& frame);
    bool Pick_Owned_Car(Autoplay_Frame& frame);

    Script_Main* m_Main = nullptr;
    double m_Next_Tap = 0.0;
    // What this visit of the lobby has done.
    bool m_Car_Tried = false;
    bool m_Tuning_Done = false;
    int m_Upgrades_Left = 0;
    bool m_Skin_Tried = false;
    bool m_Item_Done = false;
    bool m_Item_Bought = false;
    int m_Buy_Target = -1;  // a car or skin tapped, whose buy button comes next
    Reward_Errands m_Errands;
};

}  // namespace app

namespace app {

// The advert scene between a race and the lobby: an advert that shows its close button is
// closed after a moment, as a player would.
class Advert_Driver : public Screen_Driver {
public:
    static constexpr const char* kCloseButton = "Ad_Overlay(Clone)/Btn_Close";

    void scene_started(Autoplay_Frame& frame) override;
    void drive(Autoplay_Frame& frame) override;

private:
    double m_Next_Tap = 0.0;
};

}  // namespace app
