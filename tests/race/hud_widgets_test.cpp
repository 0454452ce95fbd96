// The HUD's small helpers: the countdown text, the counting number, the bonus label and the
// animation sound hook.
#include "anim/animation.h"
#include "hud_fixture.h"
#include "race/ani_sound.h"
#include "race/text_count.h"
#include "race/ui_bonus_score.h"
#include "race/ui_main.h"
#include "ui/text.h"

namespace hud_test {
namespace {

// The test samples the text once per frame and compares the list of distinct texts at the end, so
// the order is checked without fixing the frame on which each one appears.
TEST_F(HUD_Test, The_Countdown_Shows_2_1_Go_With_Its_Sounds_And_Starts_The_Race_On_Go) {
    Build_Stage();
    EXPECT_TRUE(Shown("Text_Start")) << "the camera's first frame readies the race";
    // The call empties the recorded sounds, so the counts at the end cover the countdown alone.
    Sounds();
    std::vector<std::string> shown;
    for (int i = 0; i < 200; ++i) {
        const std::string text = Text("Text_Start");
        // A text that stays up for many frames is stored once, and an empty one is skipped. The
        // cleared label after GO therefore adds no entry.
        if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
        if (GM().m_State == RACE_PHASE::READY) {
            EXPECT_NE(text, "GO");
        }
        Tick();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "GO"}));
    EXPECT_EQ(Text("Text_Start"), "") << "the finish event clears it";
    EXPECT_EQ(GM().m_State, RACE_PHASE::RACING);
    const std::vector<std::string> sounds = Sounds();
    EXPECT_EQ(Count(sounds, "SE_Count"), 2);
    EXPECT_EQ(Count(sounds, "SE_CountStart"), 1);
}

TEST_F(HUD_Test, A_Counter_Reaches_Its_Target_In_The_Time_Given_Ticking_Each_New_Number) {
    Build_Stage();
    Object("UI_Result").set_active(true);
    auto& counter = *Object("UI_Result/Popup/Panel_Center/Row_5/Text_Reward_Count/Count").get<Text_Count>();
    counter.Set_Num_(100);
    EXPECT_EQ(Text("UI_Result/Popup/Panel_Center/Row_5/Text_Reward_Count/Count"), "100");
    counter.Set_Num_Target(40, 1.0f);
    Sounds();
    Run(0.5f);
    // From 100 to 40 in one second is 60 a second, so half the time leaves 70. The tolerance
    // allows for about one frame of movement.
    EXPECT_NEAR(counter.m_fNum_Current, 70.0f, 1.0f);
    // 1.1 s have now passed, more than the second given, so a counter that ran on would be below
    // 40.
    Run(0.6f);
    EXPECT_EQ(counter.m_fNum_Current, 40.0f) << "it stops on the target";
    EXPECT_EQ(Text("UI_Result/Popup/Panel_Center/Row_5/Text_Reward_Count/Count"), "40");
    const int ticks = Count(Sounds(), "SE_Count_Money");
    // The way from 100 to 40 has 60 new numbers, which sets the upper limit. The lower one leaves
    // room for frames that step over a number.
    EXPECT_GE(ticks, 55);
    EXPECT_LE(ticks, 60);

    // Here true means silent: the argument switches the ticking off.
    counter.Sound(true);
    counter.Set_Num_Target(0, 0.5f);
    Run(0.6f);
    EXPECT_EQ(Count(Sounds(), "SE_Count_Money"), 0) << "a silenced counter counts quietly";
    EXPECT_EQ(Text("UI_Result/Popup/Panel_Center/Row_5/Text_Reward_Count/Count"), "0");
}

TEST_F(HUD_Test, The_Bonus_Label_Shows_The_Item_Bonus_For_Type_0_And_The_Distance_Bonus_Else) {
    GM().Get_CSI(1).m_My = 1;  // two cars owned: 10 % distance, 2 % item bonus
    Build_Stage();
    engine::SceneObject& labels = runtime().create_object("Labels");
    for (int type : {0, 1, 2}) {
        engine::SceneObject& label = runtime().create_object("Bonus_" + std::to_string(type), &labels.transform());
        label.set_active(false);
        label.add<ui::Text>();
        label.add<UI_Bonus_Score>().Type = type;
        // The label is switched on after Type is set, so it never fills its text from a default
        // type.
        label.set_active(true);
        EXPECT_EQ(label.get<ui::Text>()->text, type == 0 ? "2" : "10") << "type " << type;
    }
}

TEST_F(HUD_Test, The_Animation_Sound_Hook_Plays_By_Index) {
    Build_Stage();
    engine::SceneObject& object = runtime().create_object("Sounding");
    auto clip = std::make_shared<anim::Clip>("Sounds", 0.3f);
    // The last event lies exactly on the clip's end at 0.3 s, so it also checks that an event
    // there is not lost. The run of 0.5 s goes past the end, and the counts of 1 show that no
    // event fires twice.
    clip->event(0.1f, Ani_Sound::EVENT, 100).event(0.2f, Ani_Sound::EVENT, 101).event(0.3f, Ani_Sound::EVENT, 7);
    auto& animation = object.add<anim::Animation>();
    animation.add_clip(clip);
    object.add<Ani_Sound>();
    Sounds();
    animation.play();
    Run(0.5f);
    const std::vector<std::string> sounds = Sounds();
    EXPECT_EQ(Count(sounds, "SE_BOX_01"), 1);
    EXPECT_EQ(Count(sounds, "SE_itembox_01"), 1);
    EXPECT_EQ(Count(sounds, "SE_truckwarn"), 1);
}

}  // namespace
}  // namespace hud_test
