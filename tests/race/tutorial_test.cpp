// The tutorial's file and its race steps: blinking steering buttons, then the booster, then the
// item hint, each remembered for good.
#include "core/save_codec.h"
#include "hud_fixture.h"
#include "localisation/tutorial_btn.h"
#include "localisation/tutorial_mgr.h"
#include "race/car_ctr.h"
#include "race/ui_main.h"
#include "ui/image.h"

namespace hud_test {
namespace {

class HUD_Tutorial_Test : public HUD_Test {
protected:
    // Looked up through Instance on every call, since tests run Start_Managers again to imitate a
    // restart and a kept reference might then belong to the earlier manager.
    Tutorial_MGR& Tutorial() { return *Tutorial_MGR::Instance; }
    // Decodes the file on disk and does not ask the manager, so a test sees what would survive a
    // restart.
    engine::Json Saved() {
        engine::Json json;
        std::string reason;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(
            Decode_Save_Text(runtime().data_folder().read(Tutorial_MGR::FILE_TUTORIAL).value_or(""), json, reason))
            << reason;
        return json;
    }
    float Alpha(const std::string& Path) { return Object(Path).get<ui::Image>()->color.a; }
    // Whether the object shows in each of the next frames, sampled every `Every` seconds.
    std::vector<bool> Samples(const std::string& Path, int Count, float Every) {
        std::vector<bool> shown;
        for (int i = 0; i < Count; ++i) {
            // Samples before running, so the first entry is the state at the call and the last is
            // followed by one more wait.
            shown.push_back(Active(Path));
            Run(Every);
        }
        return shown;
    }
    // Says nothing about which state comes first, so a test need not know the phase of the
    // blinking. Sampling has to keep step with the blink interval, and fewer than two samples pass
    // trivially.
    static bool Alternates(const std::vector<bool>& Shown) {
        for (std::size_t i = 1; i < Shown.size(); ++i)
            if (Shown[i] == Shown[i - 1]) return false;
        return true;
    }
};

TEST_F(HUD_Tutorial_Test, A_Missing_File_Is_A_Fresh_Tutorial_Written_Only_On_Save) {
    EXPECT_EQ(Tutorial().Tuto_Btn_Left(), 0);
    EXPECT_EQ(Tutorial().Tuto_Rank(), 0);
    // Starting the manager must not create the file: reading the defaults leaves the disk alone.
    EXPECT_FALSE(runtime().data_folder().exists(Tutorial_MGR::FILE_TUTORIAL));
}

TEST_F(HUD_Tutorial_Test, Completed_Steps_Survive_A_Restart_In_The_Save_Format) {
    Tutorial().Tuto_Btn_Title(1);
    Tutorial().Tuto_Item_Get(1);
    Tutorial().Save();
    const engine::Json saved = Saved();
    std::vector<std::string> keys;
    for (auto it = saved.begin(); it != saved.end(); ++it) keys.push_back(it.key());
    // The lists are compared in order, and this order is not alphabetical, so the saved text has
    // to keep the steps in the sequence given here.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"m_Btn_Start_Title", "m_Btn_Start_Cargo", "m_Btn_Start_Ready", "m_Btn_Upgrade",
                                        "m_Btn_Left", "m_Btn_Right", "m_Btn_Nitro", "m_Item_Get", "m_Race", "m_Rank"}));

    Start_Managers();
    EXPECT_EQ(Tutorial().Tuto_Btn_Title(), 1);
    EXPECT_EQ(Tutorial().Tuto_Item_Get(), 1);
    EXPECT_EQ(Tutorial().Tuto_Btn_Cargo(), 0);
}

TEST_F(HUD_Tutorial_Test, An_Empty_File_Is_Kept_Aside_And_Starts_Afresh) {
    ASSERT_TRUE(runtime().data_folder().write(Tutorial_MGR::FILE_TUTORIAL, ""));
    Start_Managers();
    EXPECT_EQ(Tutorial().Tuto_Race(), 0);
    // Beginning afresh is not enough: the step must also be saved and read back by the next start,
    // so the empty file may not block later writes.
    Tutorial().Tuto_Race(1);
    Tutorial().Save();
    Start_Managers();
    EXPECT_EQ(Tutorial().Tuto_Race(), 1);
}

TEST_F(HUD_Tutorial_Test, The_First_Race_Marks_The_Race_Step_At_Once) {
    Build_Stage({.Tutorial_Done = false});
    EXPECT_EQ(Tutorial().Tuto_Race(), 1);
    // The test never calls Save itself, so building the stage has to write the step.
    EXPECT_EQ(Saved().at("m_Race").get<int>(), 1);
}

