#pragma once
// The real beach stage, headless: a fresh runtime on a temporary data folder with the game's
// asset folders, every scene and template registered, the first scene's managers started,
// then "Stage_Beach" loaded. Every log line is captured.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/runtime.h"
#include "race_test_base.h"

class Game_MGR;

namespace stage_test {

// The convention of every race component: a name looked up and not found logs one line
// "===>> missing: ..." or "===>> [TAG] missing: ...".
bool Is_Missing_Line(const std::string& line);

class Stage_Test : public ::testing::Test, public race_test::Race_Test_Base {
protected:
    Stage_Test() : Race_Test_Base("stage") {}
    using Race_Test_Base::Run;  // not the test's own Run

    // Starts the first scene's managers, lets `prepare` change the player data (the car, the
    // items ...), then loads the stage. Returns the runtime.
    engine::Runtime& Load_Stage(std::uint64_t seed = 7, const std::function<void(Game_MGR&)>& prepare = {});

    // The captured lines that report a missing name, one per line, for failure messages.
    std::string Missing_Report() const;
};

}  // namespace stage_test
