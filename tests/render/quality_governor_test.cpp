// The quality governor, against simulated machines whose frame time depends on the level: a
// cheaper level is kept only when it makes frames quicker, a dearer one only when they still
// fit, failed trials wait longer each time, software GL never multisamples, a display paced by
// vertical sync only steps down, low quality holds the cheapest level, stalls tell nothing.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "render/quality_governor.h"

namespace {

using render::GlKind;
using render::QualityDecision;
using render::QualityGovernor;

constexpr double kBudget = 1000.0 / 60.0;

// A machine: the busy time of a frame at each level. Returns how often the level changed.
int run(QualityGovernor& governor, int count, std::array<double, QualityGovernor::kLevels> cost,
        bool may_climb = true) {
    int changes = 0;
    for (int i = 0; i < count; ++i) {
        const int before = governor.level();
        governor.add_frame(cost[static_cast<std::size_t>(before)], kBudget, may_climb);
        if (governor.level() != before) ++changes;
    }
    return changes;
}

int run(QualityGovernor& governor, int count, double busy_ms) {
    return run(governor, count, {busy_ms, busy_ms, busy_ms, busy_ms});
}

TEST(render_QualityGovernor, LevelsGoFromMultisampledToHalfResolution) {
    struct Case {
        int level;
        int samples;
        float scale;
        const char* name;
    };
    for (const Case& c : {Case{0, 4, 1.0f, "3D 100% 4x"}, Case{1, 0, 1.0f, "3D 100%"}, Case{2, 0, 0.75f, "3D 75%"},
                          Case{3, 0, 0.5f, "3D 50%"}, Case{9, 0, 0.5f, "3D 50%"}, Case{-1, 4, 1.0f, "3D 100% 4x"}}) {
        SCOPED_TRACE(c.level);
        const render::RenderQuality q = QualityGovernor::quality_of(c.level);
        EXPECT_EQ(q.samples, c.samples);
        EXPECT_FLOAT_EQ(q.scale, c.scale);
        EXPECT_EQ(QualityGovernor::name_of(c.level), c.name);
    }
}

TEST(render_QualityGovernor, TellsSoftwareGlFromHardware) {
    struct Case {
        const char* renderer;
        GlKind kind;
    };
    for (const Case& c :
         {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", GlKind::Software}, Case{"softpipe", GlKind::Software},
          Case{"Google SwiftShader", GlKind::Software},
          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", GlKind::Hardware},
          Case{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", GlKind::Hardware}, Case{"", GlKind::Hardware}}) {
        SCOPED_TRACE(c.renderer);
        EXPECT_EQ(render::gl_kind_of(c.renderer), c.kind);
    }
}

TEST(render_QualityGovernor, KeepsACheaperLevelOnlyWhenItMakesFramesQuicker) {
    // A GPU bound by its pixels: a smaller picture helps.
    QualityGovernor fill_bound(GlKind::Hardware);
    run(fill_bound, 30, {40.0, 30.0, 20.0, 12.0});
    EXPECT_EQ(fill_bound.level(), 2) << "half a second of overruns starts a trial";
    EXPECT_EQ(fill_bound.decision().kind, QualityDecision::Kind::Trying);
    run(fill_bound, 40, {40.0, 30.0, 20.0, 12.0});
    EXPECT_EQ(fill_bound.decision().kind, QualityDecision::Kind::Kept);
    EXPECT_EQ(fill_bound.describe_decision(), "kept 3D 75%: 30.0 -> 20.0 ms");
    run(fill_bound, 200, {40.0, 30.0, 20.0, 12.0});
    EXPECT_EQ(fill_bound.level(), 3) << "still late at 75 %: half resolution, which fits";

    // A software rasteriser under load: the picture's size saves next to nothing.
    QualityGovernor software(GlKind::Software);
    run(software, 70, {17.5, 17.5, 17.3, 17.2});
    EXPECT_EQ(software.level(), 1) << "75 % was tried and given back";
    EXPECT_EQ(software.decision().kind, QualityDecision::Kind::Undone);
    EXPECT_EQ(software.describe_decision(), "3D 75% gave 17.3 ms (was 17.5): back");
    const int changes = run(software, 60 * 60, {17.5, 17.5, 17.3, 17.2});
    EXPECT_EQ(software.level(), 1);
    // Retried after 10 s, then 20 s, 40 s: a minute holds only a few short trials.
    EXPECT_LE(changes, 6);
}

TEST(render_QualityGovernor, ClimbsBackWhenThereIsRoomAndKeepsOnlyWhatFits) {
    QualityGovernor governor(GlKind::Hardware, 3);
    run(governor, 600, {8.0, 6.0, 5.0, 4.0});
    EXPECT_EQ(governor.level(), 0) << "every step up fits in the budget";

    // Multisampling that does not fit is tried, given back, and retried later each time.
    QualityGovernor tight(GlKind::Hardware);
    run(tight, 140, {19.0, 9.0, 7.0, 6.0});
    EXPECT_EQ(tight.level(), 1);
    EXPECT_EQ(tight.decision().kind, QualityDecision::Kind::Undone);
    EXPECT_EQ(tight.decision().to, 0);
    const int changes = run(tight, 60 * 60, {19.0, 9.0, 7.0, 6.0});
    EXPECT_EQ(tight.level(), 1);
    EXPECT_LE(changes, 8);
}

TEST(render_QualityGovernor, SoftwareGlNeverMultisamples) {
    QualityGovernor governor(GlKind::Software, 0);
    EXPECT_EQ(governor.level(), 1) << "not even when asked to start there";
    EXPECT_EQ(governor.dearest(), 1);
    run(governor, 3000, 3.0);
    EXPECT_EQ(governor.level(), 1);
}

TEST(render_QualityGovernor, AVsyncPacedDisplayOnlyStepsDown) {
    QualityGovernor governor(GlKind::Hardware, 2);
    run(governor, 1000, {4.0, 4.0, 4.0, 4.0}, false);
    EXPECT_EQ(governor.level(), 2);
    run(governor, 70, {30.0, 30.0, 30.0, 12.0}, false);
    EXPECT_EQ(governor.level(), 3);
}

TEST(render_QualityGovernor, AFewSlowFramesAndStallsChangeNothing) {
    QualityGovernor governor(GlKind::Hardware, 1);
    for (int i = 0; i < 600; ++i) governor.add_frame(i % 3 == 0 ? 40.0 : 12.0, kBudget);
    EXPECT_EQ(governor.level(), 1);
    // Stalls (a scene loading) are skipped however many there are.
    run(governor, 100, 400.0);
    EXPECT_EQ(governor.level(), 1);
    EXPECT_EQ(governor.decision().kind, QualityDecision::Kind::None);
    EXPECT_EQ(governor.decisions(), 0);
}

TEST(render_QualityGovernor, LowQualityHoldsTheCheapestLevelUntilLifted) {
    QualityGovernor governor;
    governor.set_cheapest_only(true);
    EXPECT_EQ(governor.level(), QualityGovernor::kCheapest);
    EXPECT_EQ(governor.describe_decision(), "low quality");
    run(governor, 1000, 2.0);
    EXPECT_EQ(governor.level(), QualityGovernor::kCheapest);
    governor.set_cheapest_only(false);
    run(governor, 140, 2.0);
    EXPECT_EQ(governor.level(), QualityGovernor::kCheapest - 1) << "then it chooses again from there";
}

}  // namespace
