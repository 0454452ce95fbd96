#pragma once
// Keeps the window's frames at the engine's target frame rate when the display's vertical sync
// does not already (no vsync, a faster display, or a target below the display's rate).
//
// A frame that ends within its period waits only for the rest of it; a frame that ends late
// starts the next one at once and the spacing starts again from there, so that a late frame
// never also waits a whole period (an 18 ms frame stays 18 ms, not 34).
#include <chrono>

namespace render {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Seconds since the previous call (0 for the first), the real time the frame advances by.
    // Call it when a frame begins.
    float frame_time(Clock::time_point now);

    // When the next frame may start at `fps` frames per second, for a frame that ends `now`
    // (now, for 0 or less, or when the frame ran past its period).
    Clock::time_point next_start(Clock::time_point now, int fps);

private:
    Clock::time_point last_frame_{};  // when the current frame began
    Clock::time_point planned_{};     // when the current frame was due to begin
    bool started_ = false;
    bool paced_ = false;
};

}  // namespace render
