// How an animation delivers its clip's events: each crossed event once, in time order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "animated_object.h"

namespace {

using engine::Vec3;

class animEvents : public AnimatedObject {};

// The events are added out of time order, so the clip or its player has to sort them; B and B2
// share 0.3 s and keep the order in which they were added.
TEST_F(animEvents, BigFrameStepFiresEveryCrossedEventOnceInTimeOrderIncludingTheEnd) {
    auto clip = std::make_shared<anim::Clip>("Count", 1.0f);
    clip->event(0.6f, "C").event(0.0f, "A").event(0.3f, "B").event(0.3f, "B2").event(1.0f, "End");
    ani.add_clip(clip);
    record({"A", "B", "B2", "C", "End"});
    // 0.25 s at speed 8 is 2 clip seconds for a clip of 1. Playing once, it must stop at the end
    // instead of firing a second round.
    ani.speed = 8.0f;  // one 0.25 s frame covers the clip twice over

    ani.play();
    EXPECT_TRUE(fired.empty()) << "events wait for the first advance";
    runtime.tick(0.25f);
    EXPECT_EQ(fired, (Names{"A", "B", "B2", "C", "End"}));
    EXPECT_FALSE(ani.is_playing());

    frames(4, 0.25f);
    EXPECT_EQ(fired.size(), 5u);
}

// Frames of 0.125 s reach 0.25 exactly on frame 2, and frame 3 covers 0.25 to 0.375. Edge belongs
// to frame 2 alone: a step includes its end but not its start, or Edge would fire twice.
TEST_F(animEvents, EventOnAFrameBoundaryFiresInThatFrameOnly) {
    auto clip = std::make_shared<anim::Clip>("Count", 1.0f);
    clip->event(0.25f, "Edge").event(0.3f, "Inside");
    ani.add_clip(clip);
    std::vector<long> frames_seen;
    ani.on_event("Edge", [&] { frames_seen.push_back(runtime.time().frame_count); });
    ani.on_event("Inside", [&] { frames_seen.push_back(runtime.time().frame_count); });

    ani.play();
    frames(8, 0.125f);
    EXPECT_EQ(frames_seen, (std::vector<long>{2, 3}));
}

// A step leaves out its start time, so an event at 0 needs the first advance of a play to include
// it. Calling play again makes the next advance a first one, even in mid-clip.
TEST_F(animEvents, EventsAtTimeZeroFireOnTheFirstAdvanceOfEveryPlay) {
    auto clip = std::make_shared<anim::Clip>("Pop", 0.5f);
    clip->event(0.0f, "Start");
    ani.add_clip(clip);
    record({"Start"});

    ani.play();
    EXPECT_TRUE(fired.empty());
    runtime.tick(0.1f);
    EXPECT_EQ(fired, (Names{"Start"}));
    runtime.tick(0.1f);
    EXPECT_EQ(fired.size(), 1u);

    ani.play();  // restarts
    runtime.tick(0.1f);
    EXPECT_EQ(fired, (Names{"Start", "Start"}));
}

TEST_F(animEvents, LoopingClipFiresItsEventsOnEveryPass) {
    auto clip = std::make_shared<anim::Clip>("Blink", 1.0f);
    clip->event(0.0f, "On").event(0.5f, "Off");
    ani.add_clip(clip);
    ani.wrap_mode = anim::WrapMode::Loop;
    record({"On", "Off"});
    // The first frame runs from 0 to 2.5 clip seconds: On at 0, 1 and 2, Off at 0.5, 1.5 and 2.5.
    // The reported time is the place within the pass, 0.5.
    ani.speed = 10.0f;  // 2.5 passes a frame

    ani.play();
    runtime.tick(0.25f);
    EXPECT_EQ(fired, (Names{"On", "Off", "On", "Off", "On", "Off"}));
    EXPECT_NEAR(ani.time(), 0.5f, 1e-5f);

    fired.clear();
    runtime.tick(0.25f);  // from 2.5 to 5.0 clip seconds
    // Off at 2.5 has already fired and is not repeated. The list ends with the On at 5.0, which
    // opens the next pass in the very frame that completes the last one.
    EXPECT_EQ(fired, (Names{"On", "Off", "On", "Off", "On"}));
    EXPECT_TRUE(ani.is_playing());
}

TEST_F(animEvents, LoopingAtFrameRateFiresOncePerPass) {
    auto clip = std::make_shared<anim::Clip>("Blink", 0.5f);
    clip->event(0.0f, "On").event(0.25f, "Off");
    ani.add_clip(clip);
    ani.wrap_mode = anim::WrapMode::Loop;
    int on = 0, off = 0;
    ani.on_event("On", [&] { ++on; });
    ani.on_event("Off", [&] { ++off; });

    ani.play();
    frames(16, 0.125f);  // 2 s: passes start at 0, 0.5, 1.0, 1.5 and 2.0
    EXPECT_EQ(on, 5);
    // Off falls at 0.25, 0.75, 1.25 and 1.75. The fifth On comes from the pass that starts exactly
    // at 2 s, whose Off is still ahead.
    EXPECT_EQ(off, 4);
}

// While a handler runs, the animation's time is that of the event, not of the frame: 0.2 for
// Count, although its frame goes on to 0.25. std::get throws when the argument holds another type,
// so the types are checked along with the values.
TEST_F(animEvents, HandlersGetTheArgumentAndSeeTheEventTime) {
    auto clip = std::make_shared<anim::Clip>("Args", 1.0f);
    clip->event(0.2f, "Count", 3).event(0.4f, "Volume", 0.5f).event(0.6f, "Sound", std::string("SE_Count"));
    ani.add_clip(clip);
    std::vector<std::pair<float, anim::EventArg>> got;
    for (const char* name : {"Count", "Volume", "Sound"})
        ani.on_event(name, [&](const anim::Event& e) { got.emplace_back(ani.time(), e.arg); });

    ani.play();
    runtime.tick(0.25f);
    runtime.tick(0.25f);
    runtime.tick(0.25f);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_FLOAT_EQ(got[0].first, 0.2f);
    EXPECT_EQ(std::get<int>(got[0].second), 3);
    EXPECT_FLOAT_EQ(got[1].first, 0.4f);
    EXPECT_EQ(std::get<float>(got[1].second), 0.5f);
    EXPECT_EQ(std::get<std::string>(got[2].second), "SE_Count");
}

TEST_F(animEvents, EveryHandlerBoundToANameRunsInTheOrderBound) {
    auto clip = std::make_shared<anim::Clip>("Count", 1.0f);
    clip->event(0.1f, "GO");
    ani.add_clip(clip);
    ani.on_event("GO", [&] { fired.push_back("first"); });
    ani.on_event("GO", [&] { fired.push_back("second"); });
    // Bound to a name that the clip does not contain, to show that handlers are picked by name.
    ani.on_event("Other", [&] { fired.push_back("other"); });

    ani.play();
    runtime.tick(0.25f);
    EXPECT_EQ(fired, (Names{"first", "second"}));
}

// A handler that binds many more (the list grows and moves) still has its own captures, and
// what it bound for the same event runs in the same delivery.
TEST_F(animEvents, HandlerThatBindsMoreHandlersKeepsRunning) {
    auto clip = std::make_shared<anim::Clip>("Count", 1.0f);
    clip->event(0.1f, "GO");
    ani.add_clip(clip);
    // Text this long does not fit a string's internal buffer, so a capture destroyed early would
    // leave a pointer to freed memory rather than characters that happen to survive.
    const std::string label = "a label long enough to live on the heap";
    ani.on_event("GO", [this, label] {
        // Only the first of the twenty is bound to GO, hence a single "bound" in the result; the
        // rest just make the list grow. The label is pushed after the loop, when any move has
        // already happened.
        for (int i = 0; i < 20; ++i) ani.on_event(i == 0 ? "GO" : "Other", [this] { fired.push_back("bound"); });
        fired.push_back(label);
    });

    ani.play();
    runtime.tick(0.25f);
    EXPECT_EQ(fired, (Names{label, "bound"}));
}

// Checks two stops: one by a handler in the middle of a frame's events, and one between frames
// before any event is reached.
TEST_F(animEvents, StopPreventsFurtherEventsAlsoFromInsideAHandler) {
    auto clip = std::make_shared<anim::Clip>("Count", 1.0f);
    clip->event(0.1f, "A").event(0.2f, "Halt").event(0.24f, "B").event(0.9f, "C");
    ani.add_clip(clip);
    record({"A", "B", "C"});
    ani.on_event("Halt", [&] {
        fired.push_back("Halt");
        ani.stop();
    });

    ani.play();
    runtime.tick(0.25f);  // crosses A, Halt and B; B must not fire
    EXPECT_EQ(fired, (Names{"A", "Halt"}));
    EXPECT_FALSE(ani.is_playing());
    frames(4, 0.25f);
    EXPECT_EQ(fired, (Names{"A", "Halt"}));

    fired.clear();
    ani.play();
    runtime.tick(0.05f);  // short of the first event
    ani.stop();           // between frames
    frames(4, 0.25f);
    EXPECT_TRUE(fired.empty());
    // Stopping also rewinds: the 0.05 s already played are gone.
    EXPECT_FLOAT_EQ(ani.time(), 0.0f);
}

// Finish and After lie in the same 0.25 s frame, so the animation has to look at its object's
// state again after each handler, not just once a frame.
TEST_F(animEvents, HandlerThatHidesItsObjectEndsTheAdvance) {
    auto clip = std::make_shared<anim::Clip>("Alarm", 1.0f);
    clip->event(0.1f, "Finish").event(0.2f, "After");
    ani.add_clip(clip);
    record({"After"});
    ani.on_event("Finish", [&] { text.set_active(false); });

    ani.play();
    runtime.tick(0.25f);
    EXPECT_TRUE(fired.empty());
}

TEST_F(animEvents, HandlerMayRestartTheClipWhichStartsOverOnTheNextFrame) {
    auto clip = std::make_shared<anim::Clip>("Again", 0.5f);
    clip->event(0.0f, "Start").event(0.5f, "End");
    ani.add_clip(clip);
    record({"Start"});
    ani.on_event("End", [&] {
        fired.push_back("End");
        // Called while the old play is reaching its end. That end must not stop the new play, and
        // Start at 0 waits for the next tick instead of firing within this frame.
        ani.play();
    });

    ani.play();
    frames(2, 0.25f);
    EXPECT_EQ(fired, (Names{"Start", "End"}));
    EXPECT_TRUE(ani.is_playing());
    runtime.tick(0.25f);
    EXPECT_EQ(fired, (Names{"Start", "End", "Start"}));
}

}  // namespace
