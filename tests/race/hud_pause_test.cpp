// Pausing, the resume countdown in real time while game time stands still, the pause settings
// and leaving from the pause popup.
#include "audio/audio_system.h"
#include "core/audio_mixer_asset.h"
#include "core/save_codec.h"
#include "hud_fixture.h"
#include "race/car_ctr.h"
#include "race/hud_text.h"
#include "race/ui_main.h"
#include "ui/image.h"

namespace hud_test {
namespace {

// Works the pause popup by clicks, the back key and focus changes, and checks the race phase, the
// time scale and what reached the save file. The usual path is Build_Stage, Go, Pause and then a
// click inside the popup; Go must come first because pausing is refused during the start
// countdown. Frames keep running while the time scale is 0, which is how a test tells real time
// from game time. Settings get their starting value before the stage is built, so each click has a
// known result. Saved reads the file back instead of asking the manager, which proves that a
// change was really written.
engine::Json Saved(engine::Runtime& Runtime, const char* File) {
    engine::Json json;
    std::string reason;
    // A failed decode is reported with its reason but does not stop the test, so the caller goes
    // on with whatever the json holds.
    EXPECT_TRUE(Decode_Save_Text(Runtime.data_folder().read(File).value_or(""), json, reason)) << reason;
    return json;
}

class HUD_Pause_Test : public HUD_Test {
protected:
    // Needs a race that is already running. A failed assertion leaves only this helper, and the
    // calling test carries on after it.
    void Pause() {
        Click("Btn_Pause");
        ASSERT_EQ(GM().m_State, RACE_PHASE::PAUSED);
    }
};

TEST_F(HUD_Pause_Test, Pausing_Stops_Game_Time_And_The_Car) {
    Build_Stage();
    Go();
    Pause();
    EXPECT_TRUE(Shown("UI_Pause"));
    EXPECT_EQ(runtime().time().time_scale, 0.0f);
    const float fuel = HUD().m_fFuel_Curr;
    const float timer = HUD().m_fStar_Timer;
    // Two seconds of frames pass here, yet fuel and star timer are compared for exact equality,
    // since no game time may leak through.
    Run(2.0f);
    EXPECT_EQ(HUD().m_fFuel_Curr, fuel);
    EXPECT_EQ(HUD().m_fStar_Timer, timer);
    EXPECT_EQ(GM().m_State, RACE_PHASE::PAUSED);
}

TEST_F(HUD_Pause_Test, The_Resume_Countdown_Runs_Three_Real_Seconds_Showing_3_2_1) {
    Build_Stage();
    Go();
    Pause();
    Click("UI_Pause/Btn_Continue");
    EXPECT_FALSE(Shown("UI_Pause"));
    EXPECT_TRUE(Shown("UI_Resume"));
    EXPECT_EQ(runtime().time().time_scale, 0.0f) << "game time still stands during the countdown";
    // Empties the record, so clips started by the clicks above are not counted with the
    // countdown's own Btn_Sound ticks.
    Sounds();

    std::vector<std::string> shown;
    int frames = 0;
    // The frame limit ends the loop if the countdown never finishes. A text is stored only when it
    // differs from the last one, which leaves one entry per number. The empty check has to come
    // first, because back() on an empty vector is undefined.
    while (GM().m_State == RACE_PHASE::PAUSED && frames < 400) {
        const std::string text = Text("UI_Resume/Text_Count");
        if (shown.empty() || shown.back() != text) shown.push_back(text);
        Tick();
        ++frames;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    // Click has run a frame of its own before the counting starts, so the expected time is one
    // frame short of three seconds, with two frames of slack either way.
    EXPECT_NEAR(frames * FRAME, 3.0f - FRAME, 2.0f * FRAME) << "three seconds of real time";
    const std::vector<std::string> sounds = Sounds();
    EXPECT_EQ(Count(sounds, "Btn_Sound"), 2) << "a tick at 2 and at 1";
    EXPECT_EQ(Count(sounds, "SE_CountStart"), 1);

    EXPECT_EQ(GM().m_State, RACE_PHASE::RACING);
    EXPECT_EQ(runtime().time().time_scale, 1.0f);
    EXPECT_FALSE(Shown("UI_Resume"));
    EXPECT_TRUE(Car().m_bRun);
}

TEST_F(HUD_Pause_Test, Pausing_Is_Refused_Before_Go_During_The_Resume_Countdown_And_On_The_Result) {
    Build_Stage();
    Click("Btn_Pause");
    EXPECT_EQ(GM().m_State, RACE_PHASE::READY);
    EXPECT_FALSE(Active("UI_Pause"));

    Go();
    Pause();
    Click("UI_Pause/Btn_Continue");
    // The phase is still PAUSED during the countdown, so this click must neither reopen the popup
    // nor disturb the resume.
    Click("Btn_Pause");
    EXPECT_FALSE(Active("UI_Pause")) << "no pause during the resume countdown";

    // Outlasts the three-second countdown, so the race is running again before it is brought to
    // its end.
    Run(3.5f);
    Finish_Race();
    // Calls the handler directly, so the refusal is checked in the handler itself and does not
    // depend on the pointer reaching the button.
    HUD().Btn_PP_Pause();
    EXPECT_EQ(GM().m_State, RACE_PHASE::RESULT);
    EXPECT_FALSE(Active("UI_Pause"));
}

TEST_F(HUD_Pause_Test, The_Back_Key_Pauses_And_Then_Continues) {
    Build_Stage();
    Go();
    runtime().input().set_key(engine::Key::Escape, true);
    Tick();
    // The key is let go for a frame, so that setting it again below counts as a new press.
    runtime().input().set_key(engine::Key::Escape, false);
    Tick();
    EXPECT_EQ(GM().m_State, RACE_PHASE::PAUSED);
    EXPECT_TRUE(Shown("UI_Pause"));
    runtime().input().set_key(engine::Key::Escape, true);
    Tick();
    EXPECT_FALSE(Shown("UI_Pause"));
    EXPECT_TRUE(Shown("UI_Resume"));
}

TEST_F(HUD_Pause_Test, Regaining_Focus_Pauses_A_Running_Race) {
    Build_Stage();
    Go();
    runtime().set_focus(false);
    // No frame runs between this call and the checks, so the pause has to happen within the focus
    // change itself.
    runtime().set_focus(true);
    EXPECT_EQ(GM().m_State, RACE_PHASE::PAUSED);
    EXPECT_TRUE(Shown("UI_Pause"));
}

// The label row is the mode plus 5 and the panel number is the mode plus 1: mode 2 gives row 7 and
// Panel_A_3. Mode 1 alone shows the second image, and it moves the first one from -103 to -128 on
// x.
struct Tilt_Case {
    int Mode;  // after the press
    int Text;  // language row of the label
    bool Second_Image;
    float Image_X;
    std::string Panel;
};

TEST_F(HUD_Pause_Test, The_Steering_Setting_Cycles_Through_Four_Modes_And_Reselects_The_Panel) {
    // The cases build on each other: starting at 0, the four clicks give 1, 2, 3 and then wrap to
    // 0. Another starting mode or order would break them.
    GM().Game_UI_Tilt(0);
    Build_Stage();
    Go();
    Pause();
    for (const Tilt_Case& c :
         {Tilt_Case{1, 6, true, -128.0f, "Panel_A_2"}, Tilt_Case{2, 7, false, -103.0f, "Panel_A_3"},
          Tilt_Case{3, 8, false, -103.0f, "Panel_A_4"}, Tilt_Case{0, 5, false, -103.0f, "Panel_A_1"}}) {
        Click("UI_Pause/Btn_Tilt");
        EXPECT_EQ(GM().Game_UI_Tilt(), c.Mode);
        EXPECT_EQ(Text("UI_Pause/Btn_Tilt/Text_Setting_Tilt"), Language_Text(Text_Row(c.Text))) << c.Mode;
        EXPECT_EQ(Active("UI_Pause/Btn_Tilt/IMG_Setting_Tilt_2"), c.Second_Image) << c.Mode;
        EXPECT_FLOAT_EQ(Object("UI_Pause/Btn_Tilt/IMG_Setting_Tilt_1").transform().local_position().x, c.Image_X);
        EXPECT_TRUE(Active(c.Panel)) << c.Mode;
        // Read after each click, which shows that the mode is saved at once and not only when the
        // popup closes.
        EXPECT_EQ(Saved(runtime(), Game_MGR::FILE_GAME_DATA).at("m_Game_UI_Tilt").get<int>(), c.Mode);
    }
}

TEST_F(HUD_Pause_Test, The_Sensitivity_Setting_Cycles_One_To_Six_With_Its_Gauge) {
    // Starting at 4, six clicks visit every level once. After 6 comes 1, never 0, and the last
    // click returns to 4.
    GM().Game_UI_Sensitivity(4);
    Build_Stage();
    Go();
    Pause();
    const struct {
        int Level;
        // The fill is not the level divided by six: level 3 fills 0.512 of the gauge, not 0.5.
        float Fill;
    } cases[] = {{5, 0.824f}, {6, 1.0f}, {1, 0.182f}, {2, 0.329f}, {3, 0.512f}, {4, 0.659f}};
    for (const auto& c : cases) {
        Click("UI_Pause/Btn_Sensitivity");
        EXPECT_EQ(GM().Game_UI_Sensitivity(), c.Level);
        EXPECT_FLOAT_EQ(Object("UI_Pause/Btn_Sensitivity/Gauge").get<ui::Image>()->fill_amount(), c.Fill);
        EXPECT_EQ(Text("UI_Pause/Btn_Sensitivity/Text"),
                  Language_Text(text_row::Sensitivity) + " " + std::to_string(c.Level));
    }
    EXPECT_EQ(Saved(runtime(), Game_MGR::FILE_GAME_DATA).at("m_Game_UI_Sensitivity").get<int>(), 4);
}

TEST_F(HUD_Pause_Test, The_Throttle_Setting_Switches_Panel_Set_And_The_Cars_Throttle) {
    GM().Game_UI_Auto(1);
    Build_Stage();
    Go();
    EXPECT_TRUE(Car().m_bTouch_Accel);
    Pause();
    EXPECT_EQ(Text("UI_Pause/Btn_Accel/Text_Setting_Accel"), Language_Text(text_row::Accel_Auto));
    Click("UI_Pause/Btn_Accel");
    EXPECT_EQ(GM().Game_UI_Auto(), 0);
    EXPECT_FALSE(Car().m_bTouch_Accel);
    EXPECT_EQ(Text("UI_Pause/Btn_Accel/Text_Setting_Accel"), Language_Text(text_row::Accel_Manual));
    // The throttle setting picks the letter of the panel and the steering mode its number, so only
    // the letter changes here.
    EXPECT_TRUE(Active("Panel_M_1"));
    EXPECT_FALSE(Active("Panel_A_1"));
    Click("UI_Pause/Btn_Accel");
    EXPECT_TRUE(Car().m_bTouch_Accel);
    EXPECT_TRUE(Active("Panel_A_1"));
}

TEST_F(HUD_Pause_Test, Music_And_Sound_Switches_Change_Icon_Mixer_And_Save) {
    Build_Stage();
    Go();
    Pause();
    audio::Mixer& mixer = runtime().service<audio::AudioSystem>().mixer();
    Click("UI_Pause/Btn_Music");
    EXPECT_FALSE(GM().Game_UI_Music());
    EXPECT_EQ(mixer.get_float(MIXER_VOLUME_MUSIC), -80.0f);
    EXPECT_EQ(Object("UI_Pause/Btn_Music/Icon").get<ui::Image>()->sprite, GM().Get_IMG(1));
    Click("UI_Pause/Btn_Sound");
    EXPECT_FALSE(GM().Game_UI_Sound());
    EXPECT_EQ(mixer.get_float(MIXER_VOLUME_EFFECTS), -80.0f);
    EXPECT_EQ(Object("UI_Pause/Btn_Sound/Icon").get<ui::Image>()->sprite, GM().Get_IMG(3));
    const engine::Json saved = Saved(runtime(), Game_MGR::FILE_GAME_DATA);
    EXPECT_FALSE(saved.at("m_bMusic").get<bool>());
    EXPECT_FALSE(saved.at("m_bSound").get<bool>());
    Click("UI_Pause/Btn_Music");
    // On this scale 0 is the value for switched on and -80 the one for switched off, so zero does
    // not mean silence.
    EXPECT_EQ(mixer.get_float(MIXER_VOLUME_MUSIC), 0.0f);
}

TEST_F(HUD_Pause_Test, Restart_Starts_The_Same_Race_Afresh_And_Counts_The_Play_Once) {
    GM().Set_Item(3, 2);
    GM().Set_Item_Select(3, 1);  // the fuel item: a bigger tank
    Build_Stage();
    // Plays and items are read after the stage has started, when this play is already counted and
    // one fuel item used up. The restart must leave both as they are here.
    const int plays = GM().Play_Count();
    const int items = GM().Get_Item(3);
    const float tank = HUD().m_fFuel_Max;
    Go();
    Run(2.0f);
    HUD().Add_Score_Item(300);
    // Without some burnt fuel, finding a full tank after the restart would prove nothing.
    ASSERT_LT(HUD().m_fFuel_Curr, tank);
    Pause();
    Click("UI_Pause/Btn_Restart");
    // Long enough for the stage to load again, and short enough to still be inside the new
    // countdown.
    Run(0.1f);

    EXPECT_TRUE(m_Scene_Loads.empty()) << "no lobby, no advert: the stage itself loads again";
    EXPECT_EQ(GM().m_State, RACE_PHASE::READY) << "a new countdown";
    EXPECT_EQ(runtime().time().time_scale, 1.0f);
    EXPECT_FALSE(Shown("UI_Pause"));
    EXPECT_EQ(HUD().m_fFuel_Max, tank) << "the same car and items";
    EXPECT_EQ(HUD().m_fFuel_Curr, tank);
    EXPECT_EQ(HUD().m_Score_Item, 0);
    EXPECT_EQ(GM().Play_Count(), plays) << "the play was counted once";
    EXPECT_EQ(GM().Get_Item(3), items) << "the items are not used up again";
    Go();
    EXPECT_EQ(GM().m_State, RACE_PHASE::RACING);
}

TEST_F(HUD_Pause_Test, Exit_Leaves_For_The_Lobby_Without_Saving_Paying_Or_Counting) {
    Build_Stage();
    // Taken once the stage has started, so anything saved by the start is already included and the
    // comparison below covers the race and the exit alone.
    const engine::Json before = Saved(runtime(), Game_MGR::FILE_GAME_DATA);
    Go();
    Pause();
    Click("UI_Pause/Btn_Exit");
    EXPECT_EQ(m_Scene_Loads, (std::vector<std::string>{"Scene_Main"}));
    EXPECT_EQ(runtime().time().time_scale, 1.0f);
    EXPECT_EQ(Saved(runtime(), Game_MGR::FILE_GAME_DATA), before);
    EXPECT_FALSE(runtime().data_folder().exists(Game_MGR::FILE_MISSION));
}

}  // namespace
}  // namespace hud_test
