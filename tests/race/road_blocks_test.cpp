// Road blocks: a pool of five per block type, placed ahead of the car, the type switching after
// the selected stage's loop count.
#include <gtest/gtest.h>

#include "road_fixture.h"

namespace road_test {
namespace {

// Which pool (type, index) holds the block at z, or (-1, -1).
std::pair<int, int> Block_At(Load_MGR& load, float z) {
    // Compares floats exactly, which works because the blocks lie at whole multiples of 50. The
    // first match counts, and type 0 is searched first.
    for (std::size_t type = 0; type < load.m_Road_Block_Info.size(); ++type) {
        const auto& list = load.m_Road_Block_Info[type].m_Road_List;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->transform().position().z == z) return {static_cast<int>(type), static_cast<int>(i)};
    }
    return {-1, -1};
}

TEST(race_road_Blocks, PoolsAreMadeOnceWithOnlyTheFirstTypeShown) {
    Road_Stage stage({.Spawn_Table = Quiet_Spawn_Table, .Stage_Loop = 30});
    Load_MGR& load = stage.load();
    ASSERT_EQ(load.m_Road_Block_Info.size(), 2u);
    for (std::size_t type = 0; type < 2; ++type) {
        ASSERT_EQ(load.m_Road_Block_Info[type].m_Road_List.size(), 5u);
        for (const engine::SceneObject* block : load.m_Road_Block_Info[type].m_Road_List)
            EXPECT_EQ(block->active_self(), type == 0);
    }
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(Block_At(load, 50.0f * static_cast<float>(c)), std::make_pair(0, c)) << "block " << c;
    EXPECT_EQ(load.m_Road_Count, 5);
    // -4500 lies far behind the start, where the blocks of the unused type wait.
    EXPECT_EQ(load.m_Road_Block_Info[1].m_Road_List[0]->transform().position().z, -4500.0f);
}

TEST(race_road_Blocks, OneBlockPerFrameOnceTheCarPassesTheTarget) {
    Road_Stage stage({.Spawn_Table = Quiet_Spawn_Table, .Stage_Loop = 30});
    Load_MGR& load = stage.load();
    // Standing exactly on the target of 50 adds nothing; the car must be beyond it.
    stage.Set_Car_Z(50.0f);
    stage.Frames(2);
    EXPECT_EQ(load.m_Road_Count, 5) << "not beyond the target yet";
    // 1000 is beyond many targets at once, yet one frame places one block. Block 5 goes to 5 * 50
    // = 250 and the target moves from 50 to 100.
    stage.Set_Car_Z(1000.0f);
    stage.Frames(1);
    EXPECT_EQ(load.m_Road_Count, 6);
    EXPECT_EQ(load.m_fRoad_Target_Length, 100.0f);
    EXPECT_EQ(Block_At(load, 250.0f), std::make_pair(0, 0)) << "the oldest block moves ahead";
    stage.Frames(3);
    EXPECT_EQ(load.m_Road_Count, 9);
}

TEST(race_road_Blocks, TheFirstTypeServesTheLoopCountThenEachStretchOneMore) {
    Road_Stage stage({.Spawn_Table = Quiet_Spawn_Table, .Stage_Loop = 3});
    Load_MGR& load = stage.load();
    // Far enough that the car stays beyond the target for all ten frames, so each frame adds one
    // block.
    stage.Set_Car_Z(1.0e6f);
    stage.Frames(10);  // blocks 5 .. 14
    // Indexed by block number. Both pools go round on their own: type 0 comes back at block 7 with
    // index 3, where it had stopped, and wraps to 0 at block 9.
    const std::pair<int, int> expected[] = {
        {0, 0}, {0, 1}, {0, 2},          // type 0: three blocks
        {1, 0}, {1, 1}, {1, 2}, {1, 3},  // type 1: four
        {0, 3}, {0, 4}, {0, 0}, {0, 1},  // type 0 again: four, its pool reused in turn
        {1, 4}, {1, 0}, {1, 1}, {1, 2},
    };
    // Only the last five placements of each pool are still where they were put.
    for (int c = 5; c < 15; ++c) {
        const auto [type, index] = expected[c];
        const auto& list = load.m_Road_Block_Info[static_cast<std::size_t>(type)].m_Road_List;
        // Finds the last block laid with the same object. Block 5 uses {1, 2}, which block 14
        // moves again, so block 5 is skipped and blocks 6 to 14 are checked.
        int last_use = c;
        for (int later = c + 1; later < 15; ++later)
            if (expected[later] == expected[c]) last_use = later;
        if (last_use != c) continue;
        EXPECT_EQ(list[static_cast<std::size_t>(index)]->transform().position().z, 50.0f * static_cast<float>(c))
            << "block " << c;
    }
    EXPECT_EQ(load.m_Road_Block_Type, 1);
    for (const engine::SceneObject* block : load.m_Road_Block_Info[0].m_Road_List)
        EXPECT_TRUE(block->active_self()) << "the previous type's blocks are left as they are";
}

struct Stage_Case {
    int select_stage;
    int expected_loop;
};

TEST(race_road_Blocks, TheLoopCountIsTheSelectedStages) {
    // Stages outside 0 to 3, here 4 and -1, fall back to the beach loop of 2.
    const Stage_Case cases[] = {{0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 2}, {-1, 2}};
    for (const Stage_Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.select_stage);
        Road_Stage stage({.Spawn_Table = Quiet_Spawn_Table});
        Game_MGR& game = stage.game();
        game.m_Stage_Beach_Loop = 2;
        game.m_Stage_Beach_Night_Loop = 3;
        game.m_Stage_City_Loop = 4;
        game.m_Stage_City_Night_Loop = 5;
        game.m_Select_Stage = c.select_stage;
        Load_MGR& load = stage.load();
        // The stage has already placed blocks, so type and loop index are put back to count a
        // fresh stretch. For stage 1, three blocks stay at type 0 and the fourth switches to type
        // 1.
        load.m_Road_Block_Type = 0;
        load.m_Road_Block_Loop_Index = 0;
        load.Road_Add(c.expected_loop);
        EXPECT_EQ(load.m_Road_Block_Type, 0);
        load.Road_Add(1);
        EXPECT_EQ(load.m_Road_Block_Type, 1);
    }
}

}  // namespace
}  // namespace road_test
