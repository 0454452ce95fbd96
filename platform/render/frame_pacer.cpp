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
    if (!paced_ || now - next_ > period) next_ = now;
    paced_ = true;
    next_ += period;
    return next_;
}

}  // namespace render
