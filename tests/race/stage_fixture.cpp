/*
 * Brings up the beach stage in two steps, the first scene and then the stage, so that a caller can
 * change the game manager in between, and picks the missing-name reports out of the captured log.
 */
#include "stage_fixture.h"

#include <regex>

#include "core/game_mgr.h"
#include "scenes/scenes.h"
#include "scenes/stage_beach.h"

namespace stage_test {

bool Is_Missing_Line(const std::string& line) {
    static const std::regex pattern(R"(^===>> (\[[^\]]+\] )?missing: )");
    return std::regex_search(line, pattern);
}

engine::Runtime& Stage_Test::Load_Stage(std::uint64_t seed, const std::function<void(Game_MGR&)>& prepare) {
    Start_Runtime(seed);
    scenes::register_all(runtime());
    EXPECT_TRUE(runtime().load_scene_now(scenes::kFirstScene));
    Tick();
    EXPECT_NE(Game_MGR::Instance, nullptr);
    // The expectation above does not end the test on failure, so this null check keeps the
    // dereference valid.
    if (prepare && Game_MGR::Instance) prepare(*Game_MGR::Instance);
    EXPECT_TRUE(runtime().load_scene_now(scenes::kStageBeach));
    return runtime();
}

std::string Stage_Test::Missing_Report() const {
    std::string report;
    for (const std::string& line : m_Log)
        if (Is_Missing_Line(line)) report += "  " + line + "\n";
    return report;
}

}  // namespace stage_test
