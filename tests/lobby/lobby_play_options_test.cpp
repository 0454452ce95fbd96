// The controls and accessibility popup, opened from the settings: binding a key by pressing
// it, a key another control holds refused with its name, the options stored and shown with the
// player's language, and the text size reaching every canvas text.
#include <gtest/gtest.h>

#include <string>

#include "core/play_options.h"
#include "core/text_rows.h"
#include "engine/control_bindings.h"
#include "engine/input.h"
#include "engine/tilt_calibration.h"
#include "lobby/panel_play_options.h"
#include "lobby_fixture.h"
#include "localisation/language_mgr.h"

namespace lobby_test {
namespace {

// Drives the controls and accessibility popup by presses and simulated device input, then checks
// three places for each change: the popup's own labels or message, the live service or application
// value, and the stored settings. Expected labels are built from language rows rather than literal
// words, so they hold in whichever language the lobby loads. Each test opens the popup anew by way
// of the settings popup.
constexpr const char* BOX = "PP_Play_Options/IMG_Panel/";

class Play_Options_Test : public Lobby_Test {
protected:
    // Returns the live panel so that tests can read its waiting control and message, which no
    // label path gives them. The reference belongs to the loaded lobby and must not outlive it.
    Panel_Play_Options& Open() {
        Load_Lobby();
        Tap("UI_Main/Btn_Setting");
        Tap("PP_Setting/Btn_Play_Options");
        EXPECT_TRUE(Active("PP_Play_Options"));
        EXPECT_FALSE(Active("PP_Setting")) << "the settings wait behind it";
        return *runtime().find_component<Panel_Play_Options>();
    }
    std::string Label(const std::string& button) { return Text_At(std::string(BOX) + button + "/Label"); }
    std::string Row(Text_Row row) { return Language_MGR::Instance->Get_Text(row.index); }
    // A key as the window reports it: its name for the frame.
    void Press_Key(const char* name) {
        // The name has to be set before the tick, since the panel picks it up during that frame.
        runtime().input().set_pressed_key_name(name);
        Tick();
    }
};

TEST_F(Play_Options_Test, ARowTakesTheNextKeyAndRefusesOneAnotherControlHolds) {
    Panel_Play_Options& panel = Open();
    EXPECT_EQ(Label("Btn_Bind_Steer_Left"), Row(text_row::Control_Steer_Left) + ": A / dpleft");

    Tap(std::string(BOX) + "Btn_Bind_Steer_Left");
    // While a row waits, Waiting names its control; Count, one past the real controls, means that
    // no row is waiting.
    EXPECT_EQ(panel.Waiting(), engine::Control::Steer_Left);
    Press_Key("J");
    EXPECT_EQ(panel.Waiting(), engine::Control::Count);
    EXPECT_EQ(runtime().service<engine::ControlBindings>().key(engine::Control::Steer_Left), "J");
    // Only the part before the slash changes, so binding a key leaves the second binding as it
    // was.
    EXPECT_EQ(Label("Btn_Bind_Steer_Left"), Row(text_row::Control_Steer_Left) + ": J / dpleft");
    EXPECT_EQ(runtime().settings().get_string("Key_Steer_Left"), "J") << "stored at once";

    Tap(std::string(BOX) + "Btn_Bind_Booster");
    // W already belongs to the throttle, so the booster keeps Space and the message joins the
    // refusal text with the holder's name.
    Press_Key("W");
    EXPECT_EQ(runtime().service<engine::ControlBindings>().key(engine::Control::Booster), "Space");
    EXPECT_EQ(panel.Message(), Row(text_row::Options_Key_Taken) + " " + Row(text_row::Race_Throttle));

    Tap(std::string(BOX) + "Btn_Bind_Booster");
    // A reserved key is refused even though no control holds it, with a message of its own and no
    // control name.
    Press_Key("F11");
    EXPECT_EQ(panel.Message(), Row(text_row::Options_Key_Reserved));

    // The reset is seen on Steer_Left, which was bound to J above and returns to A.
    Tap(std::string(BOX) + "Btn_Reset_Keys");
    EXPECT_EQ(runtime().service<engine::ControlBindings>().key(engine::Control::Steer_Left), "A");
}

TEST_F(Play_Options_Test, TogglesAreStoredAndTheTextSizeStepsThroughItsThreeSizes) {
    Open();
    EXPECT_EQ(Label("Btn_Left_Handed"), Row(text_row::Options_Left_Handed) + ": " + Row(text_row::Options_Off));
    Tap(std::string(BOX) + "Btn_Left_Handed");
    Tap(std::string(BOX) + "Btn_Throttle_Latch");
    Tap(std::string(BOX) + "Btn_Camera_Shake");
    Tap(std::string(BOX) + "Btn_Flashes");
    EXPECT_EQ(Label("Btn_Subtitles"), Row(text_row::Options_Subtitles) + ": " + Row(text_row::Options_Off));
    Tap(std::string(BOX) + "Btn_Subtitles");
    EXPECT_EQ(Label("Btn_Subtitles"), Row(text_row::Options_Subtitles) + ": " + Row(text_row::Options_On));
    EXPECT_EQ(Label("Btn_Left_Handed"), Row(text_row::Options_Left_Handed) + ": " + Row(text_row::Options_On));
    // Read back from the settings, not from the panel, so a toggle that only changed its label
    // would fail. Shake and flashes start on, so their single press turns them off, while the same
    // press turns the other three on.
    const Play_Options stored = Load_Play_Options(runtime().settings());
    EXPECT_TRUE(stored.Left_Handed);
    EXPECT_TRUE(stored.Throttle_Latch);
    EXPECT_FALSE(stored.Camera_Shake);
    EXPECT_FALSE(stored.Screen_Flashes);
    EXPECT_TRUE(stored.Subtitles);

    // Starts from 100, so three presses give 125, 150 and then wrap to 100. The scale is the
    // percentage over 100: 125 becomes 1.25.
    for (int size : {125, 150, 100}) {
        Tap(std::string(BOX) + "Btn_Text_Size");
        EXPECT_EQ(Load_Play_Options(runtime().settings()).Text_Size, size);
        EXPECT_FLOAT_EQ(runtime().application().text_scale, size / 100.0f);
        EXPECT_EQ(Label("Btn_Text_Size"), Row(text_row::Options_Text_Size) + ": " + std::to_string(size) + "%");
    }

    Tap(std::string(BOX) + "Btn_Back");
    EXPECT_TRUE(Active("PP_Setting"));
    EXPECT_FALSE(Active("PP_Play_Options"));
}

TEST_F(Play_Options_Test, CalibratingTakesHowThePhoneIsHeldNow) {
    Panel_Play_Options& panel = Open();
    // The pose must be held before the button is pressed, because calibration takes the averaged
    // tilt and not the latest sample; a press straight after the change would store a blend of the
    // old and new poses.
    runtime().input().set_acceleration({0.0f, -1.0f, 0.0f});  // upright
    Tick(120);                                                // two seconds held: the running average has settled
    Tap(std::string(BOX) + "Btn_Calibrate");
    EXPECT_NEAR(runtime().service<engine::TiltCalibration>().rest().y, -1.0f, 0.01f);
    EXPECT_EQ(panel.Message(), Row(text_row::Options_Calibrated));
}

}  // namespace
}  // namespace lobby_test
