// Traffic lane changes: the side chosen, the indicators, waiting for a clear lane, going back
// when a car comes alongside, weaving cars with hazard lights. The player comes up from behind
// at Player_Speed, as in a race.
#include <gtest/gtest.h>

#include <cmath>

#include "road_fixture.h"

namespace road_test {
namespace {

constexpr float Player_Speed = 30.0f;
constexpr int Changer = 3;  // a kind of size class 1
constexpr int Van = 6;      // size class 2: never changes lane by itself

// The lights hang under the model, child 0 of the car, and a light counts as on when its own
// object is active. The name must be one of that model's objects, since the result of find is used
// directly.
bool Light(const Car_NPC& car, const char* name) {
    return car.transform().child(0)->find(name)->object().active_self();
}

bool On_Lane_Centre(const Car_NPC& car) {
    // The first two conditions say that the car has stopped steering and sits on its target. The
    // third ties that target to the lane the car counts as its own, so stopping elsewhere is no
    // arrival.
    return car.m_Steer_Direction.x == 0.0f && std::abs(car.m_fTarget_Pos_X - car.PositionX()) < 1e-4f &&
           std::abs(car.PositionX() - NPC_MGR::Line_Pos[static_cast<std::size_t>(car.m_Line_Current)]) < 0.2f;
}

// Drives until the car has arrived on its target lane (at most `seconds`).
bool Arrive(Road_Stage& stage, const Car_NPC& car, float seconds) {
    // Each pass drives one 0.02 s frame before looking, so a car already in place still moves
    // once. Three seconds come to about 150 frames, in which the player covers some 90 units.
    for (int frame = 0; frame < static_cast<int>(seconds / 0.02f); ++frame) {
        stage.Drive(Player_Speed, 0.02f);
        if (On_Lane_Centre(car)) return true;
    }
    return false;
}

class race_road_Traffic_Lanes : public ::testing::Test {
protected:
    Road_Stage stage{{.Unit_Table = Small_Unit_Table, .Spawn_Table = Quiet_Spawn_Table}};

    // A car 100 ahead of the player; two frames later it has started, woken and taken its first step.
    Car_NPC& Place(int kind, int lane, int rate, int delay, float ahead = 100.0f) {
        Car_NPC& car = Place_Car(stage, kind, lane, stage.car().transform().position().z + ahead, rate, delay);
        stage.Drive(Player_Speed, 0.04f);
        return car;
    }
};

struct Side_Case {
    int from;
    int to;
    const char* indicator;
};

TEST(race_road_Traffic_Lanes_Sides, ACarOnTheOuterLanesAlwaysTurnsInwards) {
    const Side_Case cases[] = {{0, 1, "NPC_Light_R"}, {3, 2, "NPC_Light_L"}};
    for (const Side_Case& c : cases) {
        // Several seeds are tried because a side drawn at random could turn inwards by luck. On an
        // outer lane the result must not depend on the draw.
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << "lane " << c.from << ", seed " << seed);
            Road_Stage stage({.Unit_Table = Small_Unit_Table, .Spawn_Table = Quiet_Spawn_Table, .Seed = seed});
            Car_NPC& car = Place_Car(stage, Changer, c.from, 100.0f, 10, 3);
            stage.Frames(2);
            // m_Line_Current names the destination as soon as the change begins, while the car is
            // still near the lane kept in m_Line_Original. PositionX only catches up over the
            // following frames.
            EXPECT_EQ(car.m_Line_Current, c.to);
            EXPECT_EQ(car.m_Line_Original, c.from);
            EXPECT_EQ(car.m_fTarget_Pos_X, NPC_MGR::Line_Pos[static_cast<std::size_t>(c.to)]);
            EXPECT_TRUE(car.routine_running(c.indicator));
        }
    }
}

TEST_F(race_road_Traffic_Lanes, AfterEachChangeTheCarIdlesThenSignalsForASecondThenChangesAgain) {
    Car_NPC& car = Place(Changer, 0, 10, 3);
    ASSERT_EQ(car.m_Line_Current, 1);
    ASSERT_TRUE(Arrive(stage, car, 3.0f));
    EXPECT_FALSE(car.routine_running("NPC_Light_R")) << "the indicator stops on arrival";
    EXPECT_FALSE(Light(car, "Eff_Car_Light_R"));
    EXPECT_FALSE(Light(car, "Eff_Car_Light_L"));
    EXPECT_FALSE(car.m_bCHK_Side_Select);
    // With a delay of 3 the timer restarts at -3 and counts up. A side is chosen at -1, after two
    // seconds, and the change comes at 0, a second later. The drives below stop at about -1.1,
    // -0.9 and 0.1, just around those moments.
    EXPECT_NEAR(car.m_fDelay_Side_Idle, -3.0f, 0.05f);

    stage.Drive(Player_Speed, 1.9f);  // idle: N - 1 = 2 seconds
    EXPECT_FALSE(car.m_bCHK_Side_Select);
    EXPECT_EQ(car.m_Line_Current, 1);
    stage.Drive(Player_Speed, 0.2f);  // a side is chosen and signalled
    EXPECT_TRUE(car.m_bCHK_Side_Select);
    // From lane 1 the car may go either way, so both indicators are accepted here and the later
    // check only asks that it left lane 1.
    EXPECT_TRUE(car.routine_running("NPC_Light_L") || car.routine_running("NPC_Light_R"));
    EXPECT_EQ(car.m_Line_Current, 1) << "signalling before the change";
    stage.Drive(Player_Speed, 1.0f);
    EXPECT_NE(car.m_Line_Current, 1) << "changed after a second of signalling";
    EXPECT_EQ(car.m_Line_Original, 1);
}

