// How an animation moves through its clip: time, wrap modes, real time, and what stops it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "animated_object.h"

namespace {

using engine::Vec3;

// Shares one clip whose position tells its time: x is ten times the clip's seconds, so 0.25 s
// stands at 2.5.
class animPlayback : public AnimatedObject {
protected:
    // One second moving "Panel" from x = 0 to x = 10, with an event at the end.
    std::shared_ptr<anim::Clip> slide() {
        auto clip = std::make_shared<anim::Clip>("Slide", 1.0f);
        clip->position("Panel", {{0.0f, Vec3(0)}, {1.0f, Vec3(10, 0, 0)}}).event(1.0f, "End");
        return clip;
    }
    float panel_x() const { return panel.transform().local_position().x; }
};

TEST_F(animPlayback, PlayPosesAtOnceAndAdvancesWithScaledFrameTime) {
    // A place outside the clip's path, so that x = 0 after play can only come from the clip's
    // first pose.
    panel.transform().set_local_position(Vec3(-5, 0, 0));
    ani.add_clip(slide());
    ani.play("Slide");
    EXPECT_FLOAT_EQ(panel_x(), 0.0f) << "the first pose shows without waiting for a frame";

    runtime.set_time_scale(0.5f);
    // Half of 0.25 s is 0.125 clip seconds, which puts the panel at 1.25.
    runtime.tick(0.25f);
    EXPECT_FLOAT_EQ(ani.time(), 0.125f);
    EXPECT_FLOAT_EQ(panel_x(), 1.25f);
    EXPECT_TRUE(ani.is_playing("Slide"));
    EXPECT_FALSE(ani.is_playing("Other"));
}

// Five frames of 0.25 s go 0.25 s past the end. Once and ClampForever both hold the last pose, but
// only the latter still counts as playing; Loop carries the surplus over and stands at 0.25, x =
// 2.5. End fires once in each mode, so a clamped clip does not repeat it.
TEST_F(animPlayback, WrapModesAtTheEnd) {
    struct Case {
        anim::WrapMode mode;
        bool playing_after;
        float time_after;
        float x_after;
        int ends;
    };
    const Case cases[] = {
        {anim::WrapMode::Once, false, 1.0f, 10.0f, 1},
        {anim::WrapMode::ClampForever, true, 1.0f, 10.0f, 1},
        {anim::WrapMode::Loop, true, 0.25f, 2.5f, 1},
    };
    for (const Case& c : cases) {
        // A runtime for each case, so no animation or handler of an earlier mode is ticked along.
        engine::Runtime rt;
        auto& object = rt.create_object("Text");
        auto& child = rt.create_object("Panel", &object.transform());
        auto& a = object.add<anim::Animation>();
        a.add_clip(slide());
        a.wrap_mode = c.mode;
        int ends = 0;
        a.on_event("End", [&] { ++ends; });
        a.play();
        for (int i = 0; i < 5; ++i) rt.tick(0.25f);
        // Adds the mode's number to a failure message, since all cases share the same checks.
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(a.is_playing(), c.playing_after);
        EXPECT_FLOAT_EQ(a.time(), c.time_after);
        EXPECT_FLOAT_EQ(child.transform().local_position().x, c.x_after);
        EXPECT_EQ(ends, c.ends);
    }
}

// Both animations get the same ticks at scale 0. The one on real time reaches 0.75 s and crosses
// its event at 0.5, while the other keeps its first pose.
TEST_F(animPlayback, RealTimeAnimationRunsWhileTheGameIsPausedAndScaledOneWaits) {
    auto& resume = runtime.create_object("Resume");
    auto& countdown = resume.add<anim::Animation>();
    countdown.use_real_time = true;
    auto clip = std::make_shared<anim::Clip>("Resume", 3.0f);
    clip->event(0.5f, "Tick");
    countdown.add_clip(clip);
    record(countdown, {"Tick"});
    ani.add_clip(slide());

    runtime.set_time_scale(0.0f);
    countdown.play();
    ani.play();
    frames(3, 0.25f);
    EXPECT_FLOAT_EQ(countdown.time(), 0.75f);
    EXPECT_EQ(fired, (Names{"Tick"}));
    EXPECT_FLOAT_EQ(ani.time(), 0.0f);
    EXPECT_FLOAT_EQ(panel_x(), 0.0f);
}

TEST_F(animPlayback, InactiveObjectOrDisabledComponentDoesNotAdvanceAndGoesOnWhenBack) {
    ani.add_clip(slide());
    record({"End"});
    ani.play();
    runtime.tick(0.25f);

    text.set_active(false);
    // Two seconds, more than the rest of the clip: an animation that kept running would have fired
    // End. Time spent hidden or disabled is not caught up later, so the next tick leads from 0.25
    // to 0.5.
    frames(8, 0.25f);
    EXPECT_FLOAT_EQ(ani.time(), 0.25f);
    EXPECT_TRUE(fired.empty());

    text.set_active(true);
    ani.set_enabled(false);
    frames(8, 0.25f);
    EXPECT_FLOAT_EQ(ani.time(), 0.25f);

    ani.set_enabled(true);
    runtime.tick(0.25f);
    EXPECT_FLOAT_EQ(ani.time(), 0.5f);
    EXPECT_FLOAT_EQ(panel_x(), 5.0f);
}

// The child itself is still active; its parent's state alone must hold it back.
TEST_F(animPlayback, InactiveParentHoldsTheChildsAnimation) {
    auto& child = runtime.create_object("Star", &text.transform());
    auto& star = child.add<anim::Animation>();
    star.add_clip(slide());
    star.play();
    text.set_active(false);
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(star.time(), 0.0f);
}

TEST_F(animPlayback, DestroyedObjectLeavesTheAnimator) {
    ani.add_clip(slide());
    ani.play();
    runtime.destroy(text);
    frames(3, 0.25f);  // would touch the freed component if it were still listed
    EXPECT_EQ(runtime.find("Text"), nullptr);
}

// The clips are added while the object is hidden, so nothing plays until it is shown. Of the two,
// the first one added is chosen.
TEST_F(animPlayback, PlayOnEnablePlaysTheFirstClipEachTimeTheObjectShows) {
    auto& star_object = runtime.create_object("Star");
    star_object.set_active(false);
    auto& star = star_object.add<anim::Animation>();
    star.play_on_enable = true;
    star.add_clip(slide());
    auto other = std::make_shared<anim::Clip>("Other", 1.0f);
    star.add_clip(other);
    EXPECT_FALSE(star.is_playing());

    star_object.set_active(true);
    EXPECT_TRUE(star.is_playing("Slide"));
    runtime.tick(0.25f);
    star_object.set_active(false);
    // Showing the object again plays from the start: the time returns from 0.25 to 0, unlike a
    // clip started by hand, which goes on where it was.
    star_object.set_active(true);
    EXPECT_FLOAT_EQ(star.time(), 0.0f);
}

TEST_F(animPlayback, UnknownClipNameIsRefusedWithALogLine) {
    std::vector<std::string> lines;
    engine::log::set_capture(&lines);
    ani.add_clip(slide());
    bool played = ani.play("Missing");
    // The capture points at a local, so it is taken back before the checks, one of which may leave
    // the test early.
    engine::log::set_capture(nullptr);
    EXPECT_FALSE(played);
    EXPECT_FALSE(ani.is_playing());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Missing"), std::string::npos);
}

TEST_F(animPlayback, ClipOfATakenNameReplacesTheOldOne) {
    ani.add_clip(slide());
    auto longer = std::make_shared<anim::Clip>("Slide", 4.0f);
    ani.add_clip(longer);
    ASSERT_NE(ani.find_clip("Slide"), nullptr);
    EXPECT_FLOAT_EQ(ani.find_clip("Slide")->length(), 4.0f);
    // play without a name takes the first clip. Getting the longer one shows that it took the old
    // clip's place and was not added behind it.
    ani.play();
    EXPECT_EQ(ani.current_clip(), longer.get());
}

}  // namespace
