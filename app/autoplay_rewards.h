#pragma once
// The autoplayer's errands with the lobby's rewards, done as a player would by tapping the
// panels' controls: it collects the attendance reward, closes the first-race bonus (and the
// review prompt), opens the star card when it has the stars, opens a star box, takes the jewel
// shop's free gift, buys gold when it is short and holds the jewels, and once per run changes
// a setting and back and asks the customer service.
#include <functional>
#include <string>

#include "app/autoplay.h"

class Script_Main;

namespace app {

class Reward_Errands {
public:
    using Tap_Fn = std::function<bool(const std::string&)>;

    // A new visit of the lobby.
    void Visit_Started();
    // One step; true when it tapped or waits for a panel of its own (the lobby driver then
    // does nothing this frame).
    bool Step(Autoplay_Frame& frame, Script_Main& Main, const Tap_Fn& Tap);

    // Gold below this, with jewels for the smallest offer, sends it to the gold shop.
    static constexpr int GOLD_SHORT = 10000;

private:
    bool Popups(Autoplay_Frame& frame, Script_Main& Main, const Tap_Fn& Tap);
    bool Settings(Autoplay_Frame& frame, Script_Main& Main, const Tap_Fn& Tap);
    bool Garage_Errands(Script_Main& Main, const Tap_Fn& Tap);
    bool Side_Panels(Script_Main& Main, const Tap_Fn& Tap);

    // Per visit.
    bool m_Star_Done = false;
    bool m_Box_Done = false;
    bool m_Gold_Done = false;
    bool m_Gift_Done = false;
    bool m_Bought = false;  // the open shop's purchase was made
    // The settings errand (the camera pressed round to where it was, the support button) is
    // done once per run; the lobby driver is made anew for every visit, so the run keeps it.
    struct Run_Notes {
        bool settings_done = false;
    };
    int m_Camera_Presses = 0;
    bool m_CS_Asked = false;
};

}  // namespace app
