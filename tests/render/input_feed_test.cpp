// SDL events into the engine's input: key tables and aliases, keyboard and gamepad together,
// the stick's hysteresis, pointers for the mouse and for each finger, letting go on focus
// loss, and tilt from keys or from a sensor. No window is needed: events are made by hand.
#include <gtest/gtest.h>

#include "engine/input.h"
#include "render/input_feed.h"

namespace {

using engine::Key;
using engine::PointerEvent;
using Phase = engine::PointerEvent::Phase;

// The event starts zeroed and only the scancode is filled in, not the key symbol, so these tests
// press keys by their place on the keyboard, whatever the layout. A repeat is a key-down with the
// repeat flag set, as SDL sends while a key stays down.
SDL_Event key_event(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event button_event(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// The fraction runs from -1 to 1, and the cast cuts it to a whole step: 0.5 becomes 16383 of
// 32767, slightly under a half. Checks on a value that comes from an axis need a tolerance for
// that.
SDL_Event axis_event(SDL_GameControllerAxis axis, float fraction) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(fraction * 32767.0f);
    return e;
}

// Motion and button events are different members of SDL's event union, so the position has to go
// into the one that matches the type. Coordinates are in window units from the top left, as SDL
// gives them. Passing SDL_TOUCH_MOUSEID as which marks a mouse event that SDL made up from a
// touch.
SDL_Event mouse_event(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// SDL gives a finger's place as fractions of the window, 0 to 1 from the top left, not in window
// units as for the mouse.
SDL_Event finger_event(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Each test gets a fresh feed and a fresh input. Events sent here change the input at once, while
// presses, releases, key names and pointer events pile up until the test calls end_frame, so where
// a test puts that call decides what its checks see.
class render_InputFeed : public ::testing::Test {
protected:
    render_InputFeed() { feed.set_screen({640, 360, 1280, 720}); }  // a window at twice the density
    void send(const SDL_Event& e) { feed.handle(e, input); }
    engine::Input input;
    render::InputFeed feed;
};

TEST_F(render_InputFeed, KeysAndTheirAliases) {
    struct Case {
        SDL_Scancode code;
        std::vector<Key> held;
    };
    // An arrow holds its own key and the letter that steers, so code that asks for either one sees
    // it. Z stands for the keys without a role, which must press nothing.
    const Case cases[] = {
        {SDL_SCANCODE_A, {Key::A}},
        {SDL_SCANCODE_D, {Key::D}},
        {SDL_SCANCODE_W, {Key::W}},
        {SDL_SCANCODE_S, {Key::S}},
        {SDL_SCANCODE_LEFT, {Key::Left, Key::A}},
        {SDL_SCANCODE_RIGHT, {Key::Right, Key::D}},
        {SDL_SCANCODE_UP, {Key::Up, Key::W}},
        {SDL_SCANCODE_DOWN, {Key::Down, Key::S}},
        {SDL_SCANCODE_ESCAPE, {Key::Escape}},
        {SDL_SCANCODE_AC_BACK, {Key::Escape}},
        {SDL_SCANCODE_RETURN, {Key::Enter}},
        {SDL_SCANCODE_KP_ENTER, {Key::Enter}},
        {SDL_SCANCODE_SPACE, {Key::Space}},
        {SDL_SCANCODE_LSHIFT, {Key::LeftShift}},
        {SDL_SCANCODE_P, {Key::P}},
        {SDL_SCANCODE_F11, {Key::F11}},
        {SDL_SCANCODE_Z, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.code));
        send(key_event(c.code, true));
        // Going through the whole key range, not just the expected keys, also catches a scancode
        // that presses something extra.
        for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
            const Key key = static_cast<Key>(k);
            const bool expected = std::find(c.held.begin(), c.held.end(), key) != c.held.end();
            EXPECT_EQ(input.held(key), expected) << "key " << k;
            EXPECT_EQ(input.pressed(key), expected) << "key " << k;
        }
        send(key_event(c.code, false));
        for (Key key : c.held) EXPECT_TRUE(input.released(key));
        // Without this the press of one case would still count in the next: after A, the case for
        // D would find Key::A pressed as well.
        input.end_frame();
    }
}

// The player moves steering to J and L and the booster to a shoulder button: those keys steer,
// A and D no longer do, the arrows still do, and a change while a key is held lets it go cleanly.
TEST_F(render_InputFeed, RemappedKeysAndButtonsPressTheirControls) {
    engine::ControlBindings bindings;
    // The feed is given a pointer, and the binds and the reset below take effect without another
    // call to set_bindings.
    feed.set_bindings(&bindings);
    ASSERT_TRUE(bindings.bind_key(engine::Control::Steer_Left, "J").ok());
    ASSERT_TRUE(bindings.bind_key(engine::Control::Steer_Right, "L").ok());
    ASSERT_TRUE(bindings.bind_button(engine::Control::Booster, "rightshoulder").ok());

    send(key_event(SDL_SCANCODE_J, true));
    // The rest of the game keeps asking for Key::A. A binding changes which physical key presses
    // it, while pressed_key_name reports the physical key, J.
    EXPECT_TRUE(input.held(Key::A));
    EXPECT_EQ(input.pressed_key_name(), "J") << "a binding screen hears the key's name";
    send(key_event(SDL_SCANCODE_J, false));
    EXPECT_FALSE(input.held(Key::A));
    send(key_event(SDL_SCANCODE_A, true));
    EXPECT_FALSE(input.held(Key::A)) << "the old key is free";
    send(key_event(SDL_SCANCODE_A, false));
    send(key_event(SDL_SCANCODE_L, true));
    EXPECT_TRUE(input.held(Key::D));
    send(key_event(SDL_SCANCODE_L, false));
    send(key_event(SDL_SCANCODE_LEFT, true));
    EXPECT_TRUE(input.held(Key::A)) << "the arrows always steer";
    send(key_event(SDL_SCANCODE_LEFT, false));

    send(button_event(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true));
    EXPECT_TRUE(input.held(Key::Space));
    EXPECT_EQ(input.pressed_button_name(), "rightshoulder");
    send(button_event(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false));
    // The booster has moved to the shoulder button, so the button that pressed Space by default
    // must no longer do so.
    send(button_event(SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_FALSE(input.held(Key::Space));
    send(button_event(SDL_CONTROLLER_BUTTON_A, false));
    input.end_frame();
    EXPECT_TRUE(input.pressed_key_name().empty()) << "the name lasts one frame";

    bindings.reset();
    send(key_event(SDL_SCANCODE_A, true));
    EXPECT_TRUE(input.held(Key::A)) << "back to the first keys";
}

TEST_F(render_InputFeed, ATapWithinOneFrameIsStillAPressAndARepeatIsNot) {
    // Pressed and released are remembered until end_frame, while held is the state right now. That
    // is why a tap that starts and ends between two frames shows both edges and yet is not held.
    send(key_event(SDL_SCANCODE_SPACE, true));
    send(key_event(SDL_SCANCODE_SPACE, false));
    EXPECT_TRUE(input.pressed(Key::Space));
    EXPECT_TRUE(input.released(Key::Space));
    EXPECT_FALSE(input.held(Key::Space));
    input.end_frame();

    send(key_event(SDL_SCANCODE_W, true));
    // Ending the frame clears the first press, so a press seen after the repeat could only have
    // come from the repeat itself.
    input.end_frame();
    send(key_event(SDL_SCANCODE_W, true, true));
    EXPECT_TRUE(input.held(Key::W));
    EXPECT_FALSE(input.pressed(Key::W));
}

TEST_F(render_InputFeed, AKeyStaysHeldWhileAnyDeviceHoldsIt) {
    send(key_event(SDL_SCANCODE_A, true));
    send(axis_event(SDL_CONTROLLER_AXIS_LEFTX, -1.0f));
    // Centring the stick takes away only the stick's own hold. If the feed kept a single flag per
    // key, this would let go of a key that is still down on the keyboard.
    send(axis_event(SDL_CONTROLLER_AXIS_LEFTX, 0.0f));
    EXPECT_TRUE(input.held(Key::A)) << "the keyboard still holds it";
    send(button_event(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
    send(key_event(SDL_SCANCODE_A, false));
    EXPECT_TRUE(input.held(Key::A)) << "the d-pad still holds it";
    send(button_event(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false));
    EXPECT_FALSE(input.held(Key::A));
    // The d-pad's left presses Key::Left along with Key::A, like the arrow key, so both have to be
    // let go.
    EXPECT_FALSE(input.held(Key::Left));
}

TEST_F(render_InputFeed, GamepadStickAndTriggersDriveTheSameKeys) {
    struct Step {
        SDL_GameControllerAxis axis;
        float value;
        Key key;
        bool held;
    };
    // Past 0.5 presses, below 0.3 lets go; in between the key keeps its state.
    const Step steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 0.4f, Key::D, false},        {SDL_CONTROLLER_AXIS_LEFTX, 0.6f, Key::D, true},
        {SDL_CONTROLLER_AXIS_LEFTX, 0.4f, Key::D, true},         {SDL_CONTROLLER_AXIS_LEFTX, 0.2f, Key::D, false},
        {SDL_CONTROLLER_AXIS_LEFTX, -0.7f, Key::A, true},        {SDL_CONTROLLER_AXIS_LEFTX, -0.7f, Key::D, false},
        {SDL_CONTROLLER_AXIS_LEFTX, 0.0f, Key::A, false},        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f, Key::W, true},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.1f, Key::W, false}, {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.8f, Key::S, true},
    };
    // The order of the steps matters, since the state carries over from one to the next: 0.4 on
    // the way up from rest leaves D up, but 0.4 after 0.6 leaves it held. The swing to -0.7 is
    // sent twice to check both sides, A held and D not.
    for (const Step& s : steps) {
        send(axis_event(s.axis, s.value));
        EXPECT_EQ(input.held(s.key), s.held) << "axis " << s.axis << " at " << s.value;
    }
}

TEST_F(render_InputFeed, GamepadButtons) {
    struct Case {
        SDL_GameControllerButton button;
        Key key;
    };
    for (const Case& c : {Case{SDL_CONTROLLER_BUTTON_A, Key::Space}, Case{SDL_CONTROLLER_BUTTON_B, Key::Escape},
                          Case{SDL_CONTROLLER_BUTTON_START, Key::Escape}, Case{SDL_CONTROLLER_BUTTON_DPAD_UP, Key::W},
                          Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::S}}) {
        send(button_event(c.button, true));
        EXPECT_TRUE(input.held(c.key)) << "button " << c.button;
        send(button_event(c.button, false));
        EXPECT_FALSE(input.held(c.key)) << "button " << c.button;
    }
    // Y has no role. As the buttons before it were let go, the sweep also shows that none of them
    // left a key held.
    send(button_event(SDL_CONTROLLER_BUTTON_Y, true));
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) EXPECT_FALSE(input.held(static_cast<Key>(k)));
}

