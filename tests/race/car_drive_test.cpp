// The player car's drive modes: throttle, release, booster, coasting above top speed, braking,
// super rush, and the speedometer's rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "car_fixture.h"
#include "engine/input.h"
#include "race/camera_ctr.h"
#include "race/car_ctr.h"
#include "race/effect_skidmark.h"
#include "race/ui_main.h"
#include "ui/image.h"
#include "ui/text.h"

namespace car_test {
namespace {

// Checks how the player's car changes speed in its different drive modes, mostly counted in
// physics steps of 0.02 s so that exact values can be expected. A typical test starts a race with
// the throttle held, brings the car to top speed, switches one control and follows the speed from
// there. Two speeds are compared throughout: m_fSpeed_Curr, the controller's own value, and
// Get_Speed_Curr, the speed of the body. Drag is zero unless a test passes some to Start_Race,
// which the coasting tests need in order to slow down at all.
class Car_Drive_Test : public Car_Race_Test {
protected:
    // A race under way with the throttle held by the auto-accelerate setting.
    void Start_Race(float Car_Drag = 0.0f) {
        GM().Game_UI_Auto(1);
        Build_Stage({.Car_Drag = Car_Drag});
        Go();
    }
    // Runs with the throttle until the car is at top speed with the acceleration at its ceiling
    // (it grows by the car's acceleration ability, 3 per second here).
    void Reach_Top_Speed() { Physics_Seconds(11.0f); }
};

TEST_F(Car_Drive_Test, ThrottleFromRestReachesTheAccelerationCeilingAfter145SecondsAndNeverExceedsTopSpeed) {
    Start_Race();
    Car_Ctr& car = Car();
    // At 20 per second a step adds 0.4, so from 1 the acceleration is 1 + 72 × 0.4 = 29.8 after 72
    // steps. Step 73 would give 30.2 and is cut to the ceiling of 30.
    car.m_fAccel_Power = 20.0f;
    ASSERT_FLOAT_EQ(GM().m_fAccel_Max, 30.0f);
    ASSERT_FLOAT_EQ(car.m_fAccel, 1.0f);

    float fastest = 0.0f;
    for (int step = 1; step <= 150; ++step) {
        Physics_Steps(1);
        // The body's speed is tracked apart from the controller's, because it is the result of the
        // physics and may differ by rounding; hence the small allowance at the end.
        fastest = std::max(fastest, car.Get_Speed_Curr());
        ASSERT_LE(car.m_fSpeed_Curr, car.m_fSpeed_Max) << "step " << step;
        if (step == 72) {
            EXPECT_NEAR(car.m_fAccel, 29.8f, 1e-3f) << "1.44 s: still growing";
        }
        if (step == 73) {
            EXPECT_FLOAT_EQ(car.m_fAccel, 30.0f) << "1.46 s: at the ceiling";
        }
    }
    EXPECT_FLOAT_EQ(car.m_fAccel, 30.0f);
    EXPECT_FLOAT_EQ(car.m_fSpeed_Curr, car.m_fSpeed_Max);
    EXPECT_LE(fastest, car.m_fSpeed_Max * 1.0001f);
    EXPECT_TRUE(HUD().m_bAccel_On);
}

TEST_F(Car_Drive_Test, ReleasingTheThrottleDecaysTheAccelerationAt20PerSecondDownTo1) {
    Start_Race(0.5f);
    Car_Ctr& car = Car();
    // The 11 s are enough for the ceiling: growing from 1 to 30 at 3 per second takes about 9.7 s.
    Reach_Top_Speed();
    ASSERT_FLOAT_EQ(car.m_fAccel, 30.0f);

    car.m_bTouch_Accel = false;
    Physics_Seconds(0.5f);
    // Half a second at 20 per second takes 10 off the 30.
    EXPECT_NEAR(car.m_fAccel, 20.0f, 1e-3f);
    EXPECT_FALSE(HUD().m_bAccel_On);
    // Coasting, the speed follows the body, which its drag slows down.
    const float coasting = car.m_fSpeed_Curr;
    EXPECT_LT(coasting, car.m_fSpeed_Max);
    // The controller reads the body's speed at the start of the step, and the drag acts after
    // that. Undoing one step of drag, a factor of 1 + 0.5 × 0.02 = 1.01, therefore gives back the
    // controller's value.
    EXPECT_NEAR(car.Get_Speed_Curr() * (1.0f + 0.5f * 0.02f), coasting, 1e-3f);
    Physics_Seconds(2.0f);
    // Two more seconds would take off 40, far more than is left, so this shows that the decay
    // stops at 1.
    EXPECT_FLOAT_EQ(car.m_fAccel, 1.0f);
    EXPECT_LT(car.m_fSpeed_Curr, coasting);
}

TEST_F(Car_Drive_Test, TheBoosterRaisesSpeedToItsTopDrainsOneUnitPerSecondAndSwitchesItselfOff) {
    Start_Race();
    Car_Ctr& car = Car();
    Reach_Top_Speed();
    const float top = car.m_fSpeed_Max;
    ASSERT_FLOAT_EQ(car.m_fBooster, GM().m_fBooster_Power * top);
    ASSERT_FLOAT_EQ(GM().m_fBooster_Power, 1.5f);
    const float capacity = car.m_fBooster_Max;
    // The first measurement lasts one second and drains one unit, so the gauge must hold more than
    // that or the booster would switch off during it.
    ASSERT_GT(capacity, 1.0f);

    car.Car_Booster(true);
    EXPECT_TRUE(car.m_bTouch_Booster);
    EXPECT_TRUE(car.m_Booster->active_self()) << "the exhausts show";
    EXPECT_FLOAT_EQ(Camera().m_FOV_Aim, Camera().m_FOV_Max) << "the dash effect zooms";

    float fastest = 0.0f;
    // 50 steps are one second: time to reach the boosted top speed, and exactly one unit off the
    // gauge.
    for (int step = 0; step < 50; ++step) {
        Physics_Steps(1);
        fastest = std::max(fastest, car.m_fSpeed_Curr);
    }
    EXPECT_FLOAT_EQ(car.m_fSpeed_Curr, 1.5f * top);
    EXPECT_LE(fastest, 1.5f * top);
    EXPECT_NEAR(car.Get_Speed_Curr(), 1.5f * top, 1e-3f);
    EXPECT_NEAR(car.m_fBooster_Curr, capacity - 1.0f, 1e-3f);
    const float range = car.m_fBooster_Gage_Max - car.m_fBooster_Gage_Min;
    // The gauge image does not run from 0 to 1: its fill goes from the minimum when empty to the
    // maximum when full, in proportion to the charge.
    EXPECT_NEAR(car.m_IMG_Booster_Gage->fill_amount(),
                car.m_fBooster_Gage_Min + range * (car.m_fBooster_Curr / capacity), 1e-5f);

    // One second is already used, so running for the full capacity goes past the empty point. The
    // charge must stop at zero and the booster must end its own effects without a release.
    Physics_Seconds(capacity);
    EXPECT_FLOAT_EQ(car.m_fBooster_Curr, 0.0f);
    EXPECT_FALSE(car.m_bTouch_Booster);
    EXPECT_FALSE(car.m_bCHK_Booster);
    EXPECT_FALSE(car.m_Booster->active_self());
    EXPECT_FLOAT_EQ(Camera().m_FOV_Aim, Camera().m_FOV_Min);
    EXPECT_NEAR(car.m_IMG_Booster_Gage->fill_amount(), car.m_fBooster_Gage_Min, 1e-5f);

    // With an empty gauge a press does nothing at all.
    car.Car_Booster(true);
    EXPECT_FALSE(car.m_bTouch_Booster);
    EXPECT_FALSE(car.m_bCHK_Booster);
    EXPECT_FLOAT_EQ(Camera().m_FOV_Aim, Camera().m_FOV_Min);
}

TEST_F(Car_Drive_Test, AboveTopSpeedOnlyTheBodysDragSlowsTheCarAndTheThrottleWaitsUntilTopSpeed) {
    Start_Race(0.5f);
    Car_Ctr& car = Car();
    Reach_Top_Speed();
    const float top = car.m_fSpeed_Max;
    car.Car_Booster(true);
    // The extra 0.1 s makes sure that the booster has run out. Drag takes about 1% per step, so
    // the speed falls from 1.5 to about 1.43 times the top, still above the 1.4 asserted below.
    Physics_Seconds(car.m_fBooster_Max + 0.1f);
    ASSERT_FALSE(car.m_bTouch_Booster);
    ASSERT_GT(car.m_fSpeed_Curr, 1.4f * top);
    // The throttle is still held, so the fall in speed that follows shows it being ignored and not
    // released.
    ASSERT_TRUE(car.m_bTouch_Accel);

    float previous = car.m_fSpeed_Curr;
    int steps = 0;
    // The step limit keeps the test from hanging if the speed never comes down.
    while (previous > top && steps < 500) {
        Physics_Steps(1);
        ++steps;
        // The step that reaches top speed is exempt, because from there the throttle may take over
        // again.
        if (car.m_fSpeed_Curr > top) {
            EXPECT_LT(car.m_fSpeed_Curr, previous) << "the throttle has no effect above top speed";
            EXPECT_FALSE(HUD().m_bAccel_On);
        }
        previous = car.m_fSpeed_Curr;
    }
    // At about 1% per step, falling from 1.43 times the top to the top takes around 36 steps, so
    // 20 is a loose lower bound.
    EXPECT_GT(steps, 20) << "coasting takes a while with this drag";
    Physics_Seconds(1.0f);
    EXPECT_FLOAT_EQ(car.m_fSpeed_Curr, top) << "back under the throttle";
    EXPECT_TRUE(HUD().m_bAccel_On);
}

TEST_F(Car_Drive_Test, BrakingSlowsTheCarExponentiallyAndNeverRollsItBackwards) {
    Start_Race();
    Car_Ctr& car = Car();
    Reach_Top_Speed();
    car.Car_Brake(true);
    EXPECT_TRUE(car.m_BrakeLights->active_self());
    EXPECT_TRUE(car.m_Effect_Spark->active_self());

    // One step passes before the start speed is taken, so the ten steps measured are all under the
    // brake.
    Physics_Steps(1);
    const float start = car.Get_Speed_Curr();
    Physics_Steps(10);
    // Deceleration 2 × speed: every step keeps 1 − 2 × 0.02 of the speed.
    EXPECT_NEAR(car.Get_Speed_Curr() / start, std::pow(0.96f, 10.0f), 1e-4f);
    // The brake value is twice the speed at the start of the step, and the step left 0.96 of that
    // speed. Dividing by 0.96 recovers it: a speed of 48 now was 50 before, which gives a brake of
    // 100.
    EXPECT_FLOAT_EQ(car.m_fBrake, 2.0f * car.Get_Speed_Curr() / 0.96f);

    // Six seconds of braking leave roughly five millionths of the speed. Checking at each step
    // catches a car that overshoots zero for a moment and then recovers.
    for (int step = 0; step < 300; ++step) {
        Physics_Steps(1);
        ASSERT_GE(car.Get_Speed_Curr(), 0.0f);
        ASSERT_GE(Car_Velocity().z, 0.0f);
    }
    EXPECT_LT(car.Get_Speed_Curr(), 0.01f);
    EXPECT_FALSE(car.m_Effect_Spark->active_self()) << "sparks end below 10";
    EXPECT_TRUE(car.m_BrakeLights->active_self()) << "the lights stay while the brake is held";

    car.Car_Brake(false);
    EXPECT_FALSE(car.m_BrakeLights->active_self());
    Physics_Seconds(1.0f);
    // The brake overrides the throttle without releasing it, so the car pulls away with no new
    // press.
    EXPECT_GT(car.Get_Speed_Curr(), 1.0f) << "the held throttle drives again";
}

struct Skid_Case {
    const char* Name;
    float Speed;  // forward speed when the brake goes on
    bool Lays;
};

TEST_F(Car_Drive_Test, HardBrakingLaysSkidStripsFromTheRearTyresUntilTheBrakeIsReleased) {
    // Auto-accelerate is off, so the throttle does not change the speeds the cases set.
    GM().Game_UI_Auto(0);
    Build_Stage({.Skid_Marks = true});
    Go();
    Car_Ctr& car = Car();
    ASSERT_EQ(car.m_Skid_Marks.size(), 2u);
    // Above a shown speed of 80 (17.8 units/s) braking is hard.
    const Skid_Case cases[] = {{"gentle", 15.0f, false}, {"hard", 28.0f, true}};
    for (const Skid_Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Strips already laid stay in the count, so a case is judged by the growth since its own
        // start.
        std::vector<int> before;
        for (Effect_SkidMark* mark : car.m_Skid_Marks) before.push_back(mark->Quad_Count());
        Set_Car_Velocity(engine::Vec3(0.0f, 0.0f, c.Speed));
        // A frame runs before the brake goes on, so that the car has taken up the new velocity and
        // its shown speed.
        Tick();
        car.Car_Brake(true);
        Physics_Steps(10);
        for (std::size_t i = 0; i < car.m_Skid_Marks.size(); ++i) {
            EXPECT_EQ(car.m_Skid_Marks[i]->Skid_Laying(), c.Lays);
            EXPECT_EQ(car.m_Skid_Marks[i]->Quad_Count() > before[i], c.Lays);
        }
        car.Car_Brake(false);
        // A single step after the release must be enough to end the strips.
        Physics_Steps(1);
        for (Effect_SkidMark* mark : car.m_Skid_Marks) EXPECT_FALSE(mark->Skid_Laying());
    }
}

TEST_F(Car_Drive_Test, ASuperRushForcesItsSpeedUntilItsTimeIsUpThenCoasts) {
    Start_Race(0.5f);
    Car_Ctr& car = Car();
    Physics_Seconds(0.5f);
    const float rush = car.m_fSpeed_Max * GM().m_fSuper_Rush_Power;
    HUD().On_Super_Rush(1.0f);
    // The rush time is stored as a negative number that counts up to zero, so a one-second rush
    // starts at -1.
    ASSERT_FLOAT_EQ(Game_MGR::Instance->runtime().service<Race_Session>().SUPER_RUSH_DELAY, -1.0f);
    EXPECT_TRUE(car.m_Booster->active_self());

    Physics_Steps(1);
    EXPECT_FLOAT_EQ(car.m_fSpeed_Curr, rush) << "forced at once, from any speed";
    Physics_Seconds(0.5f);
    EXPECT_FLOAT_EQ(car.m_fSpeed_Curr, rush);
    // One step and then 25 more have run: 26 × 0.02 = 0.52 s, which leaves -0.48.
    EXPECT_NEAR(Game_MGR::Instance->runtime().service<Race_Session>().SUPER_RUSH_DELAY, -0.48f, 1e-4f);
    EXPECT_FLOAT_EQ(Camera().m_FOV_Aim, Camera().m_FOV_Max);

    Physics_Seconds(0.5f);
    // By now 51 steps, or 1.02 s, have passed; the delay must have stopped at zero instead of
    // going on to 0.02.
    EXPECT_FLOAT_EQ(Game_MGR::Instance->runtime().service<Race_Session>().SUPER_RUSH_DELAY, 0.0f);
    EXPECT_FALSE(car.m_Booster->active_self()) << "the rush effects end";
    EXPECT_FLOAT_EQ(Camera().m_FOV_Aim, Camera().m_FOV_Min);
    Physics_Steps(1);
    EXPECT_LT(car.m_fSpeed_Curr, rush) << "then the drag takes over";
    // The end of the rush does not cut the speed back to the top; the car coasts down from the
    // rush speed.
    EXPECT_GT(car.m_fSpeed_Curr, car.m_fSpeed_Max);
}

struct Display_Case {
    float Forward_Speed;
    int Shown;
};

TEST_F(Car_Drive_Test, TheSpeedometerShowsForwardSpeedTimes45RoundedWithHalvesToEven) {
    Build_Stage();
    Car_Ctr& car = Car();
    car.Race_Start();
    // The throttle is released as well as the tank emptied, so nothing pushes the car away from
    // the velocity a case sets.
    car.m_bTouch_Accel = false;
    HUD().m_fFuel_Curr = 0.0f;  // an empty tank: the car keeps whatever velocity it is given

    // Speeds whose product with 4.5 is exactly representable, halves included.
    const Display_Case cases[] = {
        {2.0f, 9},
        {2.4f, 11},
        {2.3333332538604736f, 10},
        {2.555555582046509f, 12},
        {2.777777671813965f, 12},
        {3.0f, 14},
        {22.33333396911621f, 100},
        {22.55555534362793f, 102},
    };
    for (const Display_Case& c : cases) {
        Set_Car_Velocity(engine::Vec3(0.0f, 0.0f, c.Forward_Speed));
        Tick();
        EXPECT_EQ(car.m_Speed_Display, c.Shown) << c.Forward_Speed;
        EXPECT_EQ(car.m_Text_Speed->text, std::to_string(c.Shown));
        // The distance is the car's z cut to a whole number, not rounded like the speed.
        EXPECT_EQ(car.m_Distrance, static_cast<int>(car.Car_Pos_Z()));
    }
}

}  // namespace
}  // namespace car_test
