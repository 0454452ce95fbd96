// Frame pacing: even spacing at the target rate, a late frame followed at once (never slept
// into the next period), no rush to catch up after a stall, no waiting without a target, and
// the real time each frame advances by.
#include <gtest/gtest.h>

#include <vector>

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

// A frame that ends after its period is over starts the next at once, however late it is,
// and the spacing starts again from there.
TEST(render_FramePacer, ALateFrameStartsTheNextAtOnceAndTheGridAgain) {
    struct Case {
        const char* what;
        std::chrono::milliseconds frame;  // how long the late frame took
    };
    for (const Case& c : {Case{"just past the period", 21ms}, Case{"a little late", 24ms},
                          Case{"almost two periods", 39ms}, Case{"a stall", 220ms}}) {
        SCOPED_TRACE(c.what);
        render::FramePacer pacer;
        const Clock::time_point t0{1s};
        const auto start = pacer.next_start(t0, 50);  // this frame is due at t0 + 20 ms
        const Clock::time_point late = start + c.frame;
        EXPECT_EQ(pacer.next_start(late, 50), late) << "no sleep after a late frame";
        // The frame after it is on time again: it waits only for the rest of its period.
        EXPECT_EQ(pacer.next_start(late + 5ms, 50), late + 20ms);
        EXPECT_EQ(pacer.next_start(late + 20ms + 19ms, 50), late + 40ms);
    }
}

// Measured the way the window loop runs it: the frame begins (frame_time), works, then waits.
// At 60 frames a second an 18 ms frame followed by quick ones gives 18 ms, then 16.7 ms frames.
TEST(render_FramePacer, AnOverrunCostsOnlyItsOwnOverrun) {
    render::FramePacer pacer;
    Clock::time_point now{1s};
    pacer.frame_time(now);
    std::vector<double> frames_ms;
    for (const auto work : {5ms, 18ms, 5ms, 5ms}) {
        const Clock::time_point next = pacer.next_start(now + work, 60);
        frames_ms.push_back(std::chrono::duration<double, std::milli>(next - now).count());
        now = next;
        pacer.frame_time(now);
    }
    ASSERT_EQ(frames_ms.size(), 4u);
    EXPECT_NEAR(frames_ms[0], 1000.0 / 60, 1e-3);
    EXPECT_NEAR(frames_ms[1], 18.0, 1e-3);
    EXPECT_NEAR(frames_ms[2], 1000.0 / 60, 1e-3);
    EXPECT_NEAR(frames_ms[3], 1000.0 / 60, 1e-3);
}

// The first paced frame's period counts from when it began, not from when it ended.
TEST(render_FramePacer, TheFirstPeriodRunsFromTheFramesStart) {
    render::FramePacer pacer;
    const Clock::time_point t0{1s};
    pacer.frame_time(t0);
    EXPECT_EQ(pacer.next_start(t0 + 4ms, 50), t0 + 20ms);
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
