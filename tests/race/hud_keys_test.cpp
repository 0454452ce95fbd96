// Keys and gamepad drive the race through the on-screen controls they press: the same handlers,
// only while their button is shown, and the real window's key events on the way in.
#include <SDL.h>

#include "engine/input.h"
#include "hud_fixture.h"
#include "localisation/tutorial_mgr.h"
#include "race/car_ctr.h"
#include "race/ui_main.h"
#include "render/input_feed.h"

namespace hud_test {
namespace {

using engine::Key;

// One row per test case. The name becomes the test's suffix, so it has to be unique and hold only
// letters, digits and underscores.
struct Key_Case {
    const char* name;
    int Auto, Tilt;  // the control settings
    Key key;
    // A pointer to a member lets one test body read whichever control flag the row is about,
    // through Car().*c.held.
    bool Car_Ctr::*held;
    bool expected;  // whether holding the key holds the car's control
};

// The last two rows are the negative cases: with Tilt at 2 or 3 the steering keys must leave the
// left and right flags alone, while the booster row with Tilt 2 shows that the other keys still
// work there.
const Key_Case KEY_CASES[] = {
    {"A_steers_left", 0, 0, Key::A, &Car_Ctr::m_bTouch_Left, true},
    {"D_steers_right", 1, 1, Key::D, &Car_Ctr::m_bTouch_Right, true},
    {"W_throttles_by_hand", 0, 0, Key::W, &Car_Ctr::m_bTouch_Accel, true},
    {"S_brakes", 1, 0, Key::S, &Car_Ctr::m_bTouch_Brake, true},
    {"Space_boosts", 1, 0, Key::Space, &Car_Ctr::m_bTouch_Booster, true},
    {"Space_boosts_with_tilt", 0, 2, Key::Space, &Car_Ctr::m_bTouch_Booster, true},
    {"A_does_not_steer_a_tilt_scheme", 1, 2, Key::A, &Car_Ctr::m_bTouch_Left, false},
    {"D_does_not_steer_the_wheel", 0, 3, Key::D, &Car_Ctr::m_bTouch_Right, false},
};

class HUD_Key_Test : public HUD_Test, public ::testing::WithParamInterface<Key_Case> {};

TEST_P(HUD_Key_Test, A_Held_Key_Holds_What_Its_Button_Holds) {
    const Key_Case& c = GetParam();
    // Both settings go in before Build_Stage, so the stage comes up with the controls this row
    // asks for.
    GM().Game_UI_Auto(c.Auto);
    GM().Game_UI_Tilt(c.Tilt);
    Build_Stage();
    Go();
    // The flag is read before the key goes down because a control can be held without any key, as
    // the throttle is with Auto at 1. The checks below compare with this value: an expected hold
    // gives true, an unexpected one leaves the flag as it was, and letting go must bring it back.
    const bool before = Car().*c.held;
    runtime().input().set_key(c.key, true);
    Run(0.1f);
    EXPECT_EQ(Car().*c.held, c.expected || before);
    runtime().input().set_key(c.key, false);
    Run(0.1f);
    EXPECT_EQ(Car().*c.held, before) << "letting go of the key lets go of the control";
}

INSTANTIATE_TEST_SUITE_P(Cases, HUD_Key_Test, ::testing::ValuesIn(KEY_CASES),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(HUD_Test, Keys_Do_Nothing_Before_Go_And_Take_Hold_Once_The_Buttons_Show) {
    GM().Game_UI_Auto(0);
    Build_Stage();
    // The key goes down once and is not pressed again after Go(). The second check therefore
    // passes only if a key that is already down is picked up when the buttons appear, not just the
    // moment of pressing.
    runtime().input().set_key(Key::A, true);
    Run(0.1f);
    EXPECT_FALSE(Car().m_bTouch_Left);
    Go();
    Run(0.1f);
    EXPECT_TRUE(Car().m_bTouch_Left) << "a key held through the countdown steers from the start";
}

TEST_F(HUD_Test, Keyboard_Steering_Finishes_The_Steering_Tutorial_Step) {
    Build_Stage({.Tutorial_Done = false});
    Go();
    ASSERT_EQ(Tutorial_MGR::Instance->Tuto_Btn_Left(), 0);
    // Only D is pressed, yet both the left and the right tutorial marks are expected to reach 1:
    // steering to either side completes the whole step.
    runtime().input().set_key(Key::D, true);
    Run(0.1f);
    runtime().input().set_key(Key::D, false);
    Run(0.1f);
    EXPECT_EQ(Tutorial_MGR::Instance->Tuto_Btn_Left(), 1);
    EXPECT_EQ(Tutorial_MGR::Instance->Tuto_Btn_Right(), 1);
}

// Fills in the event type and the scancode and nothing else, so the feed has to recognise a key by
// its scancode and not by its key symbol.
SDL_Event Key_Event(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event Button_Event(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

TEST_F(HUD_Test, Window_Key_And_Gamepad_Events_Run_The_Booster) {
    Build_Stage();
    Go();
    render::InputFeed feed;
    const float full = Car().m_fBooster_Curr;
    // The same round runs once for the keyboard and once for the gamepad. Both compare with the
    // gauge value read before the loop, and the release at the end of a round makes sure the
    // second press is what turns the booster on again.
    for (const SDL_Event& press : {Key_Event(SDL_SCANCODE_SPACE, true), Button_Event(SDL_CONTROLLER_BUTTON_A, true)}) {
        feed.handle(press, runtime().input());
        Run(0.5f);
        EXPECT_TRUE(Car().m_bTouch_Booster);
        EXPECT_LT(Car().m_fBooster_Curr, full) << "the gauge drains while the booster runs";
        // No key-up or button-up event is sent here; release_all alone has to let go of whatever
        // the feed has pressed.
        feed.release_all(runtime().input());
        Run(0.1f);
        EXPECT_FALSE(Car().m_bTouch_Booster);
    }
    feed.handle(Key_Event(SDL_SCANCODE_LEFT, true), runtime().input());
    Run(0.1f);
    EXPECT_TRUE(Car().m_bTouch_Left) << "the arrow keys steer as A and D do";
}

}  // namespace
}  // namespace hud_test
