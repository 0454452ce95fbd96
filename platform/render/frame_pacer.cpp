#include "render/frame_pacer.h"

namespace render {

float FramePacer::frame_time(Clock::time_point now) {
    const float seconds = started_ ? std::chrono::duration<float>(now - last_frame_).count() : 0.0f;
    started_ = true;
    last_frame_ = now;
    return seconds;
}

FramePacer::Clock::time_point FramePacer::next_start(Clock::time_point now, int fps) {
    if (fps <= 0) {
        paced_ = false;
        return now;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    // The period runs from when the frame was due, not from when the wake-up came, so that
    // small oversleeps do not add up into a lower rate.
    if (!paced_) planned_ = started_ ? last_frame_ : now;
    paced_ = true;
    const Clock::time_point due = planned_ + period;
    planned_ = now >= due ? now : due;
    return planned_;
}

}  // namespace render
