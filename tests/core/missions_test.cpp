// The mission table, levels, the completion check and the mission file.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "tests/support/case_name.h"

using core_test::Core_Test;
using core_Missions = Core_Test;

// The expected row for one mission. Index k in both arrays stands for level k + 1, so index 0
// holds what the first level needs and pays.
struct Mission_Case {
    int mission;
    int title;
    int reward_type;
    std::array<int, 10> thresholds;
    std::array<int, 10> rewards;
};

void PrintTo(const Mission_Case& c, std::ostream* os) { *os << "mission " << c.mission; }

// Core_Test already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Mission_Table : public Core_Test, public ::testing::WithParamInterface<Mission_Case> {};

TEST_P(Mission_Table, ThresholdsAndRewards) {
    Game_MGR& game = Start();
    // An assertion, because the lookups after it rely on the table reaching mission 15.
    ASSERT_EQ(game.Get_Mission_Total(), 16);
    const Mission_Info& info = game.Get_Mission_Info(GetParam().mission);
    EXPECT_EQ(info.Mission_Title.index, GetParam().title);
    EXPECT_EQ(info.Mission_Reward_Type, GetParam().reward_type);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(info.m_Mission_Lv[k].Mission_Clear_Count, GetParam().thresholds[k]) << "level " << k;
        EXPECT_EQ(info.m_Mission_Lv[k].Mission_Reward_Value, GetParam().rewards[k]) << "level " << k;
    }
}

