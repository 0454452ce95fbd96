// Sector gates: stars by the time taken, the sector bonus, the refuel, longer sectors, the gate
// that moves on once the car is past it, and the sector bar.
#include <fmt/format.h>

#include "hud_fixture.h"
#include "race/car_ctr.h"
#include "race/ui_main.h"
#include "tests/support/case_name.h"

namespace hud_test {
namespace {

constexpr float STAR_SEQUENCE = 2.0f;  // long enough for three stars, the bonus and the refuel

// The times sit just either side of the limits: below 50 seconds earns three stars, below 60 two,
// and anything slower still earns one. The bonus is 500 plus 500 for each star, so two stars pay
// 1500.
struct Star_Case {
    float Time;  // seconds since the last gate
    int Stars;
    int Bonus;
};

class HUD_Star_Test : public HUD_Test, public ::testing::WithParamInterface<Star_Case> {};

TEST_P(HUD_Star_Test, A_Gate_Pays_Stars_And_A_Bonus_By_The_Sector_Time) {
    const Star_Case& c = GetParam();
    Build_Stage();
    Go();
    // Set one frame short, because the Tick that follows adds that frame and brings the timer to
    // the time the row names.
    HUD().m_fStar_Timer = c.Time - FRAME;
    Tick();
    EXPECT_EQ(HUD().m_Star_Count, c.Stars);
    EXPECT_TRUE(Shown("Panel_Right_Booster/IMG_Star_1"));
    EXPECT_EQ(Shown("Panel_Right_Booster/IMG_Star_2"), c.Stars >= 2);
    EXPECT_EQ(Shown("Panel_Right_Booster/IMG_Star_3"), c.Stars == 3);

    // A nearly empty tank leaves room for the refuel to be seen. The amount is cut to whole
    // litres, as in the alarm text, and the check below caps the result at the size of the tank.
    HUD().m_fFuel_Curr = 5.0f;
    const int refuel = static_cast<int>(GM().Fuel_Station_Charge() * HUD().m_fFuel_Max);
    // Drops the sounds made so far, so the counts further down belong to this gate alone.
    Sounds();
    EXPECT_FALSE(HUD().Car_Time_Goal());
    EXPECT_EQ(HUD().m_fStar_Timer, 0.0f);
    EXPECT_FLOAT_EQ(HUD().m_fFuel_Curr, std::min(5.0f + static_cast<float>(refuel), HUD().m_fFuel_Max))
        << "the refuel comes at once";
    EXPECT_EQ(HUD().m_Star_Total, c.Stars);
    EXPECT_FALSE(Shown("UI_Distance")) << "the star popup replaces the sector bar";

    Run(STAR_SEQUENCE);
    // Unlike the fuel, the bonus is checked only after the popup's sequence has played out, when
    // the sector bar is back on screen as well.
    EXPECT_EQ(HUD().m_Score_Sector, c.Bonus);
    EXPECT_TRUE(Shown("UI_Distance"));
    const std::vector<std::string> sounds = Sounds();
    EXPECT_EQ(Count(sounds, "SE_Pass"), 1);
    EXPECT_EQ(Count(sounds, "SE_Sector"), c.Stars);
    EXPECT_EQ(Count(sounds, "Passing"), 2);
    EXPECT_EQ(Text("UI_Text_Alram/Panel_Alram/Text_Value"), fmt::format("+{}L", refuel))
        << "the refuel alarm comes last";
}

INSTANTIATE_TEST_SUITE_P(Cases, HUD_Star_Test,
                         ::testing::Values(Star_Case{10.0f, 3, 2000}, Star_Case{49.9f, 3, 2000},
                                           Star_Case{50.1f, 2, 1500}, Star_Case{59.9f, 2, 1500},
                                           Star_Case{60.1f, 1, 1000}, Star_Case{300.0f, 1, 1000}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             return test_support::case_name("After", c.Time, "s");
                         });

TEST_F(HUD_Test, The_Star_Popup_Shows_One_Slot_Per_Star_Earned) {
    Build_Stage();
    Go();
    // 55 seconds lies between the two limits and earns two stars, so the third slot has to stay
    // hidden.
    HUD().m_fStar_Timer = 55.0f;
    Tick();
    HUD().Car_Time_Goal();
    Run(0.2f);
    EXPECT_TRUE(Shown("UI_Sector/Stars/Star_1"));
    EXPECT_TRUE(Shown("UI_Sector/Stars/Star_2"));
    EXPECT_FALSE(Shown("UI_Sector/Stars/Star_3"));
    Run(STAR_SEQUENCE);
    EXPECT_FALSE(Shown("UI_Sector/Stars/Star_1"));
}

TEST_F(HUD_Test, Each_Sector_Is_One_Increase_Longer_And_Every_Gate_Is_Flagged) {
    Build_Stage();
    Go();
    const float first = static_cast<float>(GM().Fuel_Station_Distance());
    const float increase = static_cast<float>(GM().Fuel_Station_Distance_Increase());
    EXPECT_FLOAT_EQ(HUD().m_fTime_Goal_Distance, first);

    float goal = first;
    for (int gate = 1; gate <= 3; ++gate) {
        HUD().Car_Time_Goal();
        // Sector lengths grow by one increase each, so the goal is a running sum. With a first
        // length F and an increase I, the gates after the first stand at 2F + I, 3F + 3I and 4F +
        // 6I.
        goal += first + increase * static_cast<float>(gate);
        EXPECT_FLOAT_EQ(HUD().m_fSector_Length, first + increase * static_cast<float>(gate));
        EXPECT_FLOAT_EQ(HUD().m_fTime_Goal_Distance, goal);
        EXPECT_FLOAT_EQ(HUD().m_fSector_Distance_Finsh, goal);
        // Sectors are numbered from 1, so the first gate sets flag 1 and moves the index on to 2.
        EXPECT_EQ(GM().m_CHK_Sector[static_cast<std::size_t>(gate)], 1);
        EXPECT_EQ(HUD().m_Sector_Index, gate + 1);
        EXPECT_EQ(Text("UI_Distance/IMG_Sector/Text_Number"), std::to_string(gate + 1));
        // Lets the star sequence finish before the next gate is passed, so two sequences don't
        // overlap.
        Run(STAR_SEQUENCE);
    }
    EXPECT_EQ(GM().m_CHK_Sector[4], 0);
}

TEST_F(HUD_Test, Sectors_Past_The_Flag_Table_Are_Counted_Without_Flags) {
    Build_Stage();
    Go();
    // Starts at the first index that has no flag. Passing the gate must still raise the number and
    // its label by one, but without marking anything in the table.
    HUD().m_Sector_Index = Game_MGR::CHK_SECTOR_TOTAL;
    HUD().Car_Time_Goal();
    EXPECT_EQ(HUD().m_Sector_Index, Game_MGR::CHK_SECTOR_TOTAL + 1);
    EXPECT_EQ(Text("UI_Distance/IMG_Sector/Text_Number"), std::to_string(Game_MGR::CHK_SECTOR_TOTAL + 1));
}

TEST_F(HUD_Test, The_Gate_Moves_On_Only_Once_The_Car_Is_Five_Metres_Past_It) {
    Build_Stage();
    Go();
    Hold_Car();
    engine::SceneObject* gate = HUD().m_GO_Time_Goal;
    ASSERT_NE(gate, nullptr);
    const float first = static_cast<float>(GM().Fuel_Station_Distance());
    EXPECT_FLOAT_EQ(gate->transform().position().z, first);

    // The goal distance changes as soon as the sector is passed, but the gate object must stay
    // where it is while the car has not left it behind.
    Put_Car(first);
    HUD().Car_Time_Goal();
    Run(1.0f);
    EXPECT_FLOAT_EQ(gate->transform().position().z, first) << "the car is only at the gate";

    // Six metres past the old gate is beyond the limit of five, so the object may now move to the
    // goal distance of the new sector.
    Put_Car(first + 6.0f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(gate->transform().position().z, HUD().m_fTime_Goal_Distance);
}

TEST_F(HUD_Test, Driving_Through_The_Gate_Trigger_Passes_The_Sector) {
    Build_Stage();
    Go();
    Hold_Car();
    // The car starts one metre before the gate at a speed of 10, so about a tenth of a second is
    // enough to reach it. Car_Time_Goal is not called here: the trigger itself has to pass the
    // sector.
    Put_Car(static_cast<float>(GM().Fuel_Station_Distance()) - 1.0f);
    Set_Car_Speed(10.0f);
    Car().m_bRun = true;
    Car().m_fSpeed_Curr = 10.0f;
    // Stops at the first frame on which the sector changes; the limit of 120 frames ends the test
    // if the trigger is missed.
    for (int i = 0; i < 120 && HUD().m_Sector_Index == 1; ++i) Tick();
    EXPECT_EQ(HUD().m_Sector_Index, 2);
}

TEST_F(HUD_Test, The_Sector_Bar_Shows_The_Metres_Left_And_Moves_The_Mini_Car) {
    Build_Stage();
    Go();
    Hold_Car();
    const int first = GM().Fuel_Station_Distance();
    Put_Car(0.4f * static_cast<float>(first));
    Tick();
    // The metres driven are cut to a whole number before they are subtracted, and the expected
    // value does the same. For a sector of 1000 metres, 400 are driven, 600 are left and the label
    // reads 400/1000.
    const int left = first - static_cast<int>(0.4f * static_cast<float>(first));
    EXPECT_FLOAT_EQ(HUD().Sector_Distance_Curr(), static_cast<float>(left));
    EXPECT_EQ(Text("UI_Distance/Text_Sector_Info"), std::to_string(first - left) + "/" + std::to_string(first))
        << "metres driven of the sector, counting up as the mini car moves on";
    // The mini car travels 308 units from -165 over a sector, so at 0.4 of the way it stands at
    // -41.8.
    EXPECT_NEAR(Object("UI_Distance/IMG_Mini_Car").transform().local_position().x, -165.0f + 308.0f * 0.4f, 1e-3f);

    // The car is beyond the goal while the sector still counts as open. The distance left must
    // stop at 0 and not go down to -200.
    Put_Car(static_cast<float>(first) + 200.0f);  // past the gate before it was passed
    Tick();
    EXPECT_EQ(HUD().Sector_Distance_Curr(), 0.0f);
}

}  // namespace
}  // namespace hud_test
