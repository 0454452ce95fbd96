// The lobby in steady state and the way into it.
//
//   BM_LobbyIdleSimulation   the CPU time of runtime.tick(1/60) in the garage with nobody
//                            touching anything, and heap allocations per frame.
//   BM_LobbyIdleFrame720p    the same frame plus its render submission (3D showroom, canvas,
//                            particles) in a 1280×720 window; draw calls per frame. Real time
//                            around tick and submission only: the GPU's work (a software
//                            rasteriser under Xvfb) is waited for outside the measurement.
//   BM_RaceToLobbySwitch     the CPU time of leaving a running race for the lobby: the scene
//                            switch (the race's objects go, the lobby's are built) and the
//                            lobby's first frame, in which its components start.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/options.h"
#include "app/window_front_end.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "render/front_end.h"
#include "render/renderer.h"
#include "scenes/lobby_scene.h"
#include "scenes/scenes.h"
#include "scenes/stage_beach.h"
#include "tests/support/heap_counter.h"
#include "ui/automation.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using test_support::heap_allocations;

// The game on a temporary data folder, its managers started, in the lobby's garage.
class Lobby_Run {
public:
    Lobby_Run() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dash-lobby-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary data folder");
        m_Data_Dir = pattern;
        engine::log::set_quiet(true);
        engine::RuntimeOptions options;
        options.data_dir = m_Data_Dir;
        options.seed = 7;
        options.asset_roots = {DASH_GENERATED_ASSETS_DIR, DASH_ASSETS_DIR};
        m_Runtime = std::make_unique<engine::Runtime>(options);
        scenes::register_all(*m_Runtime);
        m_Runtime->load_scene_now(scenes::kFirstScene);
        m_Runtime->tick(kFrame);
    }
    ~Lobby_Run() {
        m_Runtime.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_Data_Dir, ignored);
    }
    engine::Runtime& runtime() { return *m_Runtime; }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) m_Runtime->tick(kFrame);
    }
    // The lobby's garage, the camera at rest.
    void enter_garage() {
        m_Runtime->load_scene_now(scenes::kSceneMain);
        tick(3);
        ui::click(*m_Runtime, "Canvas/UI_Main/Panel_Menu/Btn_Start");
        tick(240);
    }

private:
    std::filesystem::path m_Data_Dir;
    std::unique_ptr<engine::Runtime> m_Runtime;
};

void BM_LobbyIdleSimulation(benchmark::State& state) {
    Lobby_Run run;
    run.enter_garage();
    const std::uint64_t before = heap_allocations();
    for (auto _ : state) run.tick();
    state.counters["allocs/frame"] =
        static_cast<double>(heap_allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LobbyIdleSimulation)->Unit(benchmark::kMicrosecond)->Iterations(1800);

void BM_LobbyIdleFrame720p(benchmark::State& state) {
    Lobby_Run run;
    std::string error;
    std::unique_ptr<render::FrontEnd> window = app::open_front_end(run.runtime(), app::Options{}, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    run.enter_garage();
    render::Renderer& renderer = window->renderer();
    const engine::Application& app = run.runtime().application();
    for (int warm = 0; warm < 30; ++warm) {
        run.tick();
        renderer.draw(run.runtime(), app.screen_width, app.screen_height);
        window->window().swap();
    }
    const std::uint64_t before = heap_allocations();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run.tick();
        renderer.draw(run.runtime(), app.screen_width, app.screen_height);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        glFinish();
        window->window().swap();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(heap_allocations() - before) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = renderer.stats().draw_calls;
    state.counters["width"] = app.screen_width;
    state.counters["height"] = app.screen_height;
}
BENCHMARK(BM_LobbyIdleFrame720p)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_RaceToLobbySwitch(benchmark::State& state) {
    Lobby_Run run;
    for (auto _ : state) {
        state.PauseTiming();
        run.runtime().load_scene_now(scenes::kStageBeach);
        run.tick(120);
        state.ResumeTiming();
        run.runtime().load_scene_now(scenes::kSceneMain);
        run.tick();
    }
}
BENCHMARK(BM_RaceToLobbySwitch)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
