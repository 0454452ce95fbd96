#pragma once
// The real beach stage, headless: a fresh runtime on a temporary data folder with the game's
// asset folders, every scene and template registered, the first scene's managers started,
// then "Stage_Beach" loaded. Every log line is captured.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.h"

class Game_MGR;

namespace stage_test {

// The convention of every race component: a name looked up and not found logs one line
// "===>> missing: ..." or "===>> [TAG] missing: ...".
bool Is_Missing_Line(const std::string& line);

class Stage_Test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the first scene's managers, lets `prepare` change the player data (the car, the
    // items ...), then loads the stage. Returns the runtime.
    engine::Runtime& Load_Stage(std::uint64_t seed = 7, const std::function<void(Game_MGR&)>& prepare = {});
    // Frames of 1/60 s for this many seconds of real time.
    void Run(float seconds);
    engine::Runtime& runtime() { return *m_Runtime; }

    // The captured lines that report a missing name, one per line, for failure messages.
    std::string Missing_Report() const;
    bool Logged(const std::string& text) const;

    std::filesystem::path m_Data_Dir;
    std::unique_ptr<engine::Runtime> m_Runtime;
    std::vector<std::string> m_Log;
};

}  // namespace stage_test
