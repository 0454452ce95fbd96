// Crashes into traffic and guard rails, and the item pick-ups with their scores and counters.
#include <gtest/gtest.h>

#include <string>

#include "anim/particle_effect.h"
#include "car_fixture.h"
#include "physics/box_collider.h"
#include "physics/rigidbody.h"
#include "race/camera_ctr.h"
#include "race/car_ctr.h"
#include "race/car_npc.h"
#include "race/effect_skidmark.h"
#include "race/load_mgr.h"
#include "race/ui_main.h"

namespace car_test {
namespace {

// Runs the player's car into things placed straight ahead of it and checks what the contact costs
// or gives. The tests share one course: auto-accelerate on, the stage built, the race started, the
// car put at the origin and one box or traffic car placed at this z. Frames then run until the car
// has reached or passed it, with a frame limit so that a car that stops cannot hang the test. Two
// parameterised suites cover the obstacle kinds and the item tags, and single tests cover the
// restart after a crash, items before the start and refuelling.
constexpr float OBSTACLE_Z = 20.0f;

// === crashes =======================================================================================

enum class Obstacle { Traffic, Guard_Rail, Wall };

// Hit and Effects are separate because a guard rail shakes the camera and marks the road without
// counting as a hit, while an untagged wall does neither.
struct Crash_Case {
    const char* Name;
    Obstacle Kind;
    bool Hit;      // counts as a crash into traffic: hit counter, fuel damage
    bool Effects;  // screen flash and camera shake, skid marks, speed back to 0
};

class Car_Crash_Test : public Car_Race_Test, public ::testing::WithParamInterface<Crash_Case> {};

TEST_P(Car_Crash_Test, OnlyTrafficCostsFuelAndCountsAsAHit) {
    const Crash_Case& c = GetParam();
    // Auto-accelerate holds the throttle, so the car reaches the obstacle without any input from
    // the test.
    GM().Game_UI_Auto(1);
    Build_Stage({.Skid_Marks = true});
    Go();
    Put_Car(0.0f, 0.0f);
    Car_NPC* traffic = nullptr;
    switch (c.Kind) {
        case Obstacle::Traffic:
            traffic = &Place_Traffic(0, 0.0f, OBSTACLE_Z);
            break;
        case Obstacle::Guard_Rail:
            Place_Box("Rail", "FANCE", engine::Vec3(0.0f, 0.0f, OBSTACLE_Z), engine::Vec3(6.0f, 1.0f, 1.0f), true);
            break;
        case Obstacle::Wall:
            Place_Box("Wall", "Untagged", engine::Vec3(0.0f, 0.0f, OBSTACLE_Z), engine::Vec3(6.0f, 1.0f, 1.0f), true);
            break;
    }
    Car_Ctr& car = Car();
    const float durability = GM().CA_Durabiriity();
    // Durability is the fuel a hit costs. It has to be well above the tolerance used below, or a
    // hit and a miss could not be told apart.
    ASSERT_GT(durability, 1.0f);

    // Drive on until the car touches the obstacle; fuel otherwise burns one litre per second.
    const float obstacle_back = OBSTACLE_Z - (traffic ? 2.0f : 0.5f);
    float extra_fuel_loss = 0.0f;
    // Sums the fuel lost beyond normal burning: a frame burns FRAME litres, so an ordinary frame
    // adds nothing and a crash adds its damage.
    auto tick_counting_fuel = [&] {
        const float fuel = HUD().m_fFuel_Curr;
        Tick();
        extra_fuel_loss += fuel - HUD().m_fFuel_Curr - FRAME;
    };
    bool touched = false;
    for (int frame = 0; frame < 600 && !touched; ++frame) {
        tick_counting_fuel();
        // The car's front is 1.7 ahead of its position, and contact is assumed 0.1 early. Traffic
        // reaches back to z 18 and a box to 19.5, so the loop ends at a car position of 16.2 or
        // 17.7.
        touched = car.Car_Pos_Z() + 1.7f >= obstacle_back - 0.1f;
    }
    ASSERT_TRUE(touched);
    // The loop stops just short of the contact, so a few more frames let the collision happen and
    // its effects start. They stay few because the shake must still be running when it is checked.
    for (int frame = 0; frame < 3; ++frame) tick_counting_fuel();
    EXPECT_EQ(car.m_Hit_Count, c.Hit ? 1 : 0);
    EXPECT_NEAR(extra_fuel_loss, c.Hit ? durability : 0.0f, 1e-3f);
    EXPECT_EQ(Camera().routine_running("Shake_Camera"), c.Effects);
    for (Effect_SkidMark* mark : Skid_Marks()) EXPECT_EQ(mark->Quad_Count(), c.Effects ? 1 : 0);
    if (traffic) {
        // A hit traffic car is taken out of play: no longer live, its body kinematic and its
        // collider off, so that it cannot block or hit the player again.
        EXPECT_FALSE(traffic->m_bLive);
        EXPECT_TRUE(traffic->m_Rigidbody->kinematic());
        EXPECT_FALSE(traffic->m_Box_Collider->enabled());
    }
    // 20 frames are a third of a second, enough for the shake to end and return its offset to
    // zero.
    Tick(20);
    EXPECT_FALSE(Camera().routine_running("Shake_Camera"));
    EXPECT_FLOAT_EQ(Camera().Vec3_Shake.x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, Car_Crash_Test,
                         ::testing::Values(Crash_Case{"Traffic", Obstacle::Traffic, true, true},
                                           Crash_Case{"GuardRail", Obstacle::Guard_Rail, false, true},
                                           Crash_Case{"UntaggedWall", Obstacle::Wall, false, false}),
                         [](const ::testing::TestParamInfo<Crash_Case>& param_info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and free of spaces and punctuation.
                             return std::string(param_info.param.Name);
                         });

class Car_Crash_Restart_Test : public Car_Race_Test {};

TEST_F(Car_Crash_Restart_Test, ACrashIntoTrafficStopsTheCarWhichThenRestartsFromStandstill) {
    GM().Game_UI_Auto(1);
    Build_Stage();
    Go();
    Put_Car(0.0f, 0.0f);
    Place_Traffic(0, 0.0f, OBSTACLE_Z);
    Car_Ctr& car = Car();
    // Stops on the frame that counts the hit, so that the zero speed and acceleration are seen
    // before the held throttle builds them up again.
    for (int frame = 0; frame < 600 && car.m_Hit_Count == 0; ++frame) Tick();
    ASSERT_EQ(car.m_Hit_Count, 1);
    EXPECT_FLOAT_EQ(car.m_fSpeed_Curr, 0.0f);
    EXPECT_FLOAT_EQ(car.m_fAccel, 0.0f);
    Physics_Steps(1);
    EXPECT_LT(car.m_fSpeed_Curr, 1.0f) << "from standstill";
    // Long enough to reach top speed again, which would fail if the wreck still stood in the way;
    // the unchanged hit count shows that it is not hit twice.
    Physics_Seconds(6.0f);
    EXPECT_FLOAT_EQ(car.m_fSpeed_Curr, car.m_fSpeed_Max) << "the crashed car no longer blocks the way";
    EXPECT_EQ(car.m_Hit_Count, 1);
}

// === pick-ups ======================================================================================

enum class Counter { None, Nitro, Fuel, Turbo };

struct Item_Case {
    const char* Name;
    const char* Tag;
    bool Hidden;  // the item disappears (the spawner drops the next one)
    int Item_Score;
    Counter Logged;
};

class Car_Item_Test : public Car_Race_Test, public ::testing::WithParamInterface<Item_Case> {
protected:
    // Load_MGR must be on, because Road() dereferences that component. The traffic rows are
    // cleared after the stage exists and before the race starts, so no other car disturbs the
    // fuel, score or speed.
    void Start_Race() {
        GM().Game_UI_Auto(1);
        Build_Stage({.Load_MGR = true});
        Road().m_NPC_Spawn_Info.clear();  // no traffic rows: the road stays empty
        Go();
        Put_Car(0.0f, 0.0f);
    }
    Load_MGR& Road() { return *runtime().find("Road")->get<Load_MGR>(); }
    int Count(Counter Which) {
        switch (Which) {
            case Counter::Nitro:
                return GM().m_LOG_Item_Nitri_Count;
            case Counter::Fuel:
                return GM().m_LOG_Item_Fuel_Count;
            case Counter::Turbo:
                return GM().m_LOG_Item_Turbo_Count;
            case Counter::None:
                break;
        }
        return 0;
    }
};

TEST_P(Car_Item_Test, APickUpScoresCountsAndHidesItsItem) {
    const Item_Case& c = GetParam();
    Start_Race();
    Car_Ctr& car = Car();
    // Booster and fuel start partly filled, so that a pick-up has room to show its gain.
    car.m_fBooster_Curr = 0.5f;
    HUD().m_fFuel_Curr = 5.0f;
    // The drop slot and the sector are noted before the item is touched, because the checks below
    // look at their change and not at absolute values.
    const int drop_slot = Road().m_Item_Drop_Index;
    const int sector = HUD().m_Sector_Index;
    engine::SceneObject& item =
        Place_Box("Item", c.Tag, engine::Vec3(0.0f, 0.0f, OBSTACLE_Z), engine::Vec3(3.0f, 1.0f, 1.0f));

    float fuel_gain = 0.0f;
    for (int frame = 0; frame < 300 && car.Car_Pos_Z() < OBSTACLE_Z + 5.0f; ++frame) {
        const float fuel = HUD().m_fFuel_Curr;
        Tick();
        // Adding FRAME back cancels the normal burn of one litre per second, so the sum stays at
        // zero unless something refuels the car.
        fuel_gain += HUD().m_fFuel_Curr - fuel + FRAME;
    }

    const std::string tag = c.Tag;
    EXPECT_EQ(item.active_self(), !c.Hidden);
    EXPECT_EQ(HUD().m_Score_Item, c.Item_Score);
    // Checks the three counters together, so a pick-up logged under the wrong kind fails as well
    // as one not logged.
    for (Counter counter : {Counter::Nitro, Counter::Fuel, Counter::Turbo})
        EXPECT_EQ(Count(counter), counter == c.Logged ? 1 : 0);
    EXPECT_EQ(Road().m_Item_Drop_Index, drop_slot + (c.Hidden ? 1 : 0)) << "a hidden item is replaced by the next drop";
    EXPECT_EQ(car.m_Effect_Get->active_self(), c.Hidden);

    // A booster item adds a share of the full gauge and is capped at the maximum. With other tags
    // the gauge must still hold the 0.5 it started with, since the throttle alone does not drain
    // it.
    const float booster =
        tag == "BOOSTER" ? std::min(0.5f + car.m_fBooster_Max * GM().m_fBooster_Item_Charge, car.m_fBooster_Max) : 0.5f;
    EXPECT_NEAR(car.m_fBooster_Curr, booster, 1e-4f);
    // The cast drops the fraction, so a refill is a whole number of litres: a product of 7.8 would
    // give 7.
    const int refill = static_cast<int>(HUD().m_fFuel_Max * GM().m_fFuel_Item_Charge);
    if (tag == "FUEL") {
        EXPECT_NEAR(fuel_gain, static_cast<float>(refill), 1e-3f);
    } else if (tag != "TIME") {
        // A TIME gate is left out of both branches, so its effect on the fuel is not checked here.
        EXPECT_NEAR(fuel_gain, 0.0f, 1e-3f);
    }
    // A rush is under way while the delay is negative; it counts up towards zero.
    EXPECT_EQ(Game_MGR::Instance->runtime().service<Race_Session>().SUPER_RUSH_DELAY < 0.0f, tag == "RUSH");
    EXPECT_EQ(HUD().m_Sector_Index, sector + (tag == "TIME" ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Tags, Car_Item_Test,
                         ::testing::Values(Item_Case{"Booster", "BOOSTER", true, 100, Counter::Nitro},
                                           Item_Case{"Fuel", "FUEL", true, 100, Counter::Fuel},
                                           Item_Case{"Rush", "RUSH", false, 300, Counter::Turbo},
                                           Item_Case{"Gate", "TIME", false, 0, Counter::None},
                                           Item_Case{"Untagged", "Untagged", false, 0, Counter::None}),
                         [](const ::testing::TestParamInfo<Item_Case>& param_info) {
                             return std::string(param_info.param.Name);
                         });

class Car_Pick_Up_Test : public Car_Race_Test {};

TEST_F(Car_Pick_Up_Test, ItemsAreIgnoredBeforeTheRaceStarts) {
    GM().Game_UI_Auto(1);
    Build_Stage();
    // Go() is avoided on purpose: it would also move the race state on, and the pick-up would then
    // count.
    Car().Race_Start();  // the car drives, but the race state is still the countdown's
    Put_Car(0.0f, 0.0f);
    engine::SceneObject& item =
        Place_Box("Item", "BOOSTER", engine::Vec3(0.0f, 0.0f, OBSTACLE_Z), engine::Vec3(3.0f, 1.0f, 1.0f));
    for (int frame = 0; frame < 300 && Car().Car_Pos_Z() < OBSTACLE_Z + 5.0f; ++frame) Tick();
    // Proves that the car really passed the item; otherwise an untouched item would also satisfy
    // the checks below.
    ASSERT_GT(Car().Car_Pos_Z(), OBSTACLE_Z);
    EXPECT_TRUE(item.active_self());
    EXPECT_EQ(GM().m_LOG_Item_Nitri_Count, 0);
}

TEST_F(Car_Pick_Up_Test, AFuelItemRestartsACarThatRanOutOfFuel) {
    GM().Game_UI_Auto(1);
    Build_Stage();
    Go();
    Put_Car(0.0f, 0.0f);
    Car_Ctr& car = Car();
    // Sets up the state of an empty tank by hand: not running, no fuel, but with the velocity
    // given below so that it can still reach the item.
    car.m_bRun = false;
    HUD().m_fFuel_Curr = 0.0f;
    Set_Car_Velocity(engine::Vec3(0.0f, 0.0f, 20.0f));  // still rolling
    Place_Box("Item", "FUEL", engine::Vec3(0.0f, 0.0f, OBSTACLE_Z), engine::Vec3(3.0f, 1.0f, 1.0f));
    // At 20 units per second the car's front covers the 17.8 units to the box in about 0.9 s, well
    // inside the 2 s limit. The loop ends as soon as the item sets the car running.
    for (int frame = 0; frame < 120 && !car.m_bRun; ++frame) Tick();
    EXPECT_TRUE(car.m_bRun);
    EXPECT_GT(HUD().m_fFuel_Curr, 0.0f);
    Physics_Seconds(1.0f);
    EXPECT_TRUE(HUD().m_bAccel_On) << "driving again under the throttle";
    EXPECT_GT(car.m_fSpeed_Curr, 1.0f);
}

}  // namespace
}  // namespace car_test