TEST_F(HUD_Tutorial_Test, Steering_Buttons_Blink_Until_One_Is_Pressed_Then_The_Booster_Blinks) {
    Build_Stage({.Tutorial_Done = false});
    Go();
    std::vector<float> alphas;
    for (int i = 0; i < 4; ++i) {
        // Read before the wait, so the first value of 0 shows that the button begins its blinking
        // hidden.
        alphas.push_back(Alpha("Panel_A_1/Btn_Left"));
        Run(0.3f);
    }
    EXPECT_EQ(alphas, (std::vector<float>{0.0f, 1.0f, 0.0f, 1.0f})) << "blinking every 0.3 s";

    Press("Panel_A_1/Btn_Right");
    Release("Panel_A_1/Btn_Right");
    EXPECT_EQ(Tutorial().Tuto_Btn_Left(), 1);
    // Only the right button was pressed, but both steps are completed: one press proves that the
    // player has found the steering.
    EXPECT_EQ(Tutorial().Tuto_Btn_Right(), 1);
    EXPECT_EQ(Saved().at("m_Btn_Left").get<int>(), 1);
    for (int i = 0; i < 3; ++i) {
        Run(0.3f);
        // Stopping must also restore full alpha, or a button caught in its hidden half would stay
        // invisible. Three samples 0.3 s apart cover both halves of the blink.
        EXPECT_EQ(Alpha("Panel_A_1/Btn_Left"), 1.0f);
        EXPECT_EQ(Alpha("Panel_A_1/Btn_Right"), 1.0f);
    }
    EXPECT_TRUE(Alternates(Samples("Panel_Right_Booster/Text_Timer", 4, 0.3f))) << "the booster group blinks";
}

TEST_F(HUD_Tutorial_Test, Pressing_The_Booster_Ends_Its_Blinking_And_Starts_The_Item_Hint) {
    Build_Stage({.Tutorial_Done = false});
    Go();
    Press("Panel_A_1/Btn_Left");
    Release("Panel_A_1/Btn_Left");
    Run(0.1f);
    Press("Panel_Right_Booster/Btn_Booster");
    Release("Panel_Right_Booster/Btn_Booster");
    EXPECT_EQ(Tutorial().Tuto_Btn_Nitro(), 1);
    EXPECT_EQ(Saved().at("m_Btn_Nitro").get<int>(), 1);
    // One sample could land in the visible half by chance. Three in a row, one blink interval
    // apart, show that the group is steady.
    for (int i = 0; i < 3; ++i) {
        Run(0.3f);
        EXPECT_TRUE(Active("Panel_Right_Booster/Text_Timer"));
        EXPECT_TRUE(Active("Panel_Right_Booster/Btn_Booster/IMG_Booster_Gage"));
    }
    EXPECT_TRUE(Alternates(Samples("Text_Tuto_Item", 4, 0.3f))) << "the item hint blinks";

    // Called directly in place of collecting an item on the road; it both completes the step and
    // saves it.
    HUD().Tuto_Item_Get_Finish();
    EXPECT_EQ(Tutorial().Tuto_Item_Get(), 1);
    EXPECT_EQ(Saved().at("m_Item_Get").get<int>(), 1);
    // Longer than two blink intervals, so a routine still running would have had time to show the
    // text again.
    Run(0.7f);
    EXPECT_FALSE(Active("Text_Tuto_Item"));
}

TEST_F(HUD_Tutorial_Test, An_Item_Collected_Before_The_Booster_Means_The_Hint_Never_Shows) {
    Build_Stage({.Tutorial_Done = false});
    Go();
    // The item step is finished before the hint has had its turn. The booster press that would
    // otherwise start the hint must then find nothing left to show.
    HUD().Tuto_Item_Get_Finish();
    Press("Panel_A_1/Btn_Left");
    Release("Panel_A_1/Btn_Left");
    Press("Panel_Right_Booster/Btn_Booster");
    Release("Panel_Right_Booster/Btn_Booster");
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Active("Text_Tuto_Item"));
        Run(0.3f);
    }
}

TEST_F(HUD_Tutorial_Test, The_Result_Stops_The_Item_Hint) {
    // The three earlier steps are set by hand, which leaves the item hint as the first open one.
    // They are set before the stage is built, so the race finds them completed.
    Tutorial().Tuto_Btn_Left(1);
    Tutorial().Tuto_Btn_Right(1);
    Tutorial().Tuto_Btn_Nitro(1);
    Build_Stage({.Tutorial_Done = false});
    Go();
    EXPECT_TRUE(Alternates(Samples("Text_Tuto_Item", 3, 0.3f))) << "a later race goes on with the open step";
    Finish_Race();
    // The hint was blinking up to the finish, so several samples are needed to tell a stopped hint
    // from one in its hidden half.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Active("Text_Tuto_Item"));
        Run(0.3f);
    }
}

TEST_F(HUD_Tutorial_Test, A_Finished_Tutorial_Blinks_Nothing) {
    // The default settings are used here, unlike the Tutorial_Done = false of the tests above, so
    // both button and booster must stay fully shown.
    Build_Stage();
    Go();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Alpha("Panel_A_1/Btn_Left"), 1.0f);
        EXPECT_TRUE(Active("Panel_Right_Booster/Text_Timer"));
        EXPECT_FALSE(Active("Text_Tuto_Item"));
        Run(0.3f);
    }
}

}  // namespace
}  // namespace hud_test
