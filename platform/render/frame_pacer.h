#pragma once
// Keeps the window's frames at the engine's target frame rate when the display's vertical sync
// does not already (no vsync, a faster display, or a target below the display's rate).
#include <chrono>

namespace render {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Seconds since the previous call (0 for the first), the real time the frame advances by.
    float frame_time(Clock::time_point now);

    // When the next frame may start at `fps` frames per second (now, for 0 or less). Frames
    // are spaced evenly; one that ran a whole frame late restarts the spacing instead of
    // rushing the following frames to catch up.
    Clock::time_point next_start(Clock::time_point now, int fps);

private:
    Clock::time_point last_frame_{};
    Clock::time_point next_{};
    bool started_ = false;
    bool paced_ = false;
};

}  // namespace render
