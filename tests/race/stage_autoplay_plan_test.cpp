// How the autoplayer decides, on small road scenes: the decisions that keep it alive (no
// crash into traffic beside, ahead or while crossing lanes), the ones that score (close
// passes, items, fuel when low, the booster on clear road) and the end of a race.
#include <gtest/gtest.h>

#include <cmath>

#include "app/autoplay_drive_plan.h"

namespace stage_test {
namespace {

using app::autoplay::Drive_Plan;
using app::autoplay::Drive_Style;
using app::autoplay::Road_Obstacle;
using app::autoplay::Road_Pickup;
using app::autoplay::Road_View;

constexpr float kLane0 = -3.55f, kLane1 = -1.26f, kLane2 = 1.26f, kLane3 = 3.55f;
constexpr float kCarHalf = 0.92f;
constexpr float kContact = 0.045f;  // closer than this the physics makes it a crash

// The player's car at full speed in the middle of a road of four lanes.
Road_View Road(float x = kLane1) {
    Road_View view;
    view.x = x;
    view.z = 100.0f;
    view.half_width = 0.8f;
    view.front = 1.74f;
    view.back = 1.63f;
    view.speed = 28.7f;
    view.lateral_accel = 420.0f;
    view.x_limit = 4.2f;
    view.booster_fill = 1.0f;
    view.fuel = 20.0f;
    view.fuel_max = 30.0f;
    return view;
}

// A car `ahead` units in front of the player's car's front, in a lane, at traffic speed.
Road_Obstacle Car(float x, float ahead, float velocity_z = 10.0f) {
    Road_Obstacle car;
    car.x = car.target_x = x;
    car.half_width = kCarHalf;
    car.half_length = 2.25f;
    car.z = 100.0f + 1.74f + ahead + car.half_length;
    car.velocity_z = velocity_z;
    return car;
}

float Gap(const Road_View& view, float place, const Road_Obstacle& car) {
    return std::abs(place - car.x) - view.half_width - car.half_width;
}

const Drive_Style kStyle{};

TEST(Autoplay_Plan, StaysOnTheRoadAndOnItsLineWhenNothingIsAhead) {
    Road_View view = Road();
    const Drive_Plan plan = app::autoplay::plan_drive(view, kStyle);
    EXPECT_FLOAT_EQ(plan.target_x, view.x);
    EXPECT_EQ(plan.steer, 0);
    EXPECT_FALSE(plan.brake);
    view.pickups.push_back({5.0f, 130.0f, true});  // beyond the rail: never chased there
    EXPECT_LE(std::abs(app::autoplay::plan_drive(view, kStyle).target_x), view.x_limit);
}

TEST(Autoplay_Plan, LeavesTheLaneOfACarItIsCatching) {
    Road_View view = Road(kLane1);
    view.obstacles.push_back(Car(kLane1, 16.0f));
    const Drive_Plan plan = app::autoplay::plan_drive(view, kStyle);
    EXPECT_GE(Gap(view, plan.target_x, view.obstacles[0]), kContact);
    EXPECT_NE(plan.steer, 0);
    EXPECT_EQ(plan.steer > 0, plan.target_x > view.x) << "steers towards its target";
    EXPECT_FALSE(plan.brake);
}

TEST(Autoplay_Plan, PassesTrafficCloseButClear) {
    for (float gap_aim : {0.05f, 0.08f, 0.12f}) {
        SCOPED_TRACE(gap_aim);
        Drive_Style style;
        style.overtake_gap = gap_aim;
        Road_View view = Road(1.0f);
        view.obstacles.push_back(Car(kLane1, 14.0f));
        const float gap = Gap(view, app::autoplay::plan_drive(view, style).target_x, view.obstacles[0]);
        EXPECT_GE(gap, kContact);
        EXPECT_LE(gap, gap_aim + 0.05f) << "it moves in for the close pass";
    }
}

TEST(Autoplay_Plan, NeverSlidesThroughACarBesideIt) {
    Road_View view = Road(kLane2);
    Road_Obstacle beside = Car(kLane1, 0.0f);
    beside.z = view.z;  // side by side
    view.obstacles.push_back(beside);
    view.pickups.push_back({kLane0, 130.0f, true});
    view.fuel = 1.0f;  // the fuel on the far side is tempting
    const Drive_Plan plan = app::autoplay::plan_drive(view, kStyle);
    EXPECT_GE(plan.target_x - view.half_width, beside.x + beside.half_width + kContact);
}

TEST(Autoplay_Plan, DoesNotCutAcrossACarItReachesBeforeItIsAcross) {
    Road_View view = Road(kLane0);
    view.obstacles.push_back(Car(kLane1, 4.0f));  // reached in a fifth of a second
    view.pickups.push_back({kLane2, 140.0f, true});
    view.fuel = 1.0f;
    const Drive_Plan plan = app::autoplay::plan_drive(view, kStyle);
    EXPECT_LE(plan.target_x + view.half_width, view.obstacles[0].x - kCarHalf - kContact) << "it stays on its side";
}

TEST(Autoplay_Plan, KeepsRoomBesideAWeavingCar) {
    Road_View view = Road(1.0f);
    Road_Obstacle weaver = Car(kLane1, 14.0f);
    weaver.spread = 0.8f;
    view.obstacles.push_back(weaver);
    const Drive_Plan plan = app::autoplay::plan_drive(view, kStyle);
    EXPECT_GE(Gap(view, plan.target_x, weaver), weaver.spread + kContact);
}

TEST(Autoplay_Plan, TakesItemsAndFuelFirstWhenTheTankRunsLow) {
    Road_View view = Road(-1.0f);
    view.pickups.push_back({-3.0f, 130.0f, false});  // a booster item, the nearer move
    view.pickups.push_back({3.0f, 130.0f, true});    // fuel, further across
    view.fuel = view.fuel_max;
    EXPECT_NEAR(app::autoplay::plan_drive(view, kStyle).target_x, -3.0f, 0.6f);
    view.fuel = 2.0f;
    EXPECT_NEAR(app::autoplay::plan_drive(view, kStyle).target_x, 3.0f, 0.6f);
}

TEST(Autoplay_Plan, BoostsOnlyOnClearRoad) {
    Road_View view = Road();
    EXPECT_TRUE(app::autoplay::plan_drive(view, kStyle).booster);
    view.booster_fill = 0.1f;
    EXPECT_FALSE(app::autoplay::plan_drive(view, kStyle).booster) << "a nearly empty gauge waits";
    view.booster_held = true;
    EXPECT_TRUE(app::autoplay::plan_drive(view, kStyle).booster) << "a boost under way runs the gauge out";
    view = Road();
    view.obstacles.push_back(Car(view.x, 40.0f));
    EXPECT_FALSE(app::autoplay::plan_drive(view, kStyle).booster);
    view.super_rush = true;
    view.obstacles.clear();
    EXPECT_FALSE(app::autoplay::plan_drive(view, kStyle).booster) << "no booster during a super rush";
}

TEST(Autoplay_Plan, BrakesWhenEveryLaneIsShut) {
    Road_View view = Road();
    for (float lane : {kLane0, kLane1, kLane2, kLane3}) view.obstacles.push_back(Car(lane, 6.0f));
    const Drive_Plan plan = app::autoplay::plan_drive(view, kStyle);
    EXPECT_TRUE(plan.brake);
    EXPECT_FALSE(plan.booster);
}

TEST(Autoplay_Plan, OnADryTankSpendsTheBoosterThenStopsUnlessFuelIsOnTheWay) {
    Road_View view = Road();
    view.fuel = 0.0f;
    view.booster_fill = 0.4f;
    Drive_Plan plan = app::autoplay::plan_drive(view, kStyle);
    EXPECT_TRUE(plan.booster);
    EXPECT_FALSE(plan.brake);
    view.booster_fill = 0.0f;
    plan = app::autoplay::plan_drive(view, kStyle);
    EXPECT_TRUE(plan.brake) << "the race ends once the car stands";
    view.pickups.push_back({view.x + 1.0f, 140.0f, true});
    plan = app::autoplay::plan_drive(view, kStyle);
    EXPECT_FALSE(plan.brake);
    EXPECT_NEAR(plan.target_x, view.x + 1.0f, 0.6f);
}

TEST(Autoplay_Plan, StepsToTheBetterSideWhenATargetIsCloserThanOneStep) {
    // A car passing on the right at a gap the physics would touch: the place a little further
    // left is less than one steering step away, yet the car must move.
    Road_View view = Road(kLane0 + 0.5f);
    Road_Obstacle beside = Car(kLane1, 0.0f);
    beside.z = view.z + 1.0f;
    beside.x = beside.target_x = view.x + view.half_width + kCarHalf + 0.02f;
    view.obstacles.push_back(beside);
    EXPECT_EQ(app::autoplay::plan_drive(view, kStyle).steer, -1);
}

}  // namespace
}  // namespace stage_test