TEST_F(race_road_Traffic_Lanes, TheIndicatorBlinksEveryFifthOfASecond) {
    Car_NPC& car = Place(Changer, 0, 10, 3);
    ASSERT_TRUE(car.routine_running("NPC_Light_R"));
    // Moves the sampling to the middle of the 0.2 s steps. The light is then read about 0.1, 0.3
    // and 0.5 s after it starts, where a frame more or less does not matter.
    stage.Drive(Player_Speed, 0.1f);  // between toggles
    for (bool on : {true, false, true}) {
        EXPECT_EQ(Light(car, "Eff_Car_Light_R"), on);
        EXPECT_FALSE(Light(car, "Eff_Car_Light_L"));
        stage.Drive(Player_Speed, 0.2f);
    }
}

TEST_F(race_road_Traffic_Lanes, ACarWaitsWhileTheLaneBesideIsTaken) {
    // The blocker is placed first so that it is already beside the car when the car takes its
    // first step, which is when the change would otherwise begin.
    Car_NPC& blocker = Place_Car(stage, 1, 1, 100.0f);
    blocker.Hit_Player();  // stands in lane 1, just ahead
    Car_NPC& car = Place(Changer, 0, 10, 3, 95.0f);
    ASSERT_TRUE(car.Run());
    for (int i = 0; i < 30; ++i) {
        stage.Drive(Player_Speed, 0.02f);
        ASSERT_EQ(car.m_Line_Current, 0) << "frame " << i;
        ASSERT_NEAR(car.PositionX(), NPC_MGR::Line_Pos[0], 1e-4f);
    }
    blocker.Race_Off();
    // Three frames are enough, so a waiting car looks again straight away and does not go through
    // another idle period first.
    stage.Drive(Player_Speed, 0.06f);
    EXPECT_EQ(car.m_Line_Current, 1) << "changes as soon as the side is clear";
}

TEST_F(race_road_Traffic_Lanes, ACarComingAlongsideSendsTheChangingCarBackToItsLane) {
    Car_NPC& car = Place(Changer, 0, 10, 3);
    ASSERT_EQ(car.m_Line_Current, 1);
    stage.Drive(Player_Speed, 0.2f);
    ASSERT_GT(car.PositionX(), NPC_MGR::Line_Pos[0]) << "on its way";

    // Placed at the same z in the destination lane, while the car is between lanes. The hit pins
    // it there, so the lane stays taken.
    Car_NPC& intruder = Place_Car(stage, 1, 1, car.transform().position().z);
    intruder.Hit_Player();
    stage.Drive(Player_Speed, 0.06f);
    EXPECT_EQ(car.m_Line_Current, 0);
    EXPECT_EQ(car.m_fTarget_Pos_X, NPC_MGR::Line_Pos[0]);
    EXPECT_TRUE(Arrive(stage, car, 3.0f));
    // Arrive accepts whichever lane is current, so this check is what shows that the car came back
    // to lane 0 and did not try lane 1 again.
    EXPECT_EQ(car.m_Line_Current, 0);
}

TEST_F(race_road_Traffic_Lanes, AWeavingCarFlashesItsHazardLightsAndKeepsChangingLanes) {
    // A delay of 1 leaves N - 1 = 0 seconds of idling, which is what makes the car weave. The
    // hazard routine must run from creation, before the first frame.
    Car_NPC& car = Place_Car(stage, 2, 1, 100.0f, 10, 1);
    EXPECT_TRUE(car.routine_running("NPC_Light_Both"));
    EXPECT_EQ(car.m_Steer_Speed, 5.0f);

    // Both lights toggle together every 0.35 s (from off).
    for (bool on : {false, true, false, true}) {
        stage.Drive(Player_Speed, 0.1f);
        EXPECT_EQ(Light(car, "Eff_Car_Light_L"), on);
        EXPECT_EQ(Light(car, "Eff_Car_Light_R"), on);
        stage.Drive(Player_Speed, 0.25f);
    }

    int changes = 0;
    int lane = car.m_Line_Current;
    // Also stops once the car is no longer live: the player gains on it and it is taken off the
    // road when it falls too far behind.
    for (int frame = 0; frame < 150 && car.Live(); ++frame) {
        stage.Drive(Player_Speed, 0.02f);
        changes += car.m_Line_Current != lane;
        lane = car.m_Line_Current;
    }
    EXPECT_GE(changes, 3) << "no idle time between changes";
    EXPECT_TRUE(car.routine_running("NPC_Light_Both")) << "hazard lights stay on through the changes";
}

struct Keep_Case {
    const char* name;
    int kind;
    int rate;
    int delay;
};

TEST(race_road_Traffic_Lanes_Keep, CarsThatNeverChangeOrAreNotOfSizeOneKeepTheirLane) {
    // Each row has one reason to stay. The first car is of a kind that does change lanes but has
    // rate 0; the van has the rate and delay that make the other kind change, and only its size
    // holds it back.
    const Keep_Case cases[] = {{"line change 0", Changer, 0, 0}, {"van", Van, 10, 3}};
    for (const Keep_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Road_Stage stage({.Unit_Table = Small_Unit_Table, .Spawn_Table = Quiet_Spawn_Table});
        Car_NPC& car = Place_Car(stage, c.kind, 0, 100.0f, c.rate, c.delay);
        stage.Drive(Player_Speed, 3.0f);
        EXPECT_EQ(car.m_Line_Current, 0);
        EXPECT_NEAR(car.PositionX(), NPC_MGR::Line_Pos[0], 1e-4f);
    }
}

}  // namespace
}  // namespace road_test
