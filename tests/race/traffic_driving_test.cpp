// Traffic cars driving: the pool, waking up near the player, the speed limit by distance,
// braking behind other cars, the oncoming truck, leaving the road and crashes.
#include <gtest/gtest.h>

#include "physics/box_collider.h"
#include "physics/rigidbody.h"
#include "race/car_gizmo.h"
#include "road_fixture.h"

namespace road_test {
namespace {

// Projects the velocity onto the car's own heading, so a car facing the player and driving on also
// gives a positive speed, and sideways drift counts for nothing.
float Forward_Speed(const Car_NPC& car) {
    return glm::dot(car.get<physics::Rigidbody>()->velocity(), car.transform().forward());
}

class race_road_Traffic : public ::testing::Test {
protected:
    Road_Stage stage{{.Unit_Table = Small_Unit_Table, .Spawn_Table = Quiet_Spawn_Table}};
    // Initialised from stage, so it must stay declared after it: members are built in declaration
    // order.
    NPC_MGR& npc = stage.npc();
};

TEST_F(race_road_Traffic, ThePoolHoldsSixParkedCarsOfEveryKind) {
    // Asserted, not just expected, because the loops below index both lists up to 47.
    ASSERT_EQ(npc.m_Car_NPC_List.size(), 48u);
    ASSERT_EQ(npc.GO_Car_List().size(), 48u);
    for (int kind = 0; kind < 8; ++kind)
        for (int unit = 0; unit < 6; ++unit) {
            // Cars lie in the list kind by kind, six to a kind: kind 4, unit 2 is car 4 * 6 + 2 =
            // 26. The list, the object list and the kind's group must all lead to the same car.
            const std::size_t i = static_cast<std::size_t>(kind * 6 + unit);
            const Car_NPC& car = *npc.NPC_Car_List()[i];
            EXPECT_EQ(car.NPC_Car_Index(), kind * 6 + unit);
            EXPECT_EQ(car.m_Car_Index, kind);
            EXPECT_EQ(&car.object(), npc.m_GO_List[i]);
            EXPECT_EQ(npc.m_NPC_Group[static_cast<std::size_t>(kind)].m_Car_NPC[static_cast<std::size_t>(unit)], &car);
            EXPECT_FALSE(car.object().active_self());
            EXPECT_EQ(car.transform().position(), engine::Vec3(0.0f, -1000.0f, -1000.0f));
        }
    EXPECT_FALSE(npc.IsNPC());
}

TEST_F(race_road_Traffic, CarsTakeTheirDrivingValuesFromTheTrafficAbilities) {
    // 7 * 6 = 42 is the first car of the last kind, the truck.
    const Car_NPC& car = *npc.NPC_Car_List()[7 * 6];
    EXPECT_EQ(car.m_Speed_Max, 10.0f);
    EXPECT_EQ(car.m_Speed_Accel, 66.0f);
    EXPECT_EQ(car.m_Speed_Break, 10.0f);
    EXPECT_EQ(car.m_Steer_Speed, 5.0f) << "the truck's handling";
}

TEST_F(race_road_Traffic, CarCreateTakesTheFirstFreeCarOfTheKindAndNoneWhenAllAreLive) {
    // Seven requests for a kind with six cars: they ask for z 100, 110 and so on to 160. The first
    // six fill the units in order, so unit 5 stands at 150, and the one for 160 gets no car.
    for (int i = 0; i < 7; ++i)
        npc.Car_Create(NPC_MGR::Line_Pos[1], 100.0f + 10.0f * static_cast<float>(i), 1, 4, 0, 0, 0, 0);
    EXPECT_EQ(stage.Active_Of_Kind(4), 6);
    for (const Car_NPC* car : npc.m_NPC_Group[4].m_Car_NPC) EXPECT_TRUE(car->Live());
    EXPECT_EQ(npc.m_NPC_Group[4].m_Car_NPC[0]->transform().position().z, 100.0f);
    EXPECT_EQ(npc.m_NPC_Group[4].m_Car_NPC[5]->transform().position().z, 150.0f);
    EXPECT_TRUE(npc.IsNPC());
    EXPECT_FALSE(npc.IsNPC_Truck());
}

TEST_F(race_road_Traffic, NoCarIsCreatedDuringASuperRushAndOneClearsTheRoad) {
    Place_Car(stage, 1, 0, 60.0f);
    Place_Car(stage, 7, 2, 90.0f);
    ASSERT_TRUE(npc.IsNPC_Truck());
    // Set after the two cars are placed, because with this delay Car_Create adds none; the count
    // therefore stays at 2.
    Game_MGR::Instance->runtime().service<Race_Session>().SUPER_RUSH_DELAY = -2.0f;
    npc.Car_Create(NPC_MGR::Line_Pos[1], 70.0f, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(stage.Active_Cars().size(), 2u);
    npc.Super_Rush();
    EXPECT_FALSE(npc.IsNPC());
    for (const Car_NPC* car : npc.m_Car_NPC_List) {
        EXPECT_FALSE(car->Live());
        EXPECT_FALSE(car->Run());
    }
}

struct Wake_Case {
    float ahead;  // car z minus player z
    bool runs;
    float limit;  // the speed limit in force after the first frame
};

TEST(race_road_Traffic_Wake, ACarWaitsUntilThePlayerIsNearAndDrivesFasterTheCloserItIs) {
    // The limits follow 10 * (1 - ahead / 150): 30 ahead gives 10 * 120 / 150 = 8, and 149 ahead
    // gives 10 / 150. At exactly 150 the car still waits, and behind the player the limit stays at
    // 10 instead of growing past it.
    const Wake_Case cases[] = {{200.0f, false, 0.0f},        {150.0f, false, 0.0f}, {149.0f, true, 10.0f / 150.0f},
                               {100.0f, true, 10.0f / 3.0f}, {30.0f, true, 8.0f},   {-2.0f, true, 10.0f}};
    for (const Wake_Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "car " << c.ahead << " ahead");
        // A new stage per case, so that no car or player position carries over from the case
        // before.
        Road_Stage stage({.Unit_Table = Small_Unit_Table, .Spawn_Table = Quiet_Spawn_Table});
        stage.Set_Car_Z(500.0f);
        Car_NPC& car = Place_Car(stage, 1, 1, 500.0f + c.ahead);
        stage.Frames(1);
        EXPECT_EQ(car.Run(), c.runs);
        if (c.runs) {
            EXPECT_EQ(car.m_State, CAR_STATE::ACCEL);
            EXPECT_NEAR(car.m_Speed_Max_Current, c.limit, 1e-4f);
        }
        stage.Seconds(1.0f);
        if (c.runs) {
            EXPECT_LE(Forward_Speed(car), c.limit + 1e-3f) << "the limit only falls as the car draws away";
        } else {
            EXPECT_EQ(car.transform().position().z, 500.0f + c.ahead) << "it stays put";
        }
    }
}

TEST_F(race_road_Traffic, ACarLevelWithThePlayerReachesTopSpeedAndKeepsItsLane) {
    stage.Set_Car_Z(100.0f);
    Car_NPC& car = Place_Car(stage, 1, 2, 100.0f);
    stage.Seconds(0.5f);
    EXPECT_NEAR(Forward_Speed(car), 10.0f, 0.1f) << "held at the limit in force when it got there";
    EXPECT_NEAR(car.transform().position().x, NPC_MGR::Line_Pos[2], 1e-4f) << "no drift off the lane";
}

TEST_F(race_road_Traffic, ACarBehindAnotherBrakesToAStandstillAndStaysBehindIt) {
    stage.Set_Car_Z(20.0f);
    Car_NPC& blocker = Place_Car(stage, 1, 1, 60.0f);
    // A hit car's collider is switched off, so the follower cannot be stopped by bumping into it;
    // it has to notice the blocker through its front box.
    blocker.Hit_Player();  // stands where it is
    // A different kind from the blocker's on purpose: the hit blocker is no longer live, so asking
    // for kind 1 again would hand back the blocker itself.
    Car_NPC& follower = Place_Car(stage, 2, 1, 40.0f);
    stage.Frames(2);
    ASSERT_TRUE(follower.Run());

    // Its front box (3.5 .. 4.5 ahead) meets the blocker's body (3 behind it) at 52.5.
    bool braked = false;
    for (int step = 0; step < 150 && !braked; ++step) {
        stage.Frames(1);
        // Either sign will do, since the braking state may already be over when the frame ends
        // while the restarted timer still reads below zero. The loop ends at the first sign, so
        // that stop_z is where the car first braked.
        braked = follower.m_State == CAR_STATE::BREAK || follower.m_fDelay_Front_Idle < 0.0f;
    }
    ASSERT_TRUE(braked);
    const float stop_z = follower.transform().position().z;
    EXPECT_NEAR(stop_z, 52.5f, 0.5f);
    stage.Frames(2);
    EXPECT_LE(std::abs(Forward_Speed(follower)), 1.4f) << "standing or creeping";
    EXPECT_LT(follower.m_fDelay_Front_Idle, 0.0f) << "the front-idle timer restarts on every stop";
    stage.Seconds(1.0f);
    // Allows about 1 of creeping past 52.5, still well short of the blocker's rear at 57.
    EXPECT_LT(follower.transform().position().z, 53.5f) << "it stays behind the blocker";
}

TEST_F(race_road_Traffic, TheOncomingTruckSpeedsUpTowardsThePlayerWithoutLimit) {
    Car_NPC& truck = Place_Car(stage, NPC_MGR::TRUCK_MODEL, 3, 140.0f);
    EXPECT_FALSE(truck.Get_Forward());
    EXPECT_NEAR(truck.transform().euler().y, 180.0f, 1e-3f);
    EXPECT_TRUE(npc.IsNPC_Truck());
    // The waking frame is run separately, so that the seconds below measure driving time alone.
    stage.Frames(1);  // wakes up
    stage.Seconds(1.0f);
    // Negative because the truck drives towards lower z. It gains 30 a second, so 30 after one
    // second and 60 after two, far above the top speed of 10 in its abilities.
    EXPECT_NEAR(truck.get<physics::Rigidbody>()->velocity().z, -30.0f, 0.7f);
    stage.Seconds(1.0f);
    EXPECT_NEAR(truck.get<physics::Rigidbody>()->velocity().z, -60.0f, 0.7f);
    EXPECT_NEAR(truck.transform().position().x, NPC_MGR::Line_Pos[3], 1e-4f);
    // After 3.5 s at that rate it would have covered 0.5 * 30 * 3.5 * 3.5, about 184, more than
    // the 140 it started from.
    stage.Seconds(1.5f);
    EXPECT_FALSE(truck.object().active_self()) << "gone 5 behind the player";
    EXPECT_FALSE(npc.IsNPC_Truck());
}

struct Leave_Case {
    const char* name;
    engine::Vec3 offset;  // from the player at z = 300
    bool leaves;
};

TEST(race_road_Traffic_Leave, ACarLeavesTheRoadFiveUnitsBehindThePlayerOrWhenItFallsOff) {
    // Exactly 5 behind still stays, so the limit itself is not past it. The last case is 20 ahead,
    // which shows that being below the road is enough without being behind.
    const Leave_Case cases[] = {
        {"level", {0, 0, 0}, false},
        {"5 behind", {0, 0, -5.0f}, false},
        {"5.5 behind", {0, 0, -5.5f}, true},
        {"below the road", {0, -0.2f, 20.0f}, true},
    };
    for (const Leave_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Road_Stage stage({.Unit_Table = Small_Unit_Table, .Spawn_Table = Quiet_Spawn_Table});
        stage.Set_Car_Z(300.0f);
        Car_NPC& car = Place_Car(stage, 1, 0, 300.0f);
        // Place_Car takes just a lane and a z, so the height is set here, before the frame in
        // which the car is checked.
        car.transform().set_position(engine::Vec3(NPC_MGR::Line_Pos[0], 0.0f, 300.0f) + c.offset);
        stage.Frames(1);
        EXPECT_EQ(!car.object().active_self(), c.leaves);
        // Both must change together: the pool hands out cars that are not live, so a hidden car
        // left live would be lost to it.
        EXPECT_EQ(!car.Live(), c.leaves);
    }
}

TEST_F(race_road_Traffic, ACrashedCarStandsStillBlinkingUntilThePoolReusesIt) {
    stage.Set_Car_Z(100.0f);
    Car_NPC& car = Place_Car(stage, 3, 1, 110.0f);
    stage.Seconds(0.5f);
    car.Hit_Player();
    EXPECT_FALSE(car.Live());
    EXPECT_TRUE(car.Run());
    EXPECT_TRUE(car.get<physics::Rigidbody>()->kinematic());
    EXPECT_FALSE(car.get<physics::BoxCollider>()->enabled());
    const float z = car.transform().position().z;
    // Blinking toggles this child and not the car's own object, which is why the car stays active
    // below while its model is hidden.
    engine::SceneObject& model = car.transform().child(0)->object();

    stage.Seconds(0.2f);
    EXPECT_TRUE(model.active_self());
    stage.Seconds(0.1f);  // 0.3 s: the first toggle at 0.25
    EXPECT_FALSE(model.active_self());
    stage.Seconds(0.35f);  // 0.65 s: shown again at 0.6
    EXPECT_TRUE(model.active_self());
    // 1.0 s: the toggles come 0.35 apart after the first, at 0.25, 0.6 and 0.95, so the model is
    // hidden again.
    stage.Seconds(0.35f);
    EXPECT_FALSE(model.active_self());
    stage.Seconds(5.0f);
    EXPECT_EQ(car.transform().position().z, z);
    EXPECT_TRUE(car.object().active_self()) << "not removed, even behind the player";

    // Not live any more, it is the first free car of its kind: reused, and it runs at once.
    Car_NPC& again = Place_Car(stage, 3, 0, 120.0f);
    // Reuse must undo all that the crash changed. A blink routine left running, or a model caught
    // in its hidden phase, would make the new car flicker or not show.
    EXPECT_EQ(&again, &car);
    EXPECT_TRUE(car.Live());
    EXPECT_TRUE(car.Run());
    EXPECT_FALSE(car.get<physics::Rigidbody>()->kinematic());
    EXPECT_TRUE(car.get<physics::BoxCollider>()->enabled());
    EXPECT_TRUE(model.active_self());
    EXPECT_FALSE(car.routine_running("NPC_Hit"));
}

TEST_F(race_road_Traffic, PropertiesReportPositionWidthAndBoxes) {
    Car_NPC& car = Place_Car(stage, 5, 3, 80.0f);
    EXPECT_EQ(car.PositionX(), NPC_MGR::Line_Pos[3]);
    EXPECT_EQ(car.NPC_Car_Width(), 2.4f);
    stage.Frames(1);
    ASSERT_NE(car.NPC_Car_Gizmo(), nullptr);
    // The body box reaches 3 ahead of the car's position: 80 + 3 = 83.
    EXPECT_NEAR(car.NPC_Car_Gizmo()->Get_Collision_Body().m_A.z, 83.0f, 1e-4f);
}

}  // namespace
}  // namespace road_test
