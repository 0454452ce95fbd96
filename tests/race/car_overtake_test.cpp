// Overtakes: detection with the traffic cars' pass strips, tracking and its timeout, and the
// scoring bands of the lateral gap.
#include <gtest/gtest.h>

#include <string>

#include "anim/particle_effect.h"
#include "car_fixture.h"
#include "physics/box_collider.h"
#include "race/car_ctr.h"
#include "race/car_npc.h"
#include "race/ui_main.h"
#include "ui/text.h"

namespace car_test {
namespace {

// Each driving test calls Start_Race first, because that builds the stage, then sets the player
// and a traffic car at known positions and reads the car's counters and the HUD after the pass.
// The lane cases show which lateral distances register as an overtake, while the single tests
// cover a pass without a gap, the timeout of a tracked car and the skipping of the car counted
// last. The band test needs no driving: it calls Floating_Text directly with chosen gaps.
constexpr float TRAFFIC_Z = 30.0f;

class Car_Overtake_Test : public Car_Race_Test {
protected:
    // The control settings are made before the stage is built, so the race begins under them. Auto
    // 0 leaves the car standing, which the timeout test relies on.
    void Start_Race(int Select_Car = 0, int Auto = 1) {
        GM().Game_UI_Auto(Auto);
        GM().Game_UI_Tilt(0);
        Build_Stage({.Select_Car = Select_Car});
        Go();
    }
    // Drives along the car's own x until it is well past z.
    void Drive_Past(float Z) {
        // The limit of 600 frames ends the loop for a car that is blocked or stands still. The
        // assertion below then fails, but it only leaves this helper: the calling test runs on.
        for (int frame = 0; frame < 600 && Car().Car_Pos_Z() < Z + 10.0f; ++frame) Tick();
        ASSERT_GT(Car().Car_Pos_Z(), Z + 10.0f);
    }
    static bool Shown(const anim::ParticleEffect* Spark) {
        return Spark && Spark->object().active_in_hierarchy() && Spark->is_playing();
    }
};

struct Pass_Case {
    const char* Name;
    int Select_Car;
    float Player_X;
    float Traffic_X;
    bool Hit_Before;  // the traffic car was crashed into (no longer live)
    bool Counts;
    bool Left;  // the traffic car is on the player's left
};

class Car_Pass_Test : public Car_Overtake_Test, public ::testing::WithParamInterface<Pass_Case> {};

TEST_P(Car_Pass_Test, APassCountsWhenTheBodyBoxReachesBothStripsOfALiveCar) {
    const Pass_Case& c = GetParam();
    Start_Race(c.Select_Car);
    Put_Car(c.Player_X, 0.0f);
    Car_NPC& traffic = Place_Traffic(0, c.Traffic_X, TRAFFIC_Z);
    if (c.Hit_Before) traffic.Hit_Player();
    Drive_Past(TRAFFIC_Z);
    // This holds for the Hit_Before case too: calling Hit_Player on the traffic car must not count
    // as a crash of the player.
    EXPECT_EQ(Car().m_Hit_Count, 0);
    EXPECT_EQ(Car().m_OverTake, c.Counts ? 1 : 0);
    // -100 is the value while no car has been counted. It differs from the -1 that
    // m_Pass_Car_Index holds when no car is tracked.
    EXPECT_EQ(Car().m_Pass_Car_Index_Old, c.Counts ? traffic.m_NPC_Car_Index : -100);
    if (!c.Counts) return;
    EXPECT_EQ(Shown(Car().m_PS_Effect_OT_Left), c.Left);
    EXPECT_EQ(Shown(Car().m_PS_Effect_OT_Right), !c.Left);
    // Gap = centre distance - half the player's collider (1.6) - half the traffic car's (2.0),
    // above 0.45 in every case here: the minimum.
    EXPECT_EQ(Car().m_OverTake_Bonus, GM().m_OverTake_Score_Min);
    // With the outer lanes the gap is 2.29 - 0.8 - 1.0 = 0.49, and as this is the race's first
    // pass the HUD holds just that one bonus.
    EXPECT_EQ(HUD().m_Score_TakeOver, GM().m_OverTake_Score_Min);
}

// The middle lanes are 2.52 apart in both of their cases, so only the selected car decides whether
// the strips are reached. Traffic at -1.26 is to the right of a player at -3.55, and the case at
// 3.55 mirrors it. The last case repeats the first with a car that is no longer live.
INSTANTIATE_TEST_SUITE_P(Lanes, Car_Pass_Test,
                         ::testing::Values(Pass_Case{"OuterLanesHalfWidth08", 0, -3.55f, -1.26f, false, true, false},
                                           Pass_Case{"MiddleLanesHalfWidth08", 0, -1.26f, 1.26f, false, false, false},
                                           Pass_Case{"MiddleLanesHalfWidth10", 1, -1.26f, 1.26f, false, true, false},
                                           Pass_Case{"TrafficOnTheLeft", 0, 3.55f, 1.26f, false, true, true},
                                           Pass_Case{"CarHitBefore", 0, -3.55f, -1.26f, true, false, false}),
                         [](const ::testing::TestParamInfo<Pass_Case>& param_info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold only letters, digits and underscores.
                             return std::string(param_info.param.Name);
                         });

TEST_F(Car_Overtake_Test, ACloseShaveIsPerfect) {
    Start_Race();
    Put_Car(0.0f, 0.0f);
    // The gap is 1.8 - 0.8 - 1.0 = 0, inside the band up to 0.05 that pays the maximum.
    Car_NPC& traffic = Place_Traffic(0, 1.8f, TRAFFIC_Z);
    traffic.m_Box_Collider->set_enabled(false);  // side by side with no gap at all, without a crash
    Drive_Past(TRAFFIC_Z);
    EXPECT_EQ(Car().m_OverTake, 1);
    EXPECT_EQ(Car().m_OverTake_Perfect, 1);
    EXPECT_EQ(Car().m_OverTake_Bonus, GM().m_OverTake_Score_Max);
    EXPECT_EQ(HUD().m_Combo_Count, 1);
}

TEST_F(Car_Overtake_Test, ATrackedCarNotPassedWithinHalfASecondIsDroppedAndTrackedAfresh) {
    Start_Race(0, 0);  // no throttle: the car stands with its nose on the back strip
    Car_NPC& traffic = Place_Traffic(0, 2.0f, TRAFFIC_Z);
    Put_Car(0.0f, TRAFFIC_Z - 3.0f);
    Physics_Steps(1);

    const int index = traffic.m_NPC_Car_Index;
    ASSERT_EQ(Car().m_Pass_Car_Index, index);
    int dropped_at = -1;
    // Counting starts at 2 because one physics step has already run. If the car is never dropped,
    // dropped_at stays -1 and the lower bound below fails.
    for (int step = 2; step <= 40 && dropped_at < 0; ++step) {
        Physics_Steps(1);
        if (Car().m_Pass_Car_Index == -1) dropped_at = step;
    }
    // Half a second is 25 steps of 0.02 s. The two extra steps leave room for rounding in the
    // countdown and for the step that notices its end.
    ASSERT_GE(dropped_at, 25);
    ASSERT_LE(dropped_at, 27);
    EXPECT_FLOAT_EQ(Car().m_fPass_Delay, Car().m_fPass_Delay_Max);
    Physics_Steps(1);
    EXPECT_EQ(Car().m_Pass_Car_Index, index) << "still on the back strip: tracked again";
    // The step that tracks the car again also takes its own 0.02 s off the refilled timer.
    EXPECT_NEAR(Car().m_fPass_Delay, Car().m_fPass_Delay_Max - 0.02f, 1e-5f);
    EXPECT_EQ(Car().m_OverTake, 0);
}

TEST_F(Car_Overtake_Test, TheCarLastCountedIsIgnoredUntilAnotherCarIsCounted) {
    Start_Race();
    Put_Car(-3.55f, 0.0f);
    Car_NPC& first = Place_Traffic(0, -1.26f, TRAFFIC_Z);
    Drive_Past(TRAFFIC_Z);
    ASSERT_EQ(Car().m_OverTake, 1);

    // The first car's index is still in m_Pass_Car_Index_Old, so this second pass must leave the
    // count at 1.
    Put_Car(-3.55f, 0.0f);  // behind it again
    Drive_Past(TRAFFIC_Z);
    EXPECT_EQ(Car().m_OverTake, 1);

    Place_Traffic(1, -1.26f, TRAFFIC_Z + 100.0f);
    Drive_Past(TRAFFIC_Z + 100.0f);
    EXPECT_EQ(Car().m_OverTake, 2);

    Put_Car(-3.55f, 0.0f);
    // A car that is no longer live would not count either, so this rules out that cause before the
    // last pass. The drive ends just beyond z 40, well short of the second car at 130.
    ASSERT_TRUE(first.m_bLive);
    Drive_Past(TRAFFIC_Z);
    EXPECT_EQ(Car().m_OverTake, 3) << "the first car counts again once another was counted";
}

struct Band_Case {
    float Gap;
    int Points;
    bool Perfect;
};

TEST_F(Car_Overtake_Test, TheGapDecidesThePointsInBandsOfFiveHundredths) {
    Build_Stage();
    GM().m_OverTake_Score_Min = 50;
    GM().m_OverTake_Score_Max = 100;
    Car_Ctr& car = Car();
    // Each band pays a ninth of the 50 points between minimum and maximum less than the one
    // before, with the fraction cut off: 100 - 5.56 gives 94, 100 - 11.11 gives 88. A band
    // includes its upper edge, so 0.05 still pays 100 and 0.051 pays 94. A negative gap means
    // overlapping boxes and counts as perfect.
    const Band_Case cases[] = {
        {-0.3f, 100, true}, {0.0f, 100, true},  {0.05f, 100, true}, {0.051f, 94, false}, {0.1f, 94, false},
        {0.12f, 88, false}, {0.15f, 88, false}, {0.2f, 83, false},  {0.25f, 77, false},  {0.3f, 72, false},
        {0.35f, 66, false}, {0.4f, 61, false},  {0.45f, 55, false}, {0.451f, 50, false}, {3.0f, 50, false},
    };
    int index = 0;
    for (const Band_Case& c : cases) {
        SCOPED_TRACE(c.Gap);
        const int bonus = car.m_OverTake_Bonus;
        const int perfect = car.m_OverTake_Perfect;
        const int take_over = HUD().m_Score_TakeOver;
        // Taken before the call, since Floating_Text moves m_PFT_Index on to the next text.
        engine::SceneObject& text = *car.m_PFT[static_cast<std::size_t>(index)];

        car.Floating_Text(index % 2 == 0, c.Gap);
        EXPECT_EQ(car.m_OverTake_Bonus - bonus, c.Points);
        EXPECT_EQ(car.m_OverTake_Perfect - perfect, c.Perfect ? 1 : 0);
        EXPECT_EQ(HUD().m_Combo_Count > 0, c.Perfect) << "a perfect overtake extends the combo, others break it";
        EXPECT_GE(HUD().m_Score_TakeOver - take_over, c.Points);
        EXPECT_TRUE(text.active_self());
        EXPECT_EQ(text.transform().child(0)->child(1)->object().get<ui::Text>()->text, "+" + std::to_string(c.Points));
        index = (index + 1) % car.m_PFT_Total;
        EXPECT_EQ(car.m_PFT_Index, index) << "the texts are used in turn";
    }
}

}  // namespace
}  // namespace car_test