TEST_F(render_InputFeed, UnpluggingTheGamepadLetsGoOfWhatOnlyItHeld) {
    // W is held by the keyboard and the trigger, D by the stick alone. Removing the gamepad must
    // drop the trigger's and the stick's holds, so W stays and D goes, though no axis event ever
    // brings them back to rest.
    send(key_event(SDL_SCANCODE_W, true));
    send(axis_event(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f));
    send(axis_event(SDL_CONTROLLER_AXIS_LEFTX, 1.0f));
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    send(removed);
    EXPECT_TRUE(input.held(Key::W));
    EXPECT_FALSE(input.held(Key::D));
}

TEST_F(render_InputFeed, TheMouseIsPointerZeroInPixelsFromTheBottomLeft) {
    send(mouse_event(SDL_MOUSEMOTION, 10, 10));  // not pressed: no pointer event
    send(mouse_event(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_BUTTON_RIGHT));
    send(mouse_event(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));  // a touch's echo
    send(mouse_event(SDL_MOUSEBUTTONDOWN, 100, 50));
    send(mouse_event(SDL_MOUSEMOTION, 120, 60));
    send(mouse_event(SDL_MOUSEBUTTONUP, 130, 360));
    const std::vector<PointerEvent>& events = input.pointer_events();
    // Exactly three events means that the motion before the press, the right button and the
    // touch's echo added none. Positions are doubled to pixels and then flipped: (100, 50) becomes
    // x = 200 and y = 720 - 100 = 620, and a window y of 360, the bottom edge, becomes 0.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].phase, Phase::Down);
    EXPECT_EQ(events[0].position, engine::Vec2(200, 620));
    EXPECT_EQ(events[1].phase, Phase::Move);
    EXPECT_EQ(events[1].position, engine::Vec2(240, 600));
    EXPECT_EQ(events[2].phase, Phase::Up);
    EXPECT_EQ(events[2].position, engine::Vec2(260, 0));
    for (const PointerEvent& e : events) EXPECT_EQ(e.id, 0);
    EXPECT_TRUE(input.primary_pressed());
    EXPECT_TRUE(input.primary_released());
}

