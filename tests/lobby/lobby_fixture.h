#pragma once
// The real lobby scene, headless: a fresh runtime on a temporary data folder with the game's
// assets, every scene and template registered, the first scene's managers started, then
// "Scene_Main" loaded. Tests press its controls by path through the pointer routing, as a
// player's finger would, and every log line is captured.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/runtime.h"
#include "race_test_base.h"

class Game_MGR;
class Script_Main;

namespace lobby_test {

class Lobby_Test : public ::testing::Test, public race_test::Race_Test_Base {
protected:
    Lobby_Test() : Race_Test_Base("lobby") {}
    using Race_Test_Base::Run;  // not the test's own Run

    // Starts the managers of a new player, lets `prepare` change the player data and the
    // shared flags, then loads the lobby and runs its first frames. Unless `Rewards_Due`, the
    // player has collected today's attendance and every car's first-race bonus already, so
    // their popups stay closed.
    Script_Main& Load_Lobby(const std::function<void(Game_MGR&)>& prepare = {}, std::uint64_t seed = 7,
                            bool Rewards_Due = false);

    // A press and release on the control at `path` (under "Canvas/"), then one frame for the
    // routing and one for what it started. Fails the test when no active control is there.
    void Tap(const std::string& path);
    // Today's attendance and every first-race bonus as collected.
    void Rewards_Taken();
    // The escape key for one frame.
    void Escape();
    // Frames until the camera glides and the buy celebration's glide have ended (at most 10 s).
    void Settle();

    bool Active(const std::string& path) const;  // under "Canvas/"
    std::string Text_At(const std::string& path) const;
    // The lines that report a missing name, one per line.
    std::string Missing_Report() const;

    Game_MGR& game() const;
    Script_Main& main() const { return *m_Main; }

    Script_Main* m_Main = nullptr;
};

}  // namespace lobby_test
