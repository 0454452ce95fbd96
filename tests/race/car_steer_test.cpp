// Steering: the button schemes by sensitivity, tilt quantisation, the steering wheel, and the
// limits (no sideways motion at standstill, none once steering is released).
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "car_fixture.h"
#include "engine/input.h"
#include "race/car_ctr.h"

namespace car_test {
namespace {

constexpr float STEP = 0.02f;

class Car_Steer_Test : public Car_Race_Test {
protected:
    // A race at top speed with the steering scheme given.
    void Start_At_Top_Speed(int Scheme) {
        GM().Game_UI_Auto(1);
        GM().Game_UI_Tilt(Scheme);
        GM().Game_UI_Sensitivity(3);
        Build_Stage();
        Go();
        Physics_Seconds(6.0f);
        ASSERT_FLOAT_EQ(Car().m_fSpeed_Curr, Car().m_fSpeed_Max);
    }
    void Pointer_At(float X) {
        runtime().input().push_pointer({0, engine::PointerEvent::Phase::Move, engine::Vec2(X, 300.0f)});
    }
};

struct Sensitivity_Case {
    int Sensitivity;
    float Steer_Max;
    float Steer_Factor;
    float Lateral_Factor;
};

TEST_F(Car_Steer_Test, ButtonsSteerByTheSensitivityTableAndReleasingStopsSidewaysMotionAtOnce) {
    Start_At_Top_Speed(0);
    Car_Ctr& car = Car();
    ASSERT_FLOAT_EQ(car.m_fSteer_Speed, 35.0f);
    const Sensitivity_Case cases[] = {
        {0, 7.0f, 1.0f, 3.0f},  // not in the table
        {1, 30.0f, 0.3f, 2.5f}, {2, 40.0f, 0.6f, 3.0f},  {3, 50.0f, 1.0f, 4.0f}, {4, 60.0f, 2.0f, 5.0f},
        {5, 80.0f, 3.0f, 6.0f}, {6, 100.5f, 4.0f, 7.0f}, {7, 7.0f, 1.0f, 3.0f},
    };
    for (const Sensitivity_Case& c : cases) {
        SCOPED_TRACE(c.Sensitivity);
        GM().Game_UI_Sensitivity(c.Sensitivity);
        EXPECT_FLOAT_EQ(car.Get_Steer_Max(), c.Steer_Max);
        EXPECT_FLOAT_EQ(car.Get_Steer_Factor(), c.Steer_Factor);
        EXPECT_FLOAT_EQ(car.Get_Lateral_Factor(), c.Lateral_Factor);

        // At top speed the lateral acceleration is ±3 × factor × handling, at most 450.
        const float lateral = std::min(3.0f * c.Lateral_Factor * 35.0f, 450.0f);
        for (bool right : {true, false}) {
            car.m_bTouch_Right = right;
            car.m_bTouch_Left = !right;
            Physics_Steps(1);
            EXPECT_FLOAT_EQ(car.m_Steer_Direction.x, right ? c.Steer_Max : -c.Steer_Max);
            EXPECT_NEAR(Car_Velocity().x, (right ? 1.0f : -1.0f) * lateral * STEP, 1e-4f) << "right " << right;
            car.m_bTouch_Right = car.m_bTouch_Left = false;
            Physics_Steps(1);
            EXPECT_FLOAT_EQ(Car_Velocity().x, 0.0f) << "released";
        }
    }
}

TEST_F(Car_Steer_Test, RightWinsWhenBothSidesAreHeld) {
    Start_At_Top_Speed(1);
    Car().m_bTouch_Left = true;
    Physics_Steps(1);
    EXPECT_LT(Car_Velocity().x, 0.0f);
    EXPECT_EQ(Car().m_Steer_Left, 1);
    Car().m_bTouch_Right = true;
    Physics_Steps(1);
    EXPECT_FLOAT_EQ(Car().m_Steer_Direction.x, Car().Get_Steer_Max());
    Car().m_bTouch_Left = Car().m_bTouch_Right = false;
    Physics_Steps(1);
    EXPECT_FLOAT_EQ(Car_Velocity().x, 0.0f);
}

TEST_F(Car_Steer_Test, SteeringAtAStandstillGivesNoSidewaysMotion) {
    GM().Game_UI_Auto(0);
    GM().Game_UI_Tilt(0);
    Build_Stage();
    Go();
    const float x = Car().Car_Pos_X();
    Car().m_bTouch_Right = true;
    Physics_Seconds(0.5f);
    EXPECT_FLOAT_EQ(Car_Velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(Car().Car_Pos_X(), x);
}

struct Tilt_Case {
    float Acceleration_X;
    float Command;  // steering command of the step (sensitivity 3: tilt factor 1)
    int Side;       // -1: no side taken; 1 left, 0 right
};

// A player who chose tilt and holds the phone upright and a little crooked as the race starts
// drives straight; turning from there steers.
TEST_F(Car_Steer_Test, TiltIsCalibratedToHowThePhoneIsHeldAtTheRaceStart) {
    const engine::Vec3 crooked_upright = glm::normalize(engine::Vec3(0.12f, -0.99f, -0.1f));
    runtime().input().set_acceleration(crooked_upright);
    Start_At_Top_Speed(Car_Ctr::SCHEME_TILT);
    Physics_Steps(5);
    EXPECT_FLOAT_EQ(Car().m_Steer_Direction.x, 0.0f) << "straight ahead is how it was held";
    EXPECT_NEAR(Car_Velocity().x, 0.0f, 1e-4f);

    runtime().input().set_acceleration(glm::normalize(engine::Vec3(0.12f - 0.2f, -0.99f, -0.1f)));
    Physics_Steps(1);
    EXPECT_LT(Car().m_Steer_Direction.x, 0.0f) << "a turn to the left from there steers left";
}

TEST_F(Car_Steer_Test, TiltIsQuantisedToHundredthsOfAGAndTakesASideOnlyFromTwoHundredths) {
    Start_At_Top_Speed(2);
    Car_Ctr& car = Car();
    const float full = 3.0f * 4.0f * 35.0f * STEP;  // the lateral speed of one full step
    const Tilt_Case cases[] = {
        {0.009f, 0.0f, -1}, {-0.009f, 0.0f, -1},                     // below a hundredth: nothing
        {0.015f, 1.0f, -1}, {-0.015f, -1.0f, -1},                    // one hundredth steers fully, no side
        {0.025f, 2.0f, 0},  {-0.025f, -2.0f, 1},  {0.3f, 30.0f, 0},  // from two hundredths a side
    };
    for (const Tilt_Case& c : cases) {
        SCOPED_TRACE(c.Acceleration_X);
        runtime().input().set_acceleration(engine::Vec3(0.0f, 0.0f, -1.0f));
        Physics_Steps(5);  // level: the side timer runs out, the car goes straight
        ASSERT_FLOAT_EQ(car.m_fSteer_Delay, 0.0f);
        car.m_Steer_Left = -1;

        runtime().input().set_acceleration(engine::Vec3(c.Acceleration_X, 0.0f, -1.0f));
        Physics_Steps(1);
        EXPECT_NEAR(car.m_Steer_Direction.x, c.Command, 1e-4f);
        const float sign = c.Command > 0.0f ? 1.0f : (c.Command < 0.0f ? -1.0f : 0.0f);
        EXPECT_NEAR(Car_Velocity().x, sign * full, 1e-4f);
        if (c.Side < 0) {
            EXPECT_FLOAT_EQ(car.m_fSteer_Delay, 0.0f);
            EXPECT_EQ(car.m_Steer_Left, -1);
        } else {
            EXPECT_NEAR(car.m_fSteer_Delay, -0.06f + STEP, 1e-5f);
            EXPECT_EQ(car.m_Steer_Left, c.Side);
        }
        // The body rolls for commands of half a unit or more.
        EXPECT_EQ(car.m_fSteer_Angle_Z > 0.0f, c.Command >= 0.5f);
        EXPECT_EQ(car.m_fSteer_Angle_Z < 0.0f, c.Command <= -0.5f);
    }
}

TEST_F(Car_Steer_Test, TheWheelTurnsWithThePointerUpTo45DegreesAndCentresWhenLetGo) {
    Start_At_Top_Speed(3);
    Car_Ctr& car = Car();
    car.m_bTouch_Handle = true;

    // Moving right turns the wheel clockwise (negative angle) and steers right.
    Pointer_At(600.0f);
    Physics_Steps(1);
    EXPECT_NEAR(car.m_fHandle_Angle, -130.0f * STEP, 1e-4f);
    EXPECT_GT(Car_Velocity().x, 0.0f);
    // A pointer that stays put keeps the angle.
    Physics_Steps(1);
    EXPECT_NEAR(car.m_fHandle_Angle, -130.0f * STEP, 1e-4f);
    EXPECT_NEAR(car.m_Steer_Direction.x, STEP * 1.0f * (-130.0f * STEP * -5.0f), 1e-5f);

    // Moving left for long enough turns it to its stop and steers left.
    float x = 600.0f;
    for (int step = 0; step < 40; ++step) {
        x -= 10.0f;
        Pointer_At(x);
        Physics_Steps(1);
        EXPECT_LE(car.m_fHandle_Angle, 45.0f);
    }
    EXPECT_FLOAT_EQ(car.m_fHandle_Angle, 45.0f);
    EXPECT_LT(Car_Velocity().x, 0.0f);

    car.m_bTouch_Handle = false;
    Physics_Steps(1);
    EXPECT_FLOAT_EQ(car.m_fHandle_Angle, 0.0f);
    EXPECT_FLOAT_EQ(car.m_fHandle_PosX, 0.0f);
    EXPECT_FLOAT_EQ(Car_Velocity().x, 0.0f);
}

}  // namespace
}  // namespace car_test
