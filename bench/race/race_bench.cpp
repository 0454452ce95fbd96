// One frame of a real race in steady state: the beach stage built by the game's own scene
// content, played by the autoplayer, measured after ~15 s of warm-up (the countdown is over,
// the traffic pool and the road blocks are all made, the car is at speed).
//
//   BM_RaceSimulation  the CPU time of runtime.tick(1/60): physics, components, routines, UI
//                      routing, animation, sound; and heap allocations per frame.
//   BM_RaceTimeDemo    the same frames, each given the same game time, with the time per
//                      phase of the frame from the runtime's frame profile.
//
// The autoplayer's input goes in with the clock stopped: it stands for the player's fingers.
// Iterations are fixed so that every frame measured lies inside the race.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/frame_profile.h"
#include "headless_race.h"
#include "tests/support/heap_counter.h"

namespace race_bench {
namespace {

constexpr std::uint64_t kSeed = 7;
constexpr float kWarmUpSeconds = 15.0f;
constexpr int kFrames = 1800;  // 30 s of race

struct Frame_Tally {
    std::uint64_t allocations = 0;
    std::uint64_t player_allocations = 0;
    long racing_frames = 0;
};

// One frame: the autoplayer's input untimed, then the timed tick with its allocations counted.
void Measured_Frame(benchmark::State& state, Headless_Race& race, Frame_Tally& tally) {
    state.PauseTiming();
    const std::uint64_t before_input = test_support::heap_allocations();
    race.press();
    tally.player_allocations += test_support::heap_allocations() - before_input;
    state.ResumeTiming();
    const std::uint64_t before_tick = test_support::heap_allocations();
    race.tick();
    tally.allocations += test_support::heap_allocations() - before_tick;
    tally.racing_frames += race.racing();
}

void Report(benchmark::State& state, const Frame_Tally& tally) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(tally.allocations) / frames;
    state.counters["autoplay_allocs/frame"] = static_cast<double>(tally.player_allocations) / frames;
    state.counters["racing"] = static_cast<double>(tally.racing_frames) / frames;  // 1: every frame mid-race
}

void BM_RaceSimulation(benchmark::State& state) {
    Headless_Race race(kSeed);
    race.play(kWarmUpSeconds);
    Frame_Tally tally;
    for (auto _ : state) Measured_Frame(state, race, tally);
    Report(state, tally);
}
BENCHMARK(BM_RaceSimulation)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

void BM_RaceTimeDemo(benchmark::State& state) {
    Headless_Race race(kSeed);
    race.play(kWarmUpSeconds);
    engine::FrameProfile profile;
    race.runtime().set_frame_profile(&profile);
    Frame_Tally tally;
    for (auto _ : state) Measured_Frame(state, race, tally);
    race.runtime().set_frame_profile(nullptr);
    Report(state, tally);
    // Microseconds per frame in each phase.
    for (std::size_t phase = 0; phase < engine::FrameProfile::kPhases; ++phase)
        state.counters[std::string("us_") + engine::FrameProfile::kNames[phase]] =
            std::chrono::duration<double, std::micro>(profile.spent[phase]).count() /
            static_cast<double>(profile.frames);
}
BENCHMARK(BM_RaceTimeDemo)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

}  // namespace
}  // namespace race_bench

BENCHMARK_MAIN();
