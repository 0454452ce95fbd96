// The quality governor: lower cost step by step while frames overrun, back up when there is
// room, a level that failed again soon after being raised waits longer, the player's low
// quality holds the cheapest level, stalls tell nothing.
#include <gtest/gtest.h>

#include "render/quality_governor.h"

namespace {

constexpr double kBudget = 1000.0 / 60.0;

void frames(render::QualityGovernor& governor, int count, double busy_ms) {
    for (int i = 0; i < count; ++i) governor.add_frame(busy_ms, kBudget);
}

TEST(render_QualityGovernor, LevelsGoFromMultisampledToHalfResolution) {
    struct Case {
        int level;
        int samples;
        float scale;
    };
    for (const Case& c : {Case{0, 4, 1.0f}, Case{1, 0, 1.0f}, Case{2, 0, 0.75f}, Case{3, 0, 0.5f}, Case{9, 0, 0.5f},
                          Case{-1, 4, 1.0f}}) {
        SCOPED_TRACE(c.level);
        const render::RenderQuality q = render::QualityGovernor::quality_of(c.level);
        EXPECT_EQ(q.samples, c.samples);
        EXPECT_FLOAT_EQ(q.scale, c.scale);
    }
}

TEST(render_QualityGovernor, StepsDownOneLevelPerHalfSecondOfOverrunsAndStopsAtTheCheapest) {
    render::QualityGovernor governor(0);
    frames(governor, 29, 30.0);
    EXPECT_EQ(governor.level(), 0) << "not before half a second of frames";
    frames(governor, 1, 30.0);
    EXPECT_EQ(governor.level(), 1);
    frames(governor, 29, 30.0);
    EXPECT_EQ(governor.level(), 1) << "the frames at the old level do not count at the new one";
    frames(governor, 1, 30.0);
    EXPECT_EQ(governor.level(), 2);
    frames(governor, 300, 30.0);
    EXPECT_EQ(governor.level(), render::QualityGovernor::kCheapest);
}

TEST(render_QualityGovernor, StartsWithoutMultisamplingAndEarnsIt) {
    render::QualityGovernor governor;
    EXPECT_EQ(governor.level(), 1);
    frames(governor, 180, 6.0);
    EXPECT_EQ(governor.level(), 0);
}

TEST(render_QualityGovernor, AFewSlowFramesAmongQuickOnesChangeNothing) {
    render::QualityGovernor governor(0);
    for (int i = 0; i < 600; ++i) governor.add_frame(i % 3 == 0 ? 40.0 : 12.0, kBudget);
    EXPECT_EQ(governor.level(), 0);
    // Stalls (a scene loading) are skipped however many there are.
    frames(governor, 100, 400.0);
    EXPECT_EQ(governor.level(), 0);
}

TEST(render_QualityGovernor, StepsBackUpWithRoomAndRetriesAFailedLevelLaterEachTime) {
    render::QualityGovernor governor(2);
    frames(governor, 179, 5.0);
    EXPECT_EQ(governor.level(), 2);
    frames(governor, 1, 5.0);
    EXPECT_EQ(governor.level(), 1) << "three seconds well under the budget";

    // Level 1 overruns soon after being raised to: back down, and level 1 waits before a retry.
    frames(governor, 30, 20.0);
    EXPECT_EQ(governor.level(), 2);
    frames(governor, 600, 5.0);
    EXPECT_EQ(governor.level(), 2) << "the first wait after a failed raise is doubled to 20 s";
    frames(governor, 720, 5.0);
    EXPECT_EQ(governor.level(), 1);
    // Frames that use most of the budget are no room: it stays.
    frames(governor, 1200, 14.0);
    EXPECT_EQ(governor.level(), 1);
}

TEST(render_QualityGovernor, LowQualityHoldsTheCheapestLevelUntilLifted) {
    render::QualityGovernor governor;
    governor.set_cheapest_only(true);
    EXPECT_EQ(governor.level(), render::QualityGovernor::kCheapest);
    frames(governor, 1000, 2.0);
    EXPECT_EQ(governor.level(), render::QualityGovernor::kCheapest);
    governor.set_cheapest_only(false);
    frames(governor, 180, 2.0);
    EXPECT_EQ(governor.level(), render::QualityGovernor::kCheapest - 1) << "then it chooses again from there";
}

}  // namespace