TEST_F(render_InputFeed, EveryFingerIsItsOwnPointerWithTheLowestFreeId) {
    send(finger_event(SDL_FINGERDOWN, 501, 0.25f, 0.75f));  // the steering thumb
    send(finger_event(SDL_FINGERDOWN, 502, 0.9f, 0.9f));    // the booster thumb
    send(finger_event(SDL_FINGERMOTION, 501, 0.3f, 0.75f));
    send(finger_event(SDL_FINGERUP, 501, 0.3f, 0.75f));
    send(finger_event(SDL_FINGERDOWN, 503, 0.5f, 0.5f));
    send(mouse_event(SDL_MOUSEBUTTONDOWN, 10, 10));  // pointer 0 is a finger's now: ignored
    send(finger_event(SDL_FINGERUP, 503, 0.5f, 0.5f));
    send(mouse_event(SDL_MOUSEBUTTONDOWN, 10, 10));
    // The mouse has taken 0 again and finger 502 is still down as 1, so this finger gets 2.
    send(finger_event(SDL_FINGERDOWN, 504, 0.1f, 0.1f));

    struct Expected {
        int id;
        Phase phase;
        engine::Vec2 position;
    };
    // Fractions are scaled by the pixel size and y is flipped: (0.25, 0.75) gives 0.25 * 1280 =
    // 320 and (1 - 0.75) * 720 = 180. The mouse press that was ignored has no entry, and neither
    // does its release, which is never sent.
    const Expected expected[] = {
        {0, Phase::Down, {320, 180}}, {1, Phase::Down, {1152, 72}}, {0, Phase::Move, {384, 180}},
        {0, Phase::Up, {384, 180}},   {0, Phase::Down, {640, 360}}, {0, Phase::Up, {640, 360}},
        {0, Phase::Down, {20, 700}},  {2, Phase::Down, {128, 648}},
    };
    const auto& events = input.pointer_events();
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].id, expected[i].id);
        EXPECT_EQ(events[i].phase, expected[i].phase);
        EXPECT_NEAR(events[i].position.x, expected[i].position.x, 1e-3f);
        EXPECT_NEAR(events[i].position.y, expected[i].position.y, 1e-3f);
    }
}

