// The storage a frame reuses instead of taking from the heap: the pool of routine frames and the
// scratch stack of snapshots.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/routine_frame_pool.h"
#include "engine/runtime.h"
#include "engine/scratch_stack.h"
#include "tests/support/case_name.h"

namespace {

struct PoolCase {
    std::size_t freed, asked;
    bool reused;
};

void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.freed << " then " << c.asked; }

class RoutineFramePoolReuse : public ::testing::TestWithParam<PoolCase> {};

// A freed frame serves the next frame of its size class (64-byte steps up to 2 KiB) and no other.
TEST_P(RoutineFramePoolReuse, FreedFrameServesItsSizeClassOnly) {
    const PoolCase c = GetParam();
    engine::RoutineFramePool pool;
    void* freed = pool.allocate(c.freed);
    pool.release(freed, c.freed);
    EXPECT_EQ(pool.kept(c.asked), c.reused ? 1u : 0u);
    void* next = pool.allocate(c.asked);
    if (c.reused) {
        EXPECT_EQ(next, freed);
    }
    pool.release(next, c.asked);
}

INSTANTIATE_TEST_SUITE_P(SizeClasses, RoutineFramePoolReuse,
                         ::testing::Values(PoolCase{100, 100, true}, PoolCase{100, 65, true}, PoolCase{100, 128, true},
                                           PoolCase{100, 129, false}, PoolCase{64, 1, true}, PoolCase{64, 65, false},
                                           PoolCase{2048, 2000, true}, PoolCase{2049, 2049, false}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             return test_support::case_name("Freed", c.freed, "Asked", c.asked);
                         });

TEST(RoutineFramePool, KeepsEveryFreedFrameAndHandsTheLastOneOutFirst) {
    engine::RoutineFramePool pool;
    void* a = pool.allocate(200);
    void* b = pool.allocate(200);
    EXPECT_NE(a, b);
    pool.release(a, 200);
    pool.release(b, 200);
    EXPECT_EQ(pool.kept(200), 2u);
    EXPECT_EQ(pool.allocate(200), b);
    EXPECT_EQ(pool.allocate(200), a);
    EXPECT_EQ(pool.kept(200), 0u);
    pool.release(a, 200);
    pool.release(b, 200);
}  // the pool gives both back to the heap

class Marker : public engine::Component {
public:
    std::vector<const void*> places;
    // Records where a local that lives across a wait lies: inside the routine's frame.
    engine::Routine Mark() {
        int here = 0;
        co_await engine::next_frame();
        places.push_back(&here);
    }
};

// Frames kept by this thread's pool, over every size class.
std::size_t kept_frames() {
    std::size_t kept = 0;
    for (std::size_t c = 1; c <= engine::RoutineFramePool::kClasses; ++c)
        kept += engine::RoutineFramePool::local().kept(c * engine::RoutineFramePool::kGranule);
    return kept;
}

TEST(RoutineFrames, AnEndedRoutineLeavesItsFrameToTheNextOne) {
    engine::Runtime runtime;
    Marker& marker = runtime.create_object("Marker").add<Marker>();
    marker.start_routine("Mark", marker.Mark());
    runtime.tick(1.0f / 60.0f);  // it ends
    EXPECT_FALSE(marker.routine_running("Mark"));
    const std::size_t kept = kept_frames();
    ASSERT_GE(kept, 1u);

    marker.start_routine("Mark", marker.Mark());
    EXPECT_EQ(kept_frames(), kept - 1) << "the new routine takes a kept frame";
    runtime.tick(1.0f / 60.0f);
    ASSERT_EQ(marker.places.size(), 2u);
    EXPECT_EQ(marker.places[0], marker.places[1]);
}

TEST(ScratchStack, SnapshotsTakenInsideALoopLeaveTheOuterOneWhole) {
    engine::ScratchStack<int> stack;
    const std::vector<int> outer_items{1, 2, 3};
    const std::vector<int> inner_items(500, 7);  // enough to move the buffer
    auto same = [](int v) { return v; };
    std::vector<int> seen;
    {
        engine::ScratchStack<int>::Snapshot outer(stack, outer_items, same);
        for (std::size_t i = 0; i < outer.size(); ++i) {
            engine::ScratchStack<int>::Snapshot inner(stack, inner_items, same);
            EXPECT_EQ(inner.size(), 500u);
            EXPECT_EQ(inner[499], 7);
            seen.push_back(outer[i]);
        }
    }
    EXPECT_EQ(seen, outer_items);
    engine::ScratchStack<int>::Snapshot again(stack, std::vector<int>{9}, same);
    ASSERT_EQ(again.size(), 1u);  // the earlier snapshots are gone
    EXPECT_EQ(again[0], 9);
}

}  // namespace
