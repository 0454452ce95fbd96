// Runs, measured:
//   Replay          one replay of a recorded daily-road race; counters give the race's length,
//                   the replay's speed over real time and its cost scaled to a 3-minute race
//   Run_File        the run file's size, and scaled to a 3-minute race
//   Stage_Frame     one frame of the daily road with and without the ghost beside the player
//                   (the difference is the ghost's cost per frame)
//   Verify          the game service's check of an uploaded run (signature, replay, board)
// The race is played once by the real game (dashorbit --headless --autoplay --daily) into a
// temporary folder when the benchmark starts.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "race/run.h"
#include "race/run_store.h"
#include "race/run_tape.h"
#include "replay/run_replay.h"
#include "scenes/scenes.h"
#include "server/daily_verifier.h"
#include "server/sqlite_daily_board.h"

namespace {

namespace fs = std::filesystem;

constexpr double kThreeMinutesOfFrames = 3 * 60 * 60;

struct Recorded {
    fs::path folder;
    Run run;
    std::string bytes;
};

const Recorded& Recorded_Race() {
    static const Recorded recorded = [] {
        engine::log::set_quiet(true);
        Recorded r;
        std::string pattern = (fs::temp_directory_path() / "dash-runs-bench-XXXXXX").string();
        r.folder = ::mkdtemp(pattern.data());
        const std::string command = std::string(DASH_BINARY_DIR) +
                                    "/dashorbit --headless --autoplay --daily --races 1 --seed 3 --max-seconds 900 "
                                    "--data-dir '" +
                                    (r.folder / "game").string() + "' > /dev/null 2>&1";
        if (std::system(command.c_str()) != 0) std::abort();
        std::ifstream in(r.folder / "game" / "runs" / Run_Store::LAST, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        r.bytes = text.str();
        std::string reason;
        r.run = Decode_Run(r.bytes, reason).value();
        return r;
    }();
    return recorded;
}

double Scale_To_Three_Minutes(const Run& run) { return kThreeMinutesOfFrames / std::max(1u, run.End.Frames); }

void Replay(benchmark::State& state) {
    const Recorded& recorded = Recorded_Race();
    for (auto _ : state) benchmark::DoNotOptimize(Replay_Run(recorded.run));
    const double race_seconds = recorded.run.End.Frames / 60.0;
    state.counters["race_s"] = race_seconds;
    state.counters["times_real_time"] =
        benchmark::Counter(race_seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["replays_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(Replay)->Unit(benchmark::kMillisecond)->UseRealTime();

void Run_File(benchmark::State& state) {
    const Recorded& recorded = Recorded_Race();
    for (auto _ : state) benchmark::DoNotOptimize(Encode_Run(recorded.run));
    state.counters["bytes"] = static_cast<double>(recorded.bytes.size());
    state.counters["bytes_per_3_min"] =
        static_cast<double>(recorded.bytes.size()) * Scale_To_Three_Minutes(recorded.run);
    state.counters["race_s"] = recorded.run.End.Frames / 60.0;
}
BENCHMARK(Run_File);

// The daily road's stage, standing at the start line, with the recorded race as a ghost (1) or
// without one (0).
void Stage_Frame(benchmark::State& state) {
    const Recorded& recorded = Recorded_Race();
    const bool ghost = state.range(0) == 1;
    const fs::path folder = recorded.folder / (ghost ? "with-ghost" : "without");
    fs::create_directories(folder / Run_Store::FOLDER);
    if (ghost)
        fs::copy_file(recorded.folder / "game" / "runs" / Run_Store::Daily_Name(recorded.run.Start.Daily_Date),
                      folder / Run_Store::FOLDER / Run_Store::Daily_Name(recorded.run.Start.Daily_Date),
                      fs::copy_options::overwrite_existing);
    engine::RuntimeOptions options;
    options.data_dir = folder;
    options.asset_roots = Built_Asset_Roots();
    engine::Runtime runtime(options);
    scenes::register_all(runtime);
    Game_MGR::Reset_Shared_Flags();
    runtime.load_scene_now(scenes::kFirstScene);
    runtime.tick(1.0f / 60.0f);
    runtime.service<Run_Tape>().Plan_Daily(true);
    runtime.load_scene_now(recorded.run.Start.Stage);
    for (auto _ : state) runtime.tick(1.0f / 60.0f);
    state.SetLabel(ghost ? "with the ghost" : "without a ghost");
}
BENCHMARK(Stage_Frame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void Verify(benchmark::State& state) {
    const Recorded& recorded = Recorded_Race();
    const fs::path folder = recorded.folder / "service";
    fs::create_directories(folder);
    server::SqliteDailyBoard board(folder / "daily.sqlite3");
    const int date = recorded.run.Start.Daily_Date;
    server::DailyVerifier verifier(board, "bench-signing-key", [date] { return date; });
    int player = 0;
    for (auto _ : state) {
        const std::string uid = "player-" + std::to_string(player++);
        const std::string signature = server::daily_run_signature(uid, recorded.bytes, "bench-signing-key");
        benchmark::DoNotOptimize(verifier.verify(uid, recorded.bytes, signature));
    }
    state.counters["runs_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(Verify)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
