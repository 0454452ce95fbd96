/*
 * Sets up a real game without a window on a throwaway data folder, brings it to the beach stage
 * and steps it in fixed frames under an autoplayer.
 */
#include "headless_race.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/game_mgr.h"
#include "engine/log.h"
#include "scenes/scenes.h"
#include "scenes/stage_beach.h"

namespace race_bench {

Headless_Race::Headless_Race(std::uint64_t seed) {
    // mkdtemp replaces the six X characters in place, so the string holds the real folder name
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "dash-race-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary data folder");
    m_Data_Dir = pattern;
    engine::log::set_quiet(true);

    engine::RuntimeOptions options;
    options.data_dir = m_Data_Dir;
    options.seed = seed;
    options.asset_roots = {DASH_GENERATED_ASSETS_DIR, DASH_ASSETS_DIR};
    m_Runtime = std::make_unique<engine::Runtime>(options);
    scenes::register_all(*m_Runtime);
    // The race's end would load the lobby: the stage stays, so every frame measured is a race's.
    m_Runtime->set_scene_load_hook([](const std::string& scene) { return scene != "Scene_Main"; });
    if (!m_Runtime->load_scene_now(scenes::kFirstScene)) throw std::runtime_error("no first scene");
    m_Runtime->tick(kFrameTime);  // the managers start
    if (!m_Runtime->load_scene_now(scenes::kStageBeach)) throw std::runtime_error("no beach stage");
    m_Player = app::make_autoplayer(*m_Runtime, seed);
}

Headless_Race::~Headless_Race() {
    // Torn down in reverse order of creation: the player was made from the runtime, and the
    // runtime uses the folder removed last.
    m_Player.reset();
    m_Runtime.reset();
    // The error_code overload reports a failed removal without throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_Data_Dir, ignored);
}

void Headless_Race::play(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 2 s gives 120 even if the division lands just below
    // it.
    for (int frame = 0, frames = static_cast<int>(seconds / kFrameTime + 0.5f); frame < frames; ++frame) {
        press();
        tick();
    }
}

bool Headless_Race::racing() const { return Game_MGR::Instance && Game_MGR::Instance->m_State == RACE_PHASE::RACING; }

}  // namespace race_bench