TEST_F(render_InputFeed, LosingFocusLetsGoOfEverything) {
    send(key_event(SDL_SCANCODE_UP, true));
    send(axis_event(SDL_CONTROLLER_AXIS_LEFTX, -1.0f));
    send(mouse_event(SDL_MOUSEBUTTONDOWN, 100, 100));
    send(finger_event(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    // The two pointer presses are dropped here, so that the events counted below come from
    // release_all alone.
    input.end_frame();

    feed.release_all(input);
    // Up and W come from the one arrow key and A from the stick, so this covers both the keyboard
    // and the gamepad.
    for (Key key : {Key::Up, Key::W, Key::A}) {
        EXPECT_FALSE(input.held(key));
        EXPECT_TRUE(input.released(key));
    }
    ASSERT_EQ(input.pointer_events().size(), 2u);
    EXPECT_EQ(input.pointer_events()[0].id, 0);
    EXPECT_EQ(input.pointer_events()[1].id, 1);
    for (const auto& e : input.pointer_events()) EXPECT_EQ(e.phase, Phase::Up);
    EXPECT_FALSE(input.primary_held());

    // Afterwards the devices start from nothing held.
    input.end_frame();
    send(finger_event(SDL_FINGERDOWN, 8, 0.5f, 0.5f));
    // The new finger gets 0, which shows that release_all also freed the ids and did not just send
    // the Up events.
    EXPECT_EQ(input.pointer_events().back().id, 0);
}

TEST_F(render_InputFeed, KeysLeanTheEmulatedTiltAndLettingGoLevelsIt) {
    EXPECT_EQ(input.acceleration(), engine::Vec3(0, 0, -1)) << "a device lying level";
    send(key_event(SDL_SCANCODE_Q, true));
    // The lean moves towards its target at a fixed rate, so one step of 0.1 s covers a tenth of
    // kLeanRate. Q leans to the negative side.
    feed.update(input, 0.1f);
    EXPECT_NEAR(input.acceleration().x, -render::TiltEmulator::kLeanRate * 0.1f, 1e-5f);
    // Two more seconds are enough to reach the full lean, and the steps left over must not carry
    // it further.
    for (int i = 0; i < 20; ++i) feed.update(input, 0.1f);
    EXPECT_NEAR(input.acceleration().x, -render::TiltEmulator::kFullLean, 1e-5f);
    EXPECT_NEAR(glm::length(input.acceleration()), 1.0f, 1e-5f) << "gravity keeps its size";
    send(key_event(SDL_SCANCODE_Q, false));
    // The right stick sets how far to lean, not just which way: half a push settles at half the
    // full lean. The wider tolerance below allows for the axis value being cut to a whole step.
    send(axis_event(SDL_CONTROLLER_AXIS_RIGHTX, 0.5f));
    for (int i = 0; i < 20; ++i) feed.update(input, 0.1f);
    EXPECT_NEAR(input.acceleration().x, 0.5f * render::TiltEmulator::kFullLean, 1e-3f);
    send(axis_event(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f));
    for (int i = 0; i < 20; ++i) feed.update(input, 0.1f);
    // The comparison is exact, so the lean has to arrive at zero and not merely come close to it.
    EXPECT_EQ(input.acceleration(), engine::Vec3(0, 0, -1));
}

TEST_F(render_InputFeed, ARealAccelerometerTakesOverFromTheEmulation) {
    SDL_Event reading{};
    reading.type = SDL_SENSORUPDATE;
    // Upright in the hand and rolled a little to the right: the push away from the earth reads
    // along +y and, as the left edge is now higher, a little along -x.
    reading.sensor.data[0] = -0.2f * SDL_STANDARD_GRAVITY;
    // The sensor reads the push against gravity in m/s², while the input holds the pull of gravity
    // in units of g. So each reading is divided by standard gravity and its sign turned: 0.98 g
    // along +y becomes -0.98, and -0.2 g along x becomes 0.2.
    reading.sensor.data[1] = 0.98f * SDL_STANDARD_GRAVITY;
    send(reading);
    // With the emulation in charge, a whole second of Q would lean x to the negative side. The
    // positive 0.2 below shows that the key no longer has a say once a sensor has reported.
    send(key_event(SDL_SCANCODE_Q, true));
    feed.update(input, 1.0f);
    EXPECT_NEAR(input.acceleration().x, 0.2f, 1e-5f);
    EXPECT_NEAR(input.acceleration().y, -0.98f, 1e-5f);
    EXPECT_NEAR(input.acceleration().z, 0.0f, 1e-5f);
}

}  // namespace
