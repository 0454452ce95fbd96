#include "stage_fixture.h"

#include <cstdlib>
#include <regex>

#include "core/game_mgr.h"
#include "engine/log.h"
#include "scenes/scenes.h"
#include "scenes/stage_beach.h"

namespace stage_test {

bool Is_Missing_Line(const std::string& line) {
    static const std::regex pattern(R"(^===>> (\[[^\]]+\] )?missing: )");
    return std::regex_search(line, pattern);
}

void Stage_Test::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dash-stage-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_Data_Dir = pattern;
    engine::log::set_quiet(true);
    engine::log::set_capture(&m_Log);
    // Shared flags outlive runtimes; every test starts from their initial values.
    Game_MGR::MODE = GAME_MODE::NORMAL;
    Game_MGR::CHK_INPUT = true;
    Game_MGR::TRUCK_ALARM = 0;
    Game_MGR::SUPER_RUSH_DELAY = 0.0f;
    Game_MGR::QUALITY_HIGH = 1;
    Game_MGR::QUALITY_HIGH_OLD = 1;
    Game_MGR::RACE_REWARD_GOLD = 0;
}

void Stage_Test::TearDown() {
    m_Runtime.reset();
    engine::log::set_capture(nullptr);
    std::filesystem::remove_all(m_Data_Dir);
}

engine::Runtime& Stage_Test::Load_Stage(std::uint64_t seed, const std::function<void(Game_MGR&)>& prepare) {
    m_Runtime.reset();
    engine::RuntimeOptions options;
    options.data_dir = m_Data_Dir;
    options.seed = seed;
    options.asset_roots = {DASH_TEST_GENERATED_ASSETS_DIR, DASH_TEST_ASSETS_DIR};
    m_Runtime = std::make_unique<engine::Runtime>(options);
    scenes::register_all(*m_Runtime);
    EXPECT_TRUE(m_Runtime->load_scene_now(scenes::kFirstScene));
    m_Runtime->tick(1.0f / 60.0f);
    EXPECT_NE(Game_MGR::Instance, nullptr);
    if (prepare && Game_MGR::Instance) prepare(*Game_MGR::Instance);
    EXPECT_TRUE(m_Runtime->load_scene_now(scenes::kStageBeach));
    return *m_Runtime;
}

void Stage_Test::Run(float seconds) {
    for (int frame = 0, frames = static_cast<int>(seconds * 60.0f + 0.5f); frame < frames; ++frame)
        m_Runtime->tick(1.0f / 60.0f);
}

std::string Stage_Test::Missing_Report() const {
    std::string report;
    for (const std::string& line : m_Log)
        if (Is_Missing_Line(line)) report += "  " + line + "\n";
    return report;
}

bool Stage_Test::Logged(const std::string& text) const {
    for (const std::string& line : m_Log)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace stage_test
