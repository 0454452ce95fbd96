/*
 * Builds small clips in code, applies them to a Root/Panel/Label tree at chosen times and compares
 * what the objects then hold. A table runs each kind of track through the same steps: add one
 * track to a new clip, apply it from Root, read the value back from Panel. The next tests cover
 * how a track's path finds its object, how alpha spreads over several components and how a hidden
 * child is woken. The event test needs no scene, as it only looks at the order, times and range
 * queries of the clip's event list.
 */
#include "anim/clip.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "anim/alpha_target.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace {

using engine::Vec3;

// Stands in for a picture or text whose alpha a clip drives.
class AlphaRecorder : public engine::Component, public anim::AlphaTarget {
public:
    void set_alpha(float alpha) override { value = alpha; }
    // Starts outside the 0 to 1 range the clips use, so a recorder that no track reached fails the
    // comparison.
    float value = -1.0f;
};

class animClip : public ::testing::Test {
protected:
    // Has to stay the first member: the references below are initialised from it, in order of
    // declaration.
    engine::Runtime runtime;
    engine::SceneObject& root = runtime.create_object("Root");
    engine::SceneObject& panel = runtime.create_object("Panel", &root.transform());
    engine::SceneObject& label = runtime.create_object("Label", &panel.transform());
};

// Couples a way to add a track with a way to read its effect back. Every result is put into a Vec3
// so that one loop can compare them all; alpha and active use x and leave y and z at 0.
struct TrackCase {
    const char* kind;
    // Adds one track on "Panel" with keys between 0 s and 2 s.
    std::function<void(anim::Clip&)> add_track;
    std::function<Vec3(engine::SceneObject& panel)> read;
    // What the panel shows at 0, 0.5, 1, 1.5 and 3 s.
    std::vector<Vec3> expected;
};

TEST_F(animClip, EveryTrackKindFollowsItsKeys) {
    auto& alpha = panel.add<AlphaRecorder>();
    // The last key of each case is at 2 s, so 3 s checks that the final value is held while the 4
    // s clip is still running.
    const std::vector<float> times = {0.0f, 0.5f, 1.0f, 1.5f, 3.0f};
    const std::vector<TrackCase> cases = {
        {"position",  // keys given out of order
         [](anim::Clip& c) {
             // Half a second is a quarter of the way to the 2 s key, so (10, -4, 2) gives (2.5,
             // -1, 0.5).
             c.position("Panel", {{2.0f, Vec3(10, -4, 2)}, {0.0f, Vec3(0)}});
         },
         [](engine::SceneObject& p) { return p.transform().local_position(); },
         {Vec3(0), Vec3(2.5f, -1, 0.5f), Vec3(5, -2, 1), Vec3(7.5f, -3, 1.5f), Vec3(10, -4, 2)}},
        {"scale",
         [](anim::Clip& c) {
             c.scale("Panel", {{0.0f, Vec3(1)}, {2.0f, Vec3(3, 0, 1)}});
         },
         [](engine::SceneObject& p) { return p.transform().local_scale(); },
         {Vec3(1), Vec3(1.5f, 0.75f, 1), Vec3(2, 0.5f, 1), Vec3(2.5f, 0.25f, 1), Vec3(3, 0, 1)}},
        {"rotation",  // euler angles move linearly, the long way round included
         [](anim::Clip& c) {
             // At 0.5 s a quarter of 270 is 67.5. Taking the short way round would head for -90
             // and give -22.5 instead.
             c.rotation("Panel", {{0.0f, Vec3(0)}, {2.0f, Vec3(0, 0, 270)}});
         },
         [](engine::SceneObject& p) { return p.transform().local_euler(); },
         {Vec3(0), Vec3(0, 0, 67.5f), Vec3(0, 0, 135), Vec3(0, 0, 202.5f), Vec3(0, 0, 270)}},
        {"alpha",
         [](anim::Clip& c) {
             c.alpha("Panel", {{0.0f, 1.0f}, {2.0f, 0.0f}});
         },
         [&](engine::SceneObject&) { return Vec3(alpha.value, 0, 0); },
         {Vec3(1, 0, 0), Vec3(0.75f, 0, 0), Vec3(0.5f, 0, 0), Vec3(0.25f, 0, 0), Vec3(0)}},
        {"active",  // steps: a key holds until the next one
         [](anim::Clip& c) {
             // At exactly 1 s the new key already counts, so the expected values are off, off, on,
             // on, off.
             c.active("Panel", {{0.0f, false}, {1.0f, true}, {2.0f, false}});
         },
         [](engine::SceneObject& p) { return Vec3(p.active_self() ? 1.0f : 0.0f, 0, 0); },
         {Vec3(0), Vec3(0), Vec3(1, 0, 0), Vec3(1, 0, 0), Vec3(0)}},
    };
    for (const TrackCase& c : cases) {
        // Each case gets its own clip with a single track. The panel is shared, which works
        // because each case drives a different property.
        anim::Clip clip("Test", 4.0f);
        c.add_track(clip);
        for (std::size_t i = 0; i < times.size(); ++i) {
            clip.apply(root.transform(), times[i]);
            Vec3 got = c.read(panel);
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(got[axis], c.expected[i][axis], 1e-3f)
                    << c.kind << " at " << times[i] << " s, axis " << axis;
        }
    }
}

