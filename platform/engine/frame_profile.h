#pragma once
// Where a frame's time goes, phase by phase. The runtime fills a profile only while it is given
// one (Runtime::set_frame_profile); without one a frame reads no clock at all.
#include <array>
#include <chrono>
#include <cstddef>

namespace engine {

enum class FramePhase : std::size_t {
    Input,           // subsystems' frame start: pointer routing, answers of the web
    Starts,          // start callbacks of components made or enabled since the last pass
    PhysicsStep,     // components' physics steps
    PhysicsWorld,    // subsystems' physics step: bodies move, contacts are delivered
    Frame,           // frame callbacks
    Routines,        // routines whose wait is over
    ScheduledCalls,  // scheduled calls that are due
    LateFrame,       // late-frame callbacks
    FrameEnd,        // subsystems' frame end: animation and its events, sound
    Cleanup,         // destroyed objects and components go
    Count
};

struct FrameProfile {
    static constexpr std::size_t kPhases = static_cast<std::size_t>(FramePhase::Count);
    static constexpr std::array<const char*, kPhases> kNames = {
        "input",    "starts",          "physics_step", "physics_world", "frame",
        "routines", "scheduled_calls", "late_frame",   "frame_end",     "cleanup"};

    std::array<std::chrono::nanoseconds, kPhases> spent{};
    long frames = 0;

    std::chrono::nanoseconds& operator[](FramePhase phase) { return spent[static_cast<std::size_t>(phase)]; }
};

// Adds the time from its making to its end to one phase of a profile; nothing without a profile.
class PhaseTimer {
public:
    PhaseTimer(FrameProfile* profile, FramePhase phase) : profile_(profile), phase_(phase) {
        if (profile_) start_ = Clock::now();
    }
    ~PhaseTimer() {
        if (profile_) (*profile_)[phase_] += Clock::now() - start_;
    }
    PhaseTimer(const PhaseTimer&) = delete;
    PhaseTimer& operator=(const PhaseTimer&) = delete;

private:
    using Clock = std::chrono::steady_clock;
    FrameProfile* profile_;
    FramePhase phase_;
    Clock::time_point start_;
};

}  // namespace engine
