#pragma once
// The real game, headless, in this process: a runtime with the game's asset folders on a
// temporary data folder, every scene registered, the first scene's managers started, then the
// beach stage, played by the built-in autoplayer with fixed 1/60 s frames.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/autoplay.h"
#include "engine/runtime.h"

namespace race_bench {

class Headless_Race {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    explicit Headless_Race(std::uint64_t seed);
    ~Headless_Race();
    Headless_Race(const Headless_Race&) = delete;
    Headless_Race& operator=(const Headless_Race&) = delete;

    engine::Runtime& runtime() { return *m_Runtime; }
    // The autoplayer pushes this frame's input; call before every tick.
    void press() { m_Player->before_frame(); }
    void tick() { m_Runtime->tick(kFrameTime); }
    // Frames (input, then tick) for this many seconds of game time.
    void play(float seconds);
    // The player is racing: past the countdown, not paused, no result yet.
    bool racing() const;

private:
    std::filesystem::path m_Data_Dir;
    std::unique_ptr<engine::Runtime> m_Runtime;
    std::unique_ptr<app::Autoplayer> m_Player;
};

}  // namespace race_bench
