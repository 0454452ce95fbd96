/*
 * Checks how routines, coroutines that the runtime drives for a component, wait, resume, nest,
 * stop and fail, and how calls scheduled with invoke behave. A routine runs inside start_routine
 * up to its first wait, and later ticks carry it on. The fixture holds one runtime and one Steps
 * component whose routines write to its journal; run_frames supplies the ticks, of 1/60 s by
 * default. Scaled waits and scheduled calls follow the time scale, real-time waits do not.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log.h"
#include "engine/runtime.h"

namespace {

// A component whose routines write what they reach into a journal.
class Steps : public engine::Component {
public:
    std::vector<std::string> journal;

    engine::Routine Scaled(float seconds) {
        journal.push_back("scaled:begin");
        co_await engine::wait_seconds(seconds);
        journal.push_back("scaled:end");
    }
    engine::Routine Real(float seconds) {
        journal.push_back("real:begin");
        co_await engine::wait_real_seconds(seconds);
        journal.push_back("real:end");
    }
    engine::Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            journal.push_back("frame " + std::to_string(runtime().time().frame_count));
            co_await engine::next_frame();
        }
    }
    engine::Routine Inner() {
        journal.push_back("inner:begin");
        co_await engine::wait_seconds(0.1f);
        journal.push_back("inner:end");
    }
    engine::Routine Outer() {
        journal.push_back("outer:begin");
        co_await Inner();
        journal.push_back("outer:after");
        co_await Inner();
        journal.push_back("outer:end");
    }
    engine::Routine Until(const bool* flag) {
        // The condition reads through the pointer in later frames, so the bool has to outlive the
        // routine.
        co_await engine::wait_until([flag] { return *flag; });
        journal.push_back("until:end");
    }
    engine::Routine Throws() {
        // The wait comes first so that the exception is thrown while a tick resumes the routine
        // and not inside start_routine.
        co_await engine::next_frame();
        throw std::runtime_error("bad answer");
    }
};

struct RoutineTest : ::testing::Test {
    engine::Runtime runtime;
    // Declared after runtime, which its initializer uses. The runtime owns the component, so this
    // reference must not be used once the object is gone.
    Steps& steps = runtime.create_object("Steps").add<Steps>();
    void run_frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) runtime.tick(dt);
    }
};

}  // namespace

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitAndResumesInALaterFrame) {
    runtime.tick(0.016f);
    steps.start_routine("Frames", steps.Frames(3));
    EXPECT_EQ(steps.journal, (std::vector<std::string>{"frame 1"}));
    // The first two ticks write frames 2 and 3. The third resumes the last wait, finds the loop
    // finished and ends the routine.
    run_frames(3);
    EXPECT_EQ(steps.journal, (std::vector<std::string>{"frame 1", "frame 2", "frame 3"}));
    EXPECT_FALSE(steps.routine_running("Frames"));
}

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    steps.start_routine("Scaled", steps.Scaled(0.5f));
    steps.start_routine("Real", steps.Real(0.5f));
    // Set after both waits have begun: the scale counts frame by frame, not once at the start of a
    // wait.
    runtime.set_time_scale(0.0f);
    run_frames(60);
    EXPECT_EQ(steps.journal, (std::vector<std::string>{"scaled:begin", "real:begin", "real:end"}));
    runtime.set_time_scale(1.0f);
    // 0.5 s is 30 frames of 1/60 s; one more leaves room for rounding.
    run_frames(31);
    EXPECT_EQ(steps.journal.back(), "scaled:end");
}

TEST_F(RoutineTest, ScaledWaitFollowsTheTimeScale) {
    steps.start_routine("Scaled", steps.Scaled(1.0f));
    runtime.set_time_scale(2.0f);
    run_frames(29);  // 29 frames x 1/60 s x 2 < 1 s
    EXPECT_TRUE(steps.routine_running("Scaled"));
    // 31 frames make 31/60 x 2 = 1.03 s of scaled time, past the 1 s wait.
    run_frames(2);
    EXPECT_FALSE(steps.routine_running("Scaled"));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    steps.start_routine("Outer", steps.Outer());
    EXPECT_EQ(steps.journal, (std::vector<std::string>{"outer:begin", "inner:begin"}));
    run_frames(5);  // 0.083 s of the 0.1 s wait
    EXPECT_EQ(steps.journal.back(), "inner:begin");
    // Seven frames make 0.117 s. The resume that ends the first Inner also carries Outer on into
    // the second Inner, so three lines appear without another wait between them.
    run_frames(2);
    EXPECT_EQ(steps.journal,
              (std::vector<std::string>{"outer:begin", "inner:begin", "inner:end", "outer:after", "inner:begin"}));
    run_frames(7);
    EXPECT_EQ(steps.journal.back(), "outer:end");
}

TEST_F(RoutineTest, StopByNameAndStopOnDisableAndDestroy) {
    steps.start_routine("A", steps.Scaled(1.0f));
    steps.start_routine("A", steps.Scaled(1.0f));
    steps.start_routine("B", steps.Real(1.0f));
    // Stops both routines that were started under this name. The count of zero "scaled:end" lines
    // below confirms it.
    steps.stop_routine("A");
    EXPECT_FALSE(steps.routine_running("A"));
    EXPECT_TRUE(steps.routine_running("B"));
    steps.set_enabled(false);
    EXPECT_FALSE(steps.routine_running("B"));
    steps.set_enabled(true);
    // 70 frames make 1.17 s, longer than the 1 s waits, so a routine that had survived, or come
    // back with set_enabled(true), would have written its end line.
    run_frames(70);
    EXPECT_EQ(std::count(steps.journal.begin(), steps.journal.end(), "scaled:end"), 0);
    EXPECT_EQ(std::count(steps.journal.begin(), steps.journal.end(), "real:end"), 0);

    steps.start_routine("C", steps.Scaled(0.1f));
    steps.object().set_active(false);
    EXPECT_FALSE(steps.routine_running("C"));
    steps.start_routine("D", steps.Scaled(0.1f));  // refused on an inactive object
    EXPECT_FALSE(steps.routine_running("D"));
}

// Names made at run time and longer than any short-string buffer: the runtime keeps its own copy.
TEST_F(RoutineTest, NamesOfAnyLengthOutliveTheStringsTheyCameFrom) {
    // Makes a new string at each call, so a routine or call can be found again only by comparing
    // text, not by the address of the name.
    auto name = [](const char* what) { return std::string(what) + " with a name far longer than sixteen letters"; };
    int calls = 0;
    steps.start_routine(name("routine"), steps.Scaled(0.1f));
    steps.invoke(name("call"), 0.1f, [&] { ++calls; });
    steps.invoke(name("cancelled call"), 0.1f, [&] { ++calls; });
    EXPECT_TRUE(steps.routine_running(name("routine")));
    // One letter shorter with the same long tail: a name has to match in full.
    EXPECT_FALSE(steps.routine_running(name("routin")));
    EXPECT_TRUE(steps.is_invoking(name("call")));
    steps.cancel_invoke(name("cancelled call"));
    EXPECT_FALSE(steps.is_invoking(name("cancelled call")));
    run_frames(10);
    EXPECT_FALSE(steps.routine_running(name("routine")));
    EXPECT_EQ(steps.journal.back(), "scaled:end");
    EXPECT_EQ(calls, 1);
    steps.start_routine(name("routine"), steps.Scaled(0.1f));  // a name seen before
    steps.stop_routine(name("routine"));
    EXPECT_FALSE(steps.routine_running(name("routine")));
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
    bool ready = false;
    steps.start_routine("Until", steps.Until(&ready));
    run_frames(5);
    EXPECT_TRUE(steps.journal.empty());
    ready = true;
    run_frames(1);
    EXPECT_EQ(steps.journal, (std::vector<std::string>{"until:end"}));
}

TEST_F(RoutineTest, AFailingRoutineStopsWithALogLineAndTheGameGoesOn) {
    std::vector<std::string> lines;
    engine::log::set_capture(&lines);
    steps.start_routine("Throws", steps.Throws());
    run_frames(2);
    // The log holds a pointer to lines, so the capture has to end before the vector goes out of
    // scope.
    engine::log::set_capture(nullptr);
    EXPECT_FALSE(steps.routine_running("Throws"));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("bad answer"), std::string::npos);
}

TEST_F(RoutineTest, ScheduledCallsRunOnceAfterTheirDelayAndCanBeCancelled) {
    int a = 0, b = 0;
    steps.invoke("A", 0.1f, [&] { ++a; });
    steps.invoke("B", 0.1f, [&] { ++b; });
    EXPECT_TRUE(steps.is_invoking("A"));
    steps.cancel_invoke("B");
    EXPECT_FALSE(steps.is_invoking("B"));
    // Five frames make 0.083 s, short of the 0.1 s delay; the two after them bring it to 0.117 s.
    run_frames(5);
    EXPECT_EQ(a, 0);
    run_frames(2);
    EXPECT_EQ(a, 1);
    // Long enough for a second delay to pass, so a call that repeated would show here.
    run_frames(10);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(RoutineTest, ScheduledCallsWaitAtTimeScaleZeroAndDieWithTheirComponent) {
    int calls = 0;
    steps.invoke("A", 0.05f, [&] { ++calls; });
    runtime.set_time_scale(0.0f);
    run_frames(30);
    EXPECT_EQ(calls, 0);
    runtime.set_time_scale(1.0f);
    run_frames(4);
    EXPECT_EQ(calls, 1);

    steps.invoke("B", 0.05f, [&] { ++calls; });
    // The call would be due after three frames, but the object already goes at the end of the
    // first.
    runtime.destroy(steps.object());
    run_frames(10);
    EXPECT_EQ(calls, 1);
}
