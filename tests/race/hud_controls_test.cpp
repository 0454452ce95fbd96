// The control panel chosen from the settings and the touch buttons, pressed through the
// pointer routing as a player presses them.
#include "hud_fixture.h"
#include "race/camera_ctr.h"
#include "race/car_ctr.h"
#include "race/ui_main.h"
#include "tests/support/case_name.h"

namespace hud_test {
namespace {

// The letter follows Game_UI_Auto (0 gives M, 1 gives A) and the digit is Game_UI_Tilt plus one,
// so Auto 1 with Tilt 2 selects Panel_A_3.
const char* const PANELS[] = {"Panel_M_1", "Panel_M_2", "Panel_M_3", "Panel_M_4",
                              "Panel_A_1", "Panel_A_2", "Panel_A_3", "Panel_A_4"};

// A setting outside the known range selects nothing: Auto 2, Tilt 4 and Tilt -1 each expect an
// empty Panel.
struct Panel_Case {
    int Auto;
    int Tilt;
    std::string Panel;  // "" none
};

class HUD_Panel_Test : public HUD_Test, public ::testing::WithParamInterface<Panel_Case> {};

// Both settings are written before the stage is built, so the HUD sees them from its first frame.
// All eight panels are checked, which also catches a second panel switched on beside the right
// one.
TEST_P(HUD_Panel_Test, The_Settings_Pick_One_Control_Panel_At_Go) {
    const Panel_Case& c = GetParam();
    GM().Game_UI_Auto(c.Auto);
    GM().Game_UI_Tilt(c.Tilt);
    Build_Stage();
    for (const char* panel : PANELS) EXPECT_FALSE(Active(panel)) << panel << " before the start";
    Go();
    // An empty c.Panel equals none of the names, so those cases require all eight panels to stay
    // inactive.
    for (const char* panel : PANELS) EXPECT_EQ(Active(panel), c.Panel == panel) << panel;
}

INSTANTIATE_TEST_SUITE_P(Cases, HUD_Panel_Test,
                         ::testing::Values(Panel_Case{0, 0, "Panel_M_1"}, Panel_Case{0, 1, "Panel_M_2"},
                                           Panel_Case{0, 3, "Panel_M_4"}, Panel_Case{1, 0, "Panel_A_1"},
                                           Panel_Case{1, 2, "Panel_A_3"}, Panel_Case{1, 3, "Panel_A_4"},
                                           Panel_Case{2, 0, ""}, Panel_Case{1, 4, ""}, Panel_Case{0, -1, ""}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             return test_support::case_name("Auto", c.Auto, "Tilt", c.Tilt);
                         });

// The handlers are called directly because the panels are still inactive before Go and Press would
// fail on them. Btn_Camera lies outside the panels, so it can be clicked through the pointer.
TEST_F(HUD_Test, Touch_Buttons_Do_Nothing_Before_Go) {
    Build_Stage();
    HUD().Btn_UI_Left(true);
    HUD().Btn_UI_Right(true);
    HUD().Btn_UI_Accel(true);
    HUD().Btn_UI_Handle(true);
    HUD().Btn_UI_Brake(true);
    HUD().Btn_UI_Booster(true);
    Click("Btn_Camera");
    EXPECT_FALSE(Car().m_bTouch_Left);
    EXPECT_FALSE(Car().m_bTouch_Right);
    EXPECT_FALSE(Car().m_bTouch_Accel);
    EXPECT_FALSE(Car().m_bTouch_Handle);
    EXPECT_FALSE(Car().m_bTouch_Brake);
    EXPECT_FALSE(Car().m_bTouch_Booster);
    EXPECT_EQ(Camera().m_Camera_Select, 0);
}

// Tilt is not set here, so the paths rely on its default selecting Panel_M_1.
TEST_F(HUD_Test, Held_Steering_And_Throttle_Buttons_Reach_The_Car) {
    GM().Game_UI_Auto(0);
    Build_Stage();
    Go();
    struct Hold_Case {
        const char* Button;
        // A pointer to member lets one loop read a different flag of the car for each button.
        bool Car_Ctr::*Flag;
    };
    for (const Hold_Case& c : {Hold_Case{"Panel_M_1/Btn_Left", &Car_Ctr::m_bTouch_Left},
                               Hold_Case{"Panel_M_1/Btn_Right", &Car_Ctr::m_bTouch_Right},
                               Hold_Case{"Panel_M_1/Btn_Accel", &Car_Ctr::m_bTouch_Accel},
                               Hold_Case{"Panel_M_1/Btn_Brake", &Car_Ctr::m_bTouch_Brake},
                               Hold_Case{"Panel_Right_Booster/Btn_Booster", &Car_Ctr::m_bTouch_Booster}}) {
        Press(c.Button);
        EXPECT_TRUE(Car().*c.Flag) << c.Button << " pressed";
        Release(c.Button);
        EXPECT_FALSE(Car().*c.Flag) << c.Button << " released";
    }
}

// Only Tilt is set, so the test relies on the default Auto being 1, which makes Panel_A_4 the
// active panel.
TEST_F(HUD_Test, The_Wheel_Button_Holds_The_Wheel_And_Set_Handle_Turns_Both_Wheels) {
    GM().Game_UI_Tilt(3);
    Build_Stage();
    Go();
    Press("Panel_A_4/Btn_Handle");
    EXPECT_TRUE(Car().m_bTouch_Handle);
    Release("Panel_A_4/Btn_Handle");
    EXPECT_FALSE(Car().m_bTouch_Handle);
    HUD().Set_Handle(30.0f);
    // Panel_M_4 is inactive here, yet its wheel must turn as well; Object finds it because the
    // lookup does not depend on what is shown.
    EXPECT_NEAR(Object("Panel_M_4/Btn_Handle").transform().local_euler().z, 30.0f, 1e-3f);
    EXPECT_NEAR(Object("Panel_A_4/Btn_Handle").transform().local_euler().z, 30.0f, 1e-3f);
}

TEST_F(HUD_Test, Brake_And_Booster_Are_Ignored_During_A_Super_Rush) {
    GM().Game_UI_Auto(0);
    Build_Stage();
    Go();
    HUD().On_Super_Rush(3.0f);
    Press("Panel_M_1/Btn_Brake");
    Press("Panel_Right_Booster/Btn_Booster");
    EXPECT_FALSE(Car().m_bTouch_Brake);
    EXPECT_FALSE(Car().m_bTouch_Booster);
    // Steering is pressed while the rush is on, to show that it blocks the two controls above and
    // not touch input as a whole.
    Press("Panel_M_1/Btn_Left");
    EXPECT_TRUE(Car().m_bTouch_Left) << "steering still works";
}

TEST_F(HUD_Test, The_Camera_Button_Changes_The_View_Once_Racing) {
    Build_Stage();
    Go();
    Click("Btn_Camera");
    EXPECT_EQ(Camera().m_Camera_Select, 1);
    Click("Btn_Camera");
    EXPECT_EQ(Camera().m_Camera_Select, 2);
}

}  // namespace
}  // namespace hud_test