TEST_F(animClip, TracksReachTheObjectItselfAndNestedChildrenAndSkipMissingOnes) {
    anim::Clip clip("Test", 1.0f);
    // The empty path means the object the clip is applied to, and a slash steps down to a child.
    clip.position("", {{0.0f, Vec3(0)}, {1.0f, Vec3(4, 0, 0)}})
        .position("Panel/Label", {{0.0f, Vec3(0)}, {1.0f, Vec3(0, 8, 0)}})
        .position("Panel/Missing", {{0.0f, Vec3(0)}, {1.0f, Vec3(0, 0, 9)}});
    // Halfway through, 4 becomes 2 and 8 becomes 4; the track without an object must not stop the
    // others.
    clip.apply(root.transform(), 0.5f);
    EXPECT_EQ(root.transform().local_position(), Vec3(2, 0, 0));
    EXPECT_EQ(label.transform().local_position(), Vec3(0, 4, 0));
    // Panel is only a step on the way to Label, so it must not move itself.
    EXPECT_EQ(panel.transform().local_position(), Vec3(0));
}

TEST_F(animClip, AlphaReachesEveryAlphaTargetOnTheObject) {
    auto& first = panel.add<AlphaRecorder>();
    auto& second = panel.add<AlphaRecorder>();
    anim::Clip clip("Fade", 1.0f);
    clip.alpha("Panel", {{0.0f, 0.0f}, {1.0f, 1.0f}});
    clip.apply(root.transform(), 0.25f);
    EXPECT_FLOAT_EQ(first.value, 0.25f);
    EXPECT_FLOAT_EQ(second.value, 0.25f);
}

TEST_F(animClip, ActiveTrackWakesAHiddenChild) {
    // Hidden before the clip runs, so the path lookup has to find inactive children too.
    panel.set_active(false);
    anim::Clip clip("Show", 1.0f);
    clip.active("Panel", {{0.5f, true}});
    clip.apply(root.transform(), 0.75f);
    EXPECT_TRUE(panel.active_in_hierarchy());
}

TEST(animClipEvents, KeptInTimeOrderWithTiesInTheOrderAddedAndClampedIntoTheClip) {
    engine::log::set_quiet(true);
    anim::Clip clip("Count", 2.0f);
    // Times outside the 2 s clip are moved to its ends: 5 becomes 2 and -1 becomes 0. The calls
    // are out of order on purpose, and "b" comes before "c" only because it was added first.
    clip.event(1.0f, "b").event(0.5f, "a").event(1.0f, "c").event(5.0f, "late").event(-1.0f, "early");
    std::vector<std::string> names;
    std::vector<float> times;
    for (const anim::Event& e : clip.events()) {
        names.push_back(e.name);
        times.push_back(e.time);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"early", "a", "b", "c", "late"}));
    EXPECT_EQ(times, (std::vector<float>{0.0f, 0.5f, 1.0f, 1.0f, 2.0f}));

    // The end of the range is included, the start only on request. Ranges that follow each other,
    // such as 0.5 to 1 and then 1 to 1.5, therefore report an event at 1 s once.
    auto between = [&](float from, float to, bool include_from) {
        std::vector<std::string> got;
        for (const anim::Event& e : clip.events_between(from, to, include_from)) got.push_back(e.name);
        return got;
    };
    EXPECT_EQ(between(0.5f, 1.0f, false), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(between(0.5f, 1.0f, true), (std::vector<std::string>{"a", "b", "c"}));
    // An empty range still yields the event that sits exactly on it when the start is included.
    EXPECT_EQ(between(0.0f, 0.0f, true), (std::vector<std::string>{"early"}));
    EXPECT_TRUE(between(1.0f, 1.5f, false).empty());
}

}  // namespace