// The thresholds grow by the triangular numbers 1, 3, 6, 10 and so on, times the first one:
// mission 0 needs 5, 15, 30, 50. Rewards of type 2 are multiples of the first, such as 300, 600,
// 900, and those of type 1 run from 2 to 11.
INSTANTIATE_TEST_SUITE_P(
    core, Mission_Table,
    ::testing::Values(
        Mission_Case{0,
                     106,
                     2,
                     {5, 15, 30, 50, 75, 105, 140, 180, 225, 275},
                     {300, 600, 900, 1200, 1500, 1800, 2100, 2400, 2700, 3000}},
        Mission_Case{5,
                     111,
                     2,
                     {1, 3, 6, 10, 15, 21, 28, 36, 45, 55},
                     {500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000}},
        Mission_Case{
            8, 114, 1, {100, 300, 600, 1000, 1500, 2100, 2800, 3600, 4500, 5500}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        Mission_Case{11,
                     117,
                     2,
                     {10, 30, 60, 100, 150, 210, 280, 360, 450, 550},
                     {200, 400, 600, 800, 1000, 1200, 1400, 1600, 1800, 2000}},
        Mission_Case{15,
                     121,
                     1,
                     {30000, 90000, 180000, 300000, 450000, 630000, 840000, 1080000, 1350000, 1650000},
                     {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}),
    [](const auto& test) {
        const auto& c = test.param;
        return test_support::case_name("Mission", c.mission);
    });

TEST_F(core_Missions, EveryMissionHasItsTitleAndStepKind) {
    Game_MGR& game = Start();
    // Indexed by mission. A step of 0 marks a mission with reward type 1; any other value is the
    // reward added per level, so level 10 pays ten steps: 10 * 300 = 3000 for mission 0.
    const int gold_steps[16] = {300, 200, 300, 200, 300, 500, 500, 0, 0, 200, 300, 200, 0, 0, 0, 0};
    for (int m = 0; m < 16; ++m) {
        const Mission_Info& info = game.Get_Mission_Info(m);
        EXPECT_EQ(info.Mission_Title.index, 106 + m);
        EXPECT_EQ(info.Mission_Reward_Type, gold_steps[m] ? 2 : 1) << m;
        if (gold_steps[m]) {
            EXPECT_EQ(info.m_Mission_Lv[9].Mission_Reward_Value, 10 * gold_steps[m]) << m;
        }
    }
    // Comparing addresses shows that an index past the end gives the last mission itself, not a
    // copy or an entry beyond the table.
    EXPECT_EQ(&game.Get_Mission_Info(16), &game.Get_Mission_Info(15));
}

// 12 is cut to 10, while 10 and 9 are stored as given. The last step also shows that a level can
// be lowered again after reaching the top.
TEST_F(core_Missions, MissionLevelStopsAtTen) {
    Game_MGR& game = Start();
    game.Set_Mission_Lv(3, 12);
    EXPECT_EQ(game.Get_Mission_Lv(3), 10);
    game.Set_Mission_Lv(3, 10);
    EXPECT_EQ(game.Get_Mission_Lv(3), 10);
    game.Set_Mission_Lv(3, 9);
    EXPECT_EQ(game.Get_Mission_Lv(3), 9);
}

// The level counts the rewards already collected, so it is also the index of the next threshold.
// Mission 5 needs 1, 3, 6 and so on up to 55; the other missions stay at count 0 and never make
// the check true here.
TEST_F(core_Missions, CompletionNeedsTheNextLevelsThreshold) {
    Game_MGR& game = Start();
    EXPECT_FALSE(game.CHK_Mission_Complete());
    game.Set_Mission_Count(5, 2);  // level 1 needs 1: collectable
    EXPECT_TRUE(game.CHK_Mission_Complete());
    game.Set_Mission_Lv(5, 1);  // level 2 needs 3
    EXPECT_FALSE(game.CHK_Mission_Complete());
    game.Set_Mission_Count(5, 3);
    EXPECT_TRUE(game.CHK_Mission_Complete());
    game.Set_Mission_Count(5, 1000);  // far above: still one level at a time
    // At level 9 the last threshold applies, and 1000 is well over its 55. At level 10 no
    // threshold is left, so the same count no longer matters.
    game.Set_Mission_Lv(5, 9);
    EXPECT_TRUE(game.CHK_Mission_Complete());
    game.Set_Mission_Lv(5, 10);  // finished missions are ignored
    EXPECT_FALSE(game.CHK_Mission_Complete());
}

TEST_F(core_Missions, MissionProgressIsSavedInItsOwnFile) {
    Game_MGR& game = Start();
    game.Set_Mission_Count(13, 45000);
    game.Set_Mission_Lv(13, 2);
    game.Mission_Save();
    EXPECT_EQ(Save_Json("MS.json")["Mission_Sub_Data_13"]["m_Mission_Count"], 45000);
    // Start drops the old runtime before making the new one, so game must not be used from here
    // on. The values read next can only have come through the file.
    Game_MGR& again = Start();
    EXPECT_EQ(again.Get_Mission_Count(13), 45000);
    EXPECT_EQ(again.Get_Mission_Lv(13), 2);
    // A mission that was not set stays at 0, so the saved values went back to their own mission
    // and not to a neighbour.
    EXPECT_EQ(again.Get_Mission_Count(12), 0);
}

TEST_F(core_Missions, OnceBoxAndPolicyRecords) {
    Game_MGR& game = Start();
    EXPECT_EQ(game.Get_Box_Once_Save(), 0);
    game.Set_Box_Once_Save(1);
    game.Start_Once_Save();
    EXPECT_FALSE(game.m_Policy_Data.has_value());
    EXPECT_EQ(game.Policy_Load_Term(), 0);  // no file: a new record, not written
    EXPECT_FALSE(Has_File("Policy.json"));
    game.Policy_Save_GDPR(1);
    // Saving one member keeps the other: the term is still the 0 of the record that was loaded
    // just before.
    EXPECT_EQ(Save_Json("Policy.json"), (engine::Json{{"m_Term", 0}, {"m_GDPR", 1}}));
    // Changes the file behind the game's back. It has no m_GDPR, and the result is 0 rather than
    // the 1 saved a moment ago, so nothing is carried over from the earlier record.
    Write_Save_Json("Policy.json", {{"m_Term", 1}});  // read afresh on every call
    EXPECT_EQ(game.Policy_Load_Term(), 1);
    EXPECT_EQ(game.Policy_Load_GDPR(), 0);
    // Another restart, which ends the first game object, so it has to be the last step.
    EXPECT_EQ(Start().Get_Box_Once_Save(), 1);
}
