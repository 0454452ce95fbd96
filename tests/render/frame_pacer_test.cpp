// Frame pacing: even spacing at the target rate, no rush to catch up after a stall, no waiting
// without a target, and the real time each frame advances by.
#include <gtest/gtest.h>

#include "render/frame_pacer.h"

namespace {

using namespace std::chrono_literals;
using Clock = render::FramePacer::Clock;

TEST(render_FramePacer, SpacesFramesEvenlyWhateverEachFrameTook) {
    render::FramePacer pacer;
    const Clock::time_point t0{1s};
    const auto first = pacer.next_start(t0, 50);
    EXPECT_EQ(first, t0 + 20ms);
    // Frames that end early or late within the period keep the 20 ms grid.
    EXPECT_EQ(pacer.next_start(first + 3ms, 50), t0 + 40ms);
    EXPECT_EQ(pacer.next_start(t0 + 52ms, 50), t0 + 60ms);
}

TEST(render_FramePacer, AFrameLateByMoreThanAPeriodStartsTheGridAgain) {
    render::FramePacer pacer;
    const Clock::time_point t0{1s};
    pacer.next_start(t0, 50);
    const Clock::time_point stalled = t0 + 20ms + 200ms;
    EXPECT_EQ(pacer.next_start(stalled, 50), stalled + 20ms);
    EXPECT_EQ(pacer.next_start(stalled + 25ms, 50), stalled + 40ms);
}

TEST(render_FramePacer, NoTargetMeansNoWait) {
    render::FramePacer pacer;
    const Clock::time_point t0{1s};
    EXPECT_EQ(pacer.next_start(t0, 0), t0);
    EXPECT_EQ(pacer.next_start(t0, -1), t0);
    // Pacing picks up afresh once a target is set.
    EXPECT_EQ(pacer.next_start(t0 + 1s, 100), t0 + 1s + 10ms);
}

TEST(render_FramePacer, FrameTimeIsTheRealTimeBetweenFrames) {
    render::FramePacer pacer;
    const Clock::time_point t0{1s};
    EXPECT_EQ(pacer.frame_time(t0), 0.0f);
    EXPECT_NEAR(pacer.frame_time(t0 + 16ms), 0.016f, 1e-6f);
    EXPECT_NEAR(pacer.frame_time(t0 + 116ms), 0.1f, 1e-6f);
}

}  // namespace
