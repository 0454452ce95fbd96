// Handler lists that handlers change while they run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/handlers.h"

namespace {

using Journal = std::vector<std::string>;

TEST(ui_Handlers, AHandlerThatClearsTheListLetsTheRestOfThisRoundRun) {
    ui::Handlers<> handlers;
    Journal heard;
    handlers.add([&] {
        heard.push_back("first");
        // Empties the list while one of its own handlers is running. The round must not depend on
        // the live list, or "second" would be lost.
        handlers.clear();
    });
    handlers.add([&] { heard.push_back("second"); });
    handlers.emit();
    EXPECT_EQ(heard, (Journal{"first", "second"}));
    EXPECT_TRUE(handlers.empty());
    handlers.emit();
    EXPECT_EQ(heard.size(), 2u);
}

TEST(ui_Handlers, AHandlerAddedWhileTheyRunJoinsFromTheNextRound) {
    ui::Handlers<int> handlers;
    Journal heard;
    bool added = false;
    // A capture too big for std::function's own buffer, read after the list has been copied.
    const std::string label = "a label long enough to live on the heap";
    handlers.add([&, label](int round) {
        if (!added) {
            added = true;
            // Twenty adds are enough to make a growing list move its storage. The running handler
            // reads its own copy of label afterwards, which fails if that move destroyed the
            // closure being run.
            for (int i = 0; i < 20; ++i)
                handlers.add([&, i](int r) { heard.push_back("late " + std::to_string(i) + "/" + std::to_string(r)); });
        }
        heard.push_back(label + "/" + std::to_string(round));
    });
    handlers.emit(1);
    EXPECT_EQ(heard, (Journal{label + "/1"}));
    heard.clear();
    handlers.emit(2);
    // One entry from the first handler and twenty from the late ones, in the order they were
    // added.
    ASSERT_EQ(heard.size(), 21u);
    EXPECT_EQ(heard.front(), label + "/2");
    EXPECT_EQ(heard.back(), "late 19/2");
}

TEST(ui_Handlers, AnEmitFromInsideAHandlerSeesTheListAsItIsThen) {
    ui::Handlers<> handlers;
    Journal heard;
    int depth = 0;
    handlers.add([&] {
        heard.push_back("outer " + std::to_string(depth));
        // Ends the recursion: the first call sees 0 and goes on, the nested one sees 1 and
        // returns.
        if (depth++ > 0) return;
        handlers.add([&] { heard.push_back("added"); });
        handlers.emit();
    });
    handlers.emit();
    // The nested round includes the new handler. The outer round began before it was added, so
    // "added" is heard once, not twice.
    EXPECT_EQ(heard, (Journal{"outer 0", "outer 1", "added"}));
}

TEST(ui_Handlers, ARemovedHandlerIsNoLongerCalledAndItsIdIsSpent) {
    ui::Handlers<> handlers;
    Journal heard;
    const auto first = handlers.add([&] { heard.push_back("first"); });
    const auto second = handlers.add([&] { heard.push_back("second"); });
    EXPECT_NE(first, second);
    EXPECT_TRUE(handlers.remove(first));
    EXPECT_FALSE(handlers.remove(first)) << "an id is taken back once";
    handlers.emit();
    EXPECT_EQ(heard, (Journal{"second"}));
    EXPECT_TRUE(handlers.remove(second));
    EXPECT_TRUE(handlers.empty());
    // The list is empty again here, yet numbering must not start over: an old id kept by a caller
    // could otherwise remove a stranger's handler.
    EXPECT_NE(handlers.add([] {}), first) << "ids are not reused";
}

TEST(ui_Handlers, AHandlerThatRemovesItselfRunsOutThisRound) {
    ui::Handlers<> handlers;
    Journal heard;
    // Captured by reference, because the id is known only once add() has returned.
    ui::Handlers<>::Id once = 0;
    once = handlers.add([&] {
        heard.push_back("once");
        handlers.remove(once);
    });
    handlers.add([&] { heard.push_back("always"); });
    handlers.emit();
    handlers.emit();
    EXPECT_EQ(heard, (Journal{"once", "always", "always"}));
}

}  // namespace
