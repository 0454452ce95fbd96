// The running score, the overtake combo, text alarms, the super rush and the pre-race items.
#include <fmt/format.h>

#include "core/save_codec.h"
#include "hud_fixture.h"
#include "localisation/language_mgr.h"
#include "race/camera_ctr.h"
#include "race/car_ctr.h"
#include "race/ui_main.h"
#include "tests/support/case_name.h"
#include "ui/image.h"
#include "ui/text.h"

namespace hud_test {
namespace {

// Feeds the HUD through its own methods and checks the labels, the separate score parts and the
// effects that follow. Overtake, item and sector points are kept apart, and the score label shows
// their sum plus the distance driven. The super rush lives in SUPER_RUSH_DELAY of the Race_Session
// service: it is negative while a rush runs, climbs towards zero and is exactly zero when none is
// active. Pre-race items have to be chosen before Build_Stage, because the stage uses them up as
// it starts.
struct Combo_Case {
    std::vector<int> Overtakes;  // 1 perfect, 0 not
    int Bonus;                   // combo points in total
    int Chain;                   // chain length afterwards
    std::string Label;           // the combo label's text afterwards
};

class HUD_Combo_Test : public HUD_Test, public ::testing::WithParamInterface<Combo_Case> {};

TEST_P(HUD_Combo_Test, Perfect_Overtakes_In_A_Row_Pay_A_Growing_Bonus) {
    const Combo_Case& c = GetParam();
    Build_Stage();
    Go();
    // Each perfect overtake pays 100 plus 10 for each link of the chain, and a miss pays nothing
    // and resets the chain. So 1, 1, 0, 1, 1 gives 110 + 120 + 0 + 110 + 120 = 460 and leaves a
    // chain of 2.
    for (int overtake : c.Overtakes) HUD().TakeOver_Combo(overtake);
    EXPECT_EQ(HUD().m_Score_TakeOver, c.Bonus);
    EXPECT_EQ(HUD().m_Combo_Count, c.Chain);
    EXPECT_EQ(Text("UI_Info/Text_Combo/Text"), c.Label);
}

INSTANTIATE_TEST_SUITE_P(Cases, HUD_Combo_Test,
                         ::testing::Values(Combo_Case{{1}, 110, 1, "+110"}, Combo_Case{{1, 1}, 230, 2, "+120"},
                                           Combo_Case{{1, 1, 1}, 360, 3, "+130"}, Combo_Case{{1, 0, 1}, 220, 1, "+110"},
                                           Combo_Case{{1, 1, 0, 1, 1}, 460, 2, "+120"}, Combo_Case{{0, 0}, 0, 0, ""}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             return test_support::case_name("Overtakes", test_support::list_name(c.Overtakes));
                         });

TEST_F(HUD_Test, The_Combo_Label_Slides_In_On_A_Chain_And_Out_On_A_Break) {
    Build_Stage();
    Go();
    engine::Transform& label = Object("UI_Info/Text_Combo").transform();
    // Puts the label at its outer position, so the slide has a known start. The 410 units to x =
    // 10 take about 0.32 s at 1300 per second, well within the run below.
    label.set_local_position(engine::Vec3(-400.0f, 0.0f, 0.0f));
    HUD().TakeOver_Combo(1);
    Run(0.6f);
    EXPECT_GE(label.local_position().x, 10.0f);
    // The label stops on the first frame that reaches 10, so it can overshoot by less than one
    // frame's step.
    EXPECT_LT(label.local_position().x, 10.0f + 1300.0f * FRAME) << "it rests just past 10";
    HUD().TakeOver_Combo(0);
    Run(0.6f);
    EXPECT_LE(label.local_position().x, -400.0f);
}

TEST_F(HUD_Test, The_Score_Adds_Distance_And_Its_Three_Parts_And_Beats_The_Best_On_Screen) {
    GM().Score_Total(1000);
    Build_Stage();
    EXPECT_EQ(Text("UI_Info/Text_Best_Score"), "1000");
    Go();
    // The car is stopped before it is placed. Otherwise it would drive on during the Tick and the
    // distance would no longer be 300.
    Hold_Car();
    Put_Car(300.0f);
    HUD().Add_Score_TakeOver(100);
    HUD().Add_Score_Item(200);
    HUD().Add_Score_Sector(250);
    Tick();
    // 300 for the distance plus 100, 200 and 250 makes 850, still below the best of 1000.
    EXPECT_EQ(Text("UI_Info/Text_Score"), "850");
    EXPECT_EQ(Text("UI_Info/Text_Best_Score"), "1000");
    // 850 + 151 = 1001 beats the best by one point. No frame follows, so the call has to refresh
    // both labels itself.
    HUD().Add_Score_Sector(151);
    EXPECT_EQ(Text("UI_Info/Text_Score"), "1001");
    EXPECT_EQ(Text("UI_Info/Text_Best_Score"), "1001");
    EXPECT_EQ(GM().Score_Total(), 1000) << "the stored best changes only on the result screen";
}

// Value is the raw number and Shown its text, which depends on the type: fuel drops the fraction
// (12.7 gives +12L), while nitro is rounded to one decimal (0.46 gives +0.5mg).
struct Alarm_Case {
    TEXT_ALARM_TYPE Type;
    float Value;
    int Title;
    std::string Shown;
    engine::Vec4 Colour;
};

class HUD_Alarm_Test : public HUD_Test, public ::testing::WithParamInterface<Alarm_Case> {};

TEST_P(HUD_Alarm_Test, A_Text_Alarm_Shows_Title_Value_And_Colour_Then_Leaves) {
    const Alarm_Case& c = GetParam();
    Build_Stage();
    Go();
    HUD().Text_Alram(c.Type, c.Value);
    EXPECT_TRUE(Shown("UI_Text_Alram/Panel_Alram"));
    EXPECT_EQ(Text("UI_Text_Alram/Panel_Alram"), Language_MGR::Instance->Get_Text(c.Title));
    EXPECT_EQ(Text("UI_Text_Alram/Panel_Alram/Text_Value"), c.Shown);
    EXPECT_EQ(Object("UI_Text_Alram/Panel_Alram").get<ui::Text>()->color, c.Colour);
    EXPECT_EQ(Object("UI_Text_Alram/Panel_Alram/Text_Value").get<ui::Text>()->color, c.Colour);

    // By now the panel has finished sliding in and rests at its final place. It is hidden again
    // before 0.95 s have passed in all.
    Run(0.35f);
    EXPECT_FLOAT_EQ(Object("UI_Text_Alram/Panel_Alram").transform().local_position().x, -18.0f);
    EXPECT_FLOAT_EQ(Object("UI_Text_Alram/Panel_Alram").transform().local_position().y, -16.0f);
    Run(0.6f);
    EXPECT_FALSE(Shown("UI_Text_Alram/Panel_Alram"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HUD_Alarm_Test,
    ::testing::Values(Alarm_Case{TEXT_ALARM_TYPE::FUEL, 12.7f, 85, "+12L", {0.0f, 1.0f, 0.0f, 1.0f}},
                      Alarm_Case{TEXT_ALARM_TYPE::NITRO, 0.46f, 39, "+0.5mg", {1.0f, 0.627f, 0.0f, 1.0f}},
                      Alarm_Case{TEXT_ALARM_TYPE::SCORE, 2000.0f, 48, "+2000", {1.0f, 1.0f, 1.0f, 1.0f}}),
    [](const auto& test) {
        const auto& c = test.param;
        return test_support::case_name("Shows", c.Shown);
    });

TEST_F(HUD_Test, A_New_Alarm_Restarts_The_Slide) {
    Build_Stage();
    Go();
    HUD().Text_Alram(TEXT_ALARM_TYPE::SCORE, 300.0f);
    // Late in the first alarm's life but before it hides, so its hiding is still pending when the
    // second alarm arrives.
    Run(0.7f);
    HUD().Text_Alram(TEXT_ALARM_TYPE::FUEL, 5.0f);
    EXPECT_GT(Object("UI_Text_Alram/Panel_Alram").transform().local_position().x, 250.0f) << "it starts over at 300";
    // This is 1.2 s after the first alarm, later than it would have hidden the panel, but only 0.5
    // s into the second.
    Run(0.5f);
    EXPECT_TRUE(Shown("UI_Text_Alram/Panel_Alram")) << "the first alarm's hiding was cancelled";
}

TEST_F(HUD_Test, A_Super_Rush_Runs_Once_At_A_Time_With_Its_Effects) {
    Build_Stage();
    Go();
    Sounds();
    HUD().On_Super_Rush(2.0f);
    // Minus two means two seconds still to run.
    EXPECT_FLOAT_EQ(Game_MGR::Instance->runtime().service<Race_Session>().SUPER_RUSH_DELAY, -2.0f);
    EXPECT_EQ(Count(Sounds(), "SE_SuperRush"), 2) << "one from the HUD and one from the car";
    EXPECT_TRUE(Shown("IMG_Screen_Effect_White"));
    EXPECT_FLOAT_EQ(Camera().m_FOV_Aim, Camera().m_FOV_Max);

    Run(0.5f);
    // About 1.5 seconds are left at this point. Had the second call been accepted, the delay would
    // be near -10 and fail the check below.
    HUD().On_Super_Rush(10.0f);
    EXPECT_GT(Game_MGR::Instance->runtime().service<Race_Session>().SUPER_RUSH_DELAY, -2.0f)
        << "a second rush item does not extend the rush";

    // That makes 2.5 s since the first rush began: enough for its two seconds and the fading
    // flash, far too little for a rush of ten.
    Run(2.0f);
    EXPECT_EQ(Game_MGR::Instance->runtime().service<Race_Session>().SUPER_RUSH_DELAY, 0.0f);
    EXPECT_FLOAT_EQ(Camera().m_FOV_Aim, Camera().m_FOV_Min);
    EXPECT_FALSE(Shown("IMG_Screen_Effect_White")) << "the white flash faded out at the end";
}

TEST_F(HUD_Test, A_Crash_Flashes_Red_And_Fades) {
    Build_Stage();
    Go();
    HUD().Screen_Effect_Hit_Finish();
    EXPECT_TRUE(Shown("IMG_Screen_Effect_Red"));
    // The flash fades from full to nothing in half a second, so half of its alpha is left here,
    // and 0.3 s later it is gone.
    Run(0.25f);
    EXPECT_NEAR(Object("IMG_Screen_Effect_Red").get<ui::Image>()->color.a, 0.5f, 0.04f);
    Run(0.3f);
    EXPECT_FALSE(Shown("IMG_Screen_Effect_Red"));
}

// --- pre-race items -----------------------------------------------------------------------------

class HUD_Item_Test : public HUD_Test, public ::testing::WithParamInterface<int> {};

TEST_P(HUD_Item_Test, A_Chosen_Item_Is_Used_Up_Shown_And_Saved) {
    const int item = GetParam();
    GM().Set_Item(item, 3);
    GM().Set_Item_Select(item, 1);
    Build_Stage();
    // Building the stage alone takes one of the three, without the race having started.
    EXPECT_EQ(GM().Get_Item(item), 2);
    EXPECT_TRUE(Active("UI_Item"));
    // Checks all the icons, so a wrong one shown beside the right one also fails.
    for (int i = 0; i < Game_MGR::ITEM_TOTAL; ++i)
        EXPECT_EQ(Active("UI_Item/Item_" + std::to_string(i)), i == item) << "icon " << i;
    EXPECT_EQ(GM().m_LOG_Item_Select[static_cast<std::size_t>(item)], 1);

    engine::Json saved;
    std::string reason;
    ASSERT_TRUE(Decode_Save_Text(*runtime().data_folder().read(Game_MGR::FILE_GAME_DATA), saved, reason)) << reason;
    EXPECT_EQ(saved.at(fmt::format("m_Item_{}_Count", item)).get<int>(), 2);
}

INSTANTIATE_TEST_SUITE_P(Items, HUD_Item_Test, ::testing::Values(0, 1, 2, 3),
                         [](const auto& test) { return test_support::case_name("Item", test.param); });

TEST_F(HUD_Test, No_Chosen_Item_Leaves_The_Item_Row_Hidden) {
    Build_Stage();
    EXPECT_FALSE(Active("UI_Item"));
}

TEST_F(HUD_Test, The_Fuel_Item_Enlarges_The_Tank) {
    GM().Set_Item_Select(3, 1);
    Build_Stage();
    // The item's ability is a factor on the car's own maximum, not an amount of litres, and the
    // race starts with the enlarged tank full.
    EXPECT_FLOAT_EQ(HUD().m_fFuel_Max, GM().CA_Fuel_Max() * GM().Get_Item_Ability(3));
    EXPECT_FLOAT_EQ(HUD().m_fFuel_Curr, HUD().m_fFuel_Max);
}

TEST_F(HUD_Test, The_Turbo_Item_Starts_A_Super_Rush_Half_A_Second_After_Go_With_5000_Points) {
    GM().Set_Item_Select(0, 1);
    Build_Stage();
    Go();
    // Right after Go the rush is still waiting, so neither the delay nor the points may have
    // changed yet.
    EXPECT_EQ(Game_MGR::Instance->runtime().service<Race_Session>().SUPER_RUSH_DELAY, 0.0f);
    EXPECT_EQ(HUD().m_Score_Sector, 0);
    Run(0.5f);
    EXPECT_LT(Game_MGR::Instance->runtime().service<Race_Session>().SUPER_RUSH_DELAY, 0.0f);
    // The rush may already have run for a few frames when it is read, so the time left can be
    // slightly shorter than the item's ability.
    EXPECT_NEAR(Game_MGR::Instance->runtime().service<Race_Session>().SUPER_RUSH_DELAY, -GM().Get_Item_Ability(0),
                0.1f);
    EXPECT_EQ(HUD().m_Score_Sector, 5000);
    EXPECT_EQ(Text("UI_Text_Alram/Panel_Alram/Text_Value"), "+5000");
}

}  // namespace
}  // namespace hud_test
