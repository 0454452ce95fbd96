// Fuel as the race clock: burning, refills and crashes, the low-fuel alarm and the end of the
// race with an empty tank and a standing car.
#include <fmt/format.h>

#include "anim/animation.h"
#include "hud_fixture.h"
#include "race/car_ctr.h"
#include "race/ui_main.h"
#include "tests/support/case_name.h"
#include "ui/image.h"

namespace hud_test {
namespace {

using HUD_Fuel_Test = HUD_Test;

// Drives the HUD's tank through frames and through direct calls of Fuel_Get, Fuel_Item_Charge and
// Car_Hit, then reads back m_fFuel_Curr, the label and the gauge images. Tests that need burning
// or the alarm call Go after Build_Stage, because the tank stays full during the countdown. Many
// write m_fFuel_Curr themselves to put the tank close to the edge they check, so a short Run
// crosses it. The refill and crash cases skip Go, so no burning mixes into their exact sums.
TEST_F(HUD_Fuel_Test, Tank_Starts_Full_With_The_Car_Fuel_Ability_And_Burns_Only_While_Racing) {
    Build_Stage();
    EXPECT_FLOAT_EQ(HUD().m_fFuel_Max, GM().CA_Fuel_Max());
    EXPECT_FLOAT_EQ(HUD().m_fFuel_Curr, HUD().m_fFuel_Max);
    EXPECT_EQ(Text("UI_Fuel/Text_Fuel"), fmt::format("{:.1f}/{:.1f}L", HUD().m_fFuel_Max, HUD().m_fFuel_Max));

    Run(1.0f);  // the countdown is still running
    EXPECT_FLOAT_EQ(HUD().m_fFuel_Curr, HUD().m_fFuel_Max);

    Go();
    const float at_go = HUD().m_fFuel_Curr;
    Run(2.0f);
    // The tank burns one litre per second, so two seconds cost 2.0 litres, with a little room for
    // frame rounding.
    EXPECT_NEAR(at_go - HUD().m_fFuel_Curr, 2.0f, 0.02f);
    EXPECT_NEAR(Object("UI_Fuel/IMG_Gage").get<ui::Image>()->fill_amount(), HUD().m_fFuel_Curr / HUD().m_fFuel_Max,
                1e-5f);
}

TEST_F(HUD_Fuel_Test, Burning_Stops_At_An_Empty_Tank) {
    Build_Stage();
    Go();
    // This lasts about 0.05 s, so the run goes on well past empty. The exact comparison with zero
    // fails if even a tiny negative rest is left.
    HUD().m_fFuel_Curr = 0.05f;
    Run(0.5f);
    EXPECT_EQ(HUD().m_fFuel_Curr, 0.0f);
}

// The maximum comes from the car's ability at run time and is not known when the cases are listed,
// hence the negative marker in Expected.
struct Refill_Case {
    float Fuel;
    int Added;
    float Expected;  // < 0: the maximum
};

class HUD_Fuel_Get_Test : public HUD_Test, public ::testing::WithParamInterface<Refill_Case> {};

TEST_P(HUD_Fuel_Get_Test, Refills_Stay_Between_Empty_And_Full) {
    Build_Stage();
    const Refill_Case& c = GetParam();
    HUD().m_fFuel_Curr = c.Fuel;
    HUD().Fuel_Get(c.Added);
    // With 5 litres, adding 1000 ends at the maximum and adding -10 ends at 0, not at -5.
    const float expected = c.Expected < 0.0f ? HUD().m_fFuel_Max : c.Expected;
    EXPECT_FLOAT_EQ(HUD().m_fFuel_Curr, expected);
    EXPECT_EQ(Text("UI_Fuel/Text_Fuel"), fmt::format("{:.1f}/{:.1f}L", expected, HUD().m_fFuel_Max));
}

INSTANTIATE_TEST_SUITE_P(Cases, HUD_Fuel_Get_Test,
                         ::testing::Values(Refill_Case{5.0f, 3, 8.0f}, Refill_Case{5.0f, 1000, -1.0f},
                                           Refill_Case{5.0f, -10, 0.0f}, Refill_Case{0.0f, 0, 0.0f}),
                         [](const auto& test) {
                             // Test names must be unique within a suite. Three cases start with 5
                             // litres, so the added amount has to be part of the name.
                             const auto& c = test.param;
                             return test_support::case_name("Fuel", c.Fuel, "Added", c.Added);
                         });

TEST_F(HUD_Fuel_Test, A_Fuel_Item_Adds_Its_Share_Of_The_Tank_Truncated) {
    Build_Stage();
    HUD().m_fFuel_Curr = 1.0f;
    // The cast drops the fraction: a product of 12.7 would add 12 litres. The assertion below
    // keeps the test from passing on a refill of nothing.
    const int expected = static_cast<int>(HUD().m_fFuel_Max * GM().Fuel_Item_Charge());
    ASSERT_GT(expected, 0);
    EXPECT_EQ(HUD().Fuel_Item_Charge(), expected);
    EXPECT_FLOAT_EQ(HUD().m_fFuel_Curr, 1.0f + static_cast<float>(expected));
}

// Empty is the expected return value of Car_Hit. It is already true when the damage equals the
// fuel exactly, as with 3 and 3.
struct Crash_Case {
    float Fuel;
    float Damage;
    float Left;
    bool Empty;
};

class HUD_Crash_Test : public HUD_Test, public ::testing::WithParamInterface<Crash_Case> {};

TEST_P(HUD_Crash_Test, A_Crash_Costs_Fuel_And_Never_Leaves_Less_Than_Nothing) {
    Build_Stage();
    const Crash_Case& c = GetParam();
    HUD().m_fFuel_Curr = c.Fuel;
    EXPECT_EQ(HUD().Car_Hit(c.Damage), c.Empty);
    EXPECT_FLOAT_EQ(HUD().m_fFuel_Curr, c.Left);
    EXPECT_TRUE(Active("UI_Fuel/IMG_Gage_Red"));
    // The red trail keeps the level from before the crash: 10 litres less 3 puts the gauge at 7
    // while the trail still stands at 10.
    EXPECT_FLOAT_EQ(HUD().m_fFuel_Red_Curr, c.Fuel);
}

INSTANTIATE_TEST_SUITE_P(Cases, HUD_Crash_Test,
                         ::testing::Values(Crash_Case{10.0f, 3.0f, 7.0f, false}, Crash_Case{3.0f, 3.0f, 0.0f, true},
                                           Crash_Case{2.0f, 5.0f, 0.0f, true}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             return test_support::case_name("Fuel", c.Fuel, "Damage", c.Damage);
                         });

TEST_F(HUD_Fuel_Test, The_Damage_Trail_Waits_Then_Follows_The_Gauge_And_Hides) {
    Build_Stage();
    Go();
    HUD().m_fFuel_Curr = 20.0f;
    HUD().Car_Hit(10.0f);
    Run(0.3f);  // still waiting
    EXPECT_FLOAT_EQ(HUD().m_fFuel_Red_Curr, 20.0f);
    EXPECT_TRUE(Shown("UI_Fuel/IMG_Gage_Red"));
    Run(0.5f);  // 10 litres at 50 per second take 0.2 s once the wait is over
    EXPECT_FALSE(Shown("UI_Fuel/IMG_Gage_Red"));
    // The gauge goes on burning after the trail has caught it and stopped, so the two drift apart
    // by one litre per second. The tolerance allows about 0.2 s of that.
    EXPECT_NEAR(HUD().m_fFuel_Red_Curr, HUD().m_fFuel_Curr, 0.2f) << "it stopped where the gauge was";
}

TEST_F(HUD_Fuel_Test, The_Low_Fuel_Alarm_Starts_Once_Below_Seven_And_Stops_On_A_Refill_Above) {
    Build_Stage();
    Go();
    auto& blink = *Object("UI_Fuel").get<anim::Animation>();
    EXPECT_TRUE(HUD().m_bFuel_Alarm_CHK) << "the first racing frame arms the alarm";
    EXPECT_FALSE(blink.is_playing());

    HUD().m_fFuel_Curr = 7.05f;
    Run(0.2f);  // burns below 7
    EXPECT_TRUE(blink.is_playing());
    EXPECT_FALSE(HUD().m_bFuel_Alarm_CHK);
    // Drops the clips recorded so far, so the count below covers the next second alone.
    Sounds();
    Run(1.0f);
    EXPECT_GE(Count(Sounds(), "SE_Car_Alarm"), 1) << "the blinking animation's event beeps";
    EXPECT_GT(blink.time(), 0.0f) << "the blinking is not restarted every frame";

    // About 5.85 litres are left by now, so ten more lift the tank well above 7. The blinking is
    // checked after a frame has run, not straight after the call.
    HUD().Fuel_Get(10);
    Tick();
    EXPECT_FALSE(blink.is_playing());
    EXPECT_TRUE(HUD().m_bFuel_Alarm_CHK);
    EXPECT_EQ(Object("UI_Fuel/IMG_Gage").get<ui::Image>()->color, engine::Vec4(0.0f, 1.0f, 0.0f, 1.0f));

    HUD().m_fFuel_Curr = 7.01f;
    Run(0.1f);
    EXPECT_TRUE(blink.is_playing()) << "a refill above 7 re-arms the alarm";
}

TEST_F(HUD_Fuel_Test, The_Race_Ends_Only_With_An_Empty_Tank_And_A_Standing_Car) {
    Build_Stage();
    Go();
    Car().m_bRun = false;  // the car keeps the speed the test gives it
    HUD().m_fFuel_Curr = 0.0f;
    Set_Car_Speed(5.0f);
    Run(1.0f);
    EXPECT_TRUE(HUD().m_bLife);
    EXPECT_EQ(GM().m_State, RACE_PHASE::RACING);

    Set_Car_Speed(0.02f);
    Run(0.2f);
    EXPECT_EQ(GM().m_State, RACE_PHASE::RACING) << "a car that still rolls faster than 0.01 keeps the race going";

    Set_Car_Speed(0.0f);
    Tick();
    EXPECT_FALSE(HUD().m_bLife);
    // The first Tick sees the standing car and clears m_bLife, and the next one runs the delayed
    // call. The phase is therefore still RACING between the two.
    EXPECT_TRUE(HUD().is_invoking("Race_Result")) << "the result comes 0.01 s later";
    EXPECT_EQ(GM().m_State, RACE_PHASE::RACING);
    Tick();
    EXPECT_EQ(GM().m_State, RACE_PHASE::RESULT);
    EXPECT_FALSE(Car().m_bRun);
}

TEST_F(HUD_Fuel_Test, A_Standing_Car_With_Fuel_Left_Does_Not_End_The_Race) {
    Build_Stage();
    Go();
    Car().m_bRun = false;
    Set_Car_Speed(0.0f);
    // At one litre per second the run below leaves about 0.2 litres. A run longer than half a
    // second would empty the tank and end the race after all.
    HUD().m_fFuel_Curr = 0.5f;
    Run(0.3f);
    EXPECT_EQ(GM().m_State, RACE_PHASE::RACING);
    EXPECT_TRUE(HUD().m_bLife);
}

}  // namespace
}  // namespace hud_test
