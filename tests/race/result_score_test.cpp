// The end of the race: the final score with its bonuses, the best score and the rule for its
// upload, and the mission counters.
#include "hud_fixture.h"
#include "race/car_ctr.h"
#include "race/ui_main.h"
#include "tests/support/case_name.h"

namespace hud_test {
namespace {

class HUD_Result_Test : public HUD_Test {
protected:
    // Ends a race with these parts of the score (the gate is taken away, so no refuel comes).
    void Finish_With(int Distance, int Item, int TakeOver, int Sector) {
        Go();
        HUD().m_GO_Time_Goal->set_active(false);
        Hold_Car();
        // The car's z is the distance driven, so placing it sets the distance part of the score
        // directly.
        Put_Car(static_cast<float>(Distance));
        HUD().m_Score_Item = Item;
        HUD().m_Score_TakeOver = TakeOver;
        HUD().m_Score_Sector = Sector;
        Finish_Race();
    }
    // Owned cars raise the distance bonus, skin levels the item bonus.
    void Set_Bonuses(int Owned_Cars, int Skin_Level) {
        // Each car is written, owned or not, so the cars a new player starts with do not disturb
        // the case.
        for (int car = 0; car < Game_MGR::CAR_TOTAL; ++car) GM().Get_CSI(car).m_My = car < Owned_Cars ? 1 : 0;
        // Only the first skin of car 0 gets the level; other owned cars keep theirs and still add
        // to the item bonus.
        GM().Get_Car_Skin_Data(0).Set_Skin_Lv(0, Skin_Level);
    }
};

// One row: the raw parts of the score, what the player owns, and the scores expected. In the first
// row 1000 gains 5 % and becomes 1050, 300 gains 1 % and becomes 303, and with 500 and 2000
// unchanged the total is 3853.
struct Score_Case {
    int Distance, Item, TakeOver, Sector;
    int Owned_Cars, Skin_Level;
    int Distance_Score, Item_Score, Total;
};

class HUD_Result_Score_Test : public HUD_Result_Test, public ::testing::WithParamInterface<Score_Case> {};

TEST_P(HUD_Result_Score_Test, The_Final_Score_Adds_The_Distance_And_Item_Bonuses) {
    const Score_Case& c = GetParam();
    // Ownership and skin level are set before the stage is built, so the bonuses are in place from
    // its first frame.
    Set_Bonuses(c.Owned_Cars, c.Skin_Level);
    Build_Stage();
    Finish_With(c.Distance, c.Item, c.TakeOver, c.Sector);
    EXPECT_EQ(HUD().Result_Distance_Score(), c.Distance_Score);
    EXPECT_EQ(HUD().Result_Item_Score(), c.Item_Score);
    EXPECT_EQ(HUD().Result_Score(), c.Total);
    EXPECT_EQ(HUD().m_Score_Item, c.Item_Score) << "the popup puts the item bonus into the item score";

    EXPECT_EQ(Text("UI_Result/Popup/Panel_Center/Row_0/Value"), std::to_string(c.Distance_Score));
    // Each owned car is worth 5 % of distance, so three cars read "+15%" and none reads "+0%".
    EXPECT_EQ(Text("UI_Result/Popup/Panel_Center/Row_0/Bonus"), "+" + std::to_string(5 * c.Owned_Cars) + "%");
    EXPECT_EQ(Text("UI_Result/Popup/Panel_Center/Row_1/Value"), std::to_string(c.Item_Score));
    EXPECT_EQ(Text("UI_Result/Popup/Panel_Center/Row_2/Value"), std::to_string(c.TakeOver));
    EXPECT_EQ(Text("UI_Result/Popup/Panel_Center/Row_3/Value"), std::to_string(c.Sector));
    EXPECT_EQ(Text("UI_Result/Popup/Text_Reward_Count/Count"), std::to_string(c.Total));
}

// In the second row each bonus loses its fraction before it is added: 999 + 149 = 1148 and 99 + 8
// = 107, together 1255. In the third row the skin level of 1 gives nothing, because the car it
// belongs to is not owned.
INSTANTIATE_TEST_SUITE_P(Cases, HUD_Result_Score_Test,
                         ::testing::Values(Score_Case{1000, 300, 500, 2000, 1, 1, 1050, 303, 3853},
                                           Score_Case{999, 99, 0, 0, 3, 7, 1148, 107,
                                                      1255},  // 15 % and 7 + 1 + 1 %: 149.85 and 8.91 truncated
                                           Score_Case{500, 100, 70, 0, 0, 1, 500, 100,
                                                      670},  // no car owned: no bonus at all
                                           Score_Case{0, 0, 0, 1000, 1, 1, 0, 0, 1000}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             return test_support::case_name("Distance", c.Distance, "Sector", c.Sector);
                         });

// One row: the best score stored before, the new score, how the gates were passed, and whether the
// score counts as best and is uploaded. The last two are separate, since a best score can be kept
// without being sent.
struct Best_Case {
    const char* Name;
    int Stored_Best;
    int Score;
    int Sector_Index;
    bool All_Gates_Flagged;
    bool Beyond_Goal;
    bool Best;
    bool Uploaded;
};

class HUD_Result_Best_Test : public HUD_Result_Test, public ::testing::WithParamInterface<Best_Case> {};

TEST_P(HUD_Result_Best_Test, Only_A_Better_Score_Is_Best_And_Only_A_Plausible_One_Is_Uploaded) {
    const Best_Case& c = GetParam();
    GM().Score_Total(c.Stored_Best);
    Build_Stage({.Ranking = true});
    Go();
    HUD().m_Sector_Index = c.Sector_Index;
    // Flags the gates before the current sector as passed. When one is to be missed, gate 2 is
    // left at 0, which takes a sector index of at least 3 to be noticed.
    for (int sector = 1; sector < c.Sector_Index; ++sector)
        GM().m_CHK_Sector[static_cast<std::size_t>(sector)] = c.All_Gates_Flagged || sector != 2 ? 1 : 0;
    // A negative distance to the goal means that the car is already past the next gate although
    // the sector has not advanced.
    if (c.Beyond_Goal) HUD().m_fTime_Goal_Distance = -1.0f;
    // With the other parts at 0, the sector score is the final score, so the limits in the table
    // are met exactly.
    Finish_With(0, 0, 0, c.Score);

    EXPECT_EQ(HUD().m_bBest_Score, c.Best);
    EXPECT_EQ(GM().Score_Total(), c.Best ? c.Score : c.Stored_Best);
    EXPECT_EQ(Active("UI_Result/Popup/Text_Best_Ani"), c.Best);
    // Stops the test on a wrong count, because the lines below read the first upload.
    ASSERT_EQ(m_Ranking.Uploads.size(), c.Uploaded ? 1u : 0u);
    if (c.Uploaded) {
        EXPECT_EQ(m_Ranking.Uploads[0].Score, c.Score);
        EXPECT_EQ(m_Ranking.Uploads[0].Play_Count, GM().Play_Count());
    }
    if (c.Best) {
        // The car stood at 0, so the distance stored with the best score is 0, while the sector
        // count follows the sector index.
        EXPECT_EQ(GM().LOG_Distance(), 0);
        EXPECT_EQ(GM().LOG_Sector_Count(), c.Sector_Index);
    }
}

// A tie is not a best score. Above 100000 the upload needs sector 3 or later, while exactly 100000
// still passes in sector 2. A missed gate or a car beyond the next gate also stops the upload, yet
// the score stays the player's best in each of these rows.
INSTANTIATE_TEST_SUITE_P(Cases, HUD_Result_Best_Test,
                         ::testing::Values(Best_Case{"tie", 5000, 5000, 1, true, false, false, false},
                                           Best_Case{"lower", 5000, 4000, 1, true, false, false, false},
                                           Best_Case{"higher", 5000, 5001, 1, true, false, true, true},
                                           Best_Case{"over_100000_in_sector_2", 0, 120000, 2, true, false, true, false},
                                           Best_Case{"over_100000_in_sector_3", 0, 120000, 3, true, false, true, true},
                                           Best_Case{"exactly_100000_in_sector_2", 0, 100000, 2, true, false, true,
                                                     true},
                                           Best_Case{"a_gate_missed", 0, 5000, 3, false, false, true, false},
                                           Best_Case{"beyond_the_next_gate", 0, 5000, 1, true, true, true, false}),
                         [](const ::testing::TestParamInfo<Best_Case>& Case) { return std::string(Case.param.Name); });

TEST_F(HUD_Result_Test, Without_A_Ranking_Client_A_Best_Score_Is_Kept_And_Nothing_Is_Sent) {
    Build_Stage();
    Finish_With(0, 0, 0, 7000);
    EXPECT_TRUE(HUD().m_bBest_Score);
    EXPECT_EQ(GM().Score_Total(), 7000);
    EXPECT_TRUE(m_Ranking.Uploads.empty());
}

TEST_F(HUD_Result_Test, The_Result_Hides_The_Racing_HUD_And_The_Truck_Warning_And_Keeps_The_Music) {
    Build_Stage();
    Go();
    // The alarm is raised by hand, without a truck, to show that the result screen itself puts it
    // back to 0.
    Game_MGR::Instance->runtime().service<Race_Session>().TRUCK_ALARM = 1;
    HUD().Screen_Effect_Hit_Finish();
    EXPECT_TRUE(GM().IsPlay_Music());
    // Without this check the two buttons could be found hidden below just because they never
    // showed.
    EXPECT_TRUE(Active("Btn_Pause") && Active("Btn_Camera")) << "while racing";
    // Clears the sounds of the start and the race, so the popup's slide sound is counted from the
    // finish on.
    Sounds();
    Finish_With(100, 0, 0, 0);
    for (const char* hidden : {"UI_Info", "UI_Fuel", "UI_Distance", "Panel_Right_Booster", "Panel_A_1",
                               "IMG_Screen_Effect_Red", "Text_Alarm", "Btn_Pause", "Btn_Camera"})
        EXPECT_FALSE(Active(hidden)) << hidden;
    EXPECT_TRUE(Shown("UI_Result"));
    EXPECT_EQ(Game_MGR::Instance->runtime().service<Race_Session>().TRUCK_ALARM, 0);
    EXPECT_TRUE(GM().IsPlay_Music()) << "the result is not silent";
    EXPECT_EQ(Count(Sounds(), "SE_Slide_Popup"), 1);
}

struct Mission_Expectation {
    int Mission;
    int Count;
};

// Starting counts are chosen so that the three kinds of mission can be told apart: those that add
// up over races, those that keep the highest value, and those a race must not touch.
TEST_F(HUD_Result_Test, A_Race_Counts_Every_Mission_It_Takes_Part_In_And_Saves_Them) {
    GM().Set_Item_Select(1, 1);
    GM().Set_Item_Select(2, 1);
    // An adding mission: the 1340 of this race go on top, which gives 2340.
    GM().Set_Mission_Count(2, 1000);
    GM().Set_Mission_Count(7, 10);  // raised only when beaten
    // Mission 12 starts above what this race reaches and must stay at 5000, while mission 14
    // starts at 100 and must rise to 500.
    GM().Set_Mission_Count(12, 5000);
    GM().Set_Mission_Count(14, 100);
    GM().Set_Mission_Count(4, 3);  // not a race mission
    Build_Stage();
    Go();
    HUD().m_Sector_Index = 3;
    Car().m_OverTake_Perfect = 3;
    Car().m_Hit_Count = 2;
    GM().LOG_Item_Fuel_Count(1);
    GM().LOG_Item_Nitri_Count(2);
    GM().LOG_Item_Turbo_Count(1);
    Finish_With(800, 0, 500, 0);  // 840 with the 5 % distance bonus, 1340 in all
    ASSERT_EQ(HUD().Result_Score(), 1340);

    // The values are then read through new managers, so a counter that was raised in memory but
    // not saved fails below.
    Start_Managers();  // the counters come back from the mission file
    for (const Mission_Expectation& e :
         {Mission_Expectation{0, 1}, Mission_Expectation{1, 1340}, Mission_Expectation{2, 2340},
          Mission_Expectation{3, 4}, Mission_Expectation{4, 3}, Mission_Expectation{5, 0}, Mission_Expectation{6, 2},
          Mission_Expectation{7, 10}, Mission_Expectation{8, 3}, Mission_Expectation{9, 2}, Mission_Expectation{10, 2},
          Mission_Expectation{11, 2}, Mission_Expectation{12, 5000}, Mission_Expectation{13, 840},
          Mission_Expectation{14, 500}, Mission_Expectation{15, 500}})
        EXPECT_EQ(GM().Get_Mission_Count(e.Mission), e.Count) << "mission " << e.Mission;
}

TEST_F(HUD_Result_Test, A_Score_That_Is_Not_A_Best_Leaves_The_Best_Score_Mission_Alone) {
    // A best score of 50000 is out of reach for a race of distance 100, so the race ends without a
    // new best.
    GM().Score_Total(50000);
    // An odd number that no step of this race would produce, so any write to mission 1 shows.
    // Mission 0 still goes up to 1, because the race itself counts whatever its score.
    GM().Set_Mission_Count(1, 123);
    Build_Stage();
    Finish_With(100, 0, 0, 0);
    EXPECT_EQ(GM().Get_Mission_Count(1), 123);
    EXPECT_EQ(GM().Get_Mission_Count(0), 1);
}

}  // namespace
}  // namespace hud_test
