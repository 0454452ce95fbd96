/*
 * Keeps the state that turns single SDL events into held keys, pointers and tilt. Key and button
 * events pass through a fixed map and through the player's bindings, and both end in set_source,
 * which records in holders_ which kind of device holds a key. Mouse and fingers share the pointer
 * ids, so mouse_down_ and pointers_ are checked against each other before a press is accepted.
 * Tilt keys and the stick are only noted as their events come; update turns them into an
 * acceleration once per frame.
 */
#include "render/input_feed.h"

#include <algorithm>

#include "ui/pointer_router.h"

namespace render {

namespace {

using Phase = engine::PointerEvent::Phase;

// 32767 gives exactly 1, and the lowest value, -32768, gives about -1.00003.
float axis_fraction(Sint16 value) { return static_cast<float>(value) / 32767.0f; }

}  // namespace

// Resolves the first bindings at once. The zeroed tables would not do: zero is a real button in
// SDL's list, the A button.
InputFeed::InputFeed() { follow_bindings(); }

void InputFeed::set_bindings(const engine::ControlBindings* bindings) {
    // The pointer is kept, not a copy, so the bindings must outlive this object or be replaced
    // first.
    bindings_ = bindings ? bindings : &first_bindings_;
    // Done without comparing revisions, since two different binding objects may carry the same
    // number.
    follow_bindings();
}

// Rebuilt only when the bindings change: an event then compares a handful of codes.
void InputFeed::follow_bindings() {
    bindings_revision_ = bindings_->revision();
    for (std::size_t i = 0; i < engine::kControlCount; ++i) {
        const auto control = static_cast<engine::Control>(i);
        // A name SDL does not know becomes SDL_SCANCODE_UNKNOWN, or SDL_CONTROLLER_BUTTON_INVALID
        // for a button; handle leaves both out when it matches.
        bound_keys_[i] = SDL_GetScancodeFromName(bindings_->key(control).c_str());
        bound_buttons_[i] = SDL_GameControllerGetButtonFromString(bindings_->button(control).c_str());
    }
}

void InputFeed::handle(const SDL_Event& event, engine::Input& input) {
    // Checked on each event, so a changed binding works from the next event on.
    if (bindings_->revision() != bindings_revision_) follow_bindings();
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A repeat brings no change: the key is already held.
            if (event.key.repeat) break;
            const bool down = event.type == SDL_KEYDOWN;
            const SDL_Scancode code = event.key.keysym.scancode;
            if (down) input.set_pressed_key_name(SDL_GetScancodeName(code));
            if (code == kTiltLeftKey) tilt_left_ = down;
            if (code == kTiltRightKey) tilt_right_ = down;
            for (engine::Key key : keys_for_scancode(code)) set_source(key, kKeyboard, down, input);
            // One key may serve several controls, so the loop does not stop at a match. Without
            // the check for the unknown code, a key SDL cannot name would press every control that
            // has no valid binding.
            for (std::size_t i = 0; i < engine::kControlCount; ++i)
                if (code != SDL_SCANCODE_UNKNOWN && bound_keys_[i] == code)
                    set_source(engine::control_key(static_cast<engine::Control>(i)), kKeyboard, down, input);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (down)
                if (const char* name = SDL_GameControllerGetStringForButton(button))
                    input.set_pressed_button_name(name);
            for (engine::Key key : keys_for_button(button)) set_source(key, kGamepad, down, input);
            for (std::size_t i = 0; i < engine::kControlCount; ++i)
                if (button != SDL_CONTROLLER_BUTTON_INVALID && bound_buttons_[i] == button)
                    set_source(engine::control_key(static_cast<engine::Control>(i)), kGamepad, down, input);
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            axis_moved(static_cast<SDL_GameControllerAxis>(event.caxis.axis), axis_fraction(event.caxis.value), input);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Lets go of what the gamepad held, so that nothing stays pressed by a device that is
            // gone. The stick's tilt goes back to the middle for the same reason.
            release_source(kGamepad, input);
            tilt_stick_ = 0.0f;
            break;

        // Touches also arrive as mouse events marked with the touch id; the finger events serve them.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // Mouse and first finger both use pointer 0, so a press is dropped while a finger has
            // it.
            if (mouse_down_ || pointers_[0].down) break;
            mouse_down_ = true;
            input.push_pointer({0, Phase::Down, from_window(event.button.x, event.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) break;
            input.push_pointer({0, Phase::Move, from_window(event.motion.x, event.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            // An Up goes out only if its Down did, which keeps the pairs whole for the receiver.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouse_down_)
                break;
            mouse_down_ = false;
            input.push_pointer({0, Phase::Up, from_window(event.button.x, event.button.y)});
            break;

        case SDL_FINGERDOWN: {
            // A finger already tracked keeps its pointer.
            if (finger_pointer(event.tfinger.fingerId) >= 0) break;
            // With fingers on 0 and 1, lifting the first frees 0 for the next one to land; while
            // the mouse is down, the first finger gets 1. When the ids run out the finger is
            // ignored, and its later events find no pointer.
            for (int id = 0; id < kMaxPointers; ++id) {
                if (pointers_[id].down || (id == 0 && mouse_down_)) continue;
                pointers_[id].finger = event.tfinger.fingerId;
                finger(id, Phase::Down, from_touch(event.tfinger.x, event.tfinger.y), input);
                break;
            }
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (int id = finger_pointer(event.tfinger.fingerId); id >= 0)
                finger(id, event.type == SDL_FINGERUP ? Phase::Up : Phase::Move,
                       from_touch(event.tfinger.x, event.tfinger.y), input);
            break;

        case SDL_SENSORUPDATE:
            // Only accelerometers are opened, so every reading here is one.
            sensor_seen_ = true;
            // From the first reading on, sensor_seen_ keeps update from overwriting the real
            // acceleration with the emulated one.
            input.set_acceleration(acceleration_from_sensor(event.sensor.data));
            break;
        default:
            break;
    }
}

// Text comes from SDL_TEXTINPUT, where keyboard layout and input method are already applied; key
// events serve only for erasing and submitting. A held Enter submits once, as its repeats are
// skipped.
void InputFeed::type(const SDL_Event& event, ui::PointerRouter& router) {
    if (event.type == SDL_TEXTINPUT) {
        router.type_text(event.text.text);
    } else if (event.type == SDL_KEYDOWN) {
        const SDL_Scancode code = event.key.keysym.scancode;
        if (code == SDL_SCANCODE_BACKSPACE)
            router.erase_text();
        else if ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && !event.key.repeat)
            router.submit_text();
    }
}

void InputFeed::update(engine::Input& input, float dt) {
    if (sensor_seen_) return;
    // Both keys together cancel out to 0. The stick is added on top, so a held right key and a
    // stick at 0.5 give 1.5.
    const float keys = (tilt_right_ ? 1.0f : 0.0f) - (tilt_left_ ? 1.0f : 0.0f);
    input.set_acceleration(tilt_.update(keys + tilt_stick_, dt));
}

void InputFeed::release_all(engine::Input& input) {
    release_source(kKeyboard, input);
    release_source(kGamepad, input);
    tilt_left_ = tilt_right_ = false;
    tilt_stick_ = 0.0f;
    if (mouse_down_) {
        mouse_down_ = false;
        // No mouse event gives a position here, so the press ends where the input last had the
        // pointer.
        input.push_pointer({0, Phase::Up, input.pointer_position()});
    }
    // Fingers end with a real Up at their last position, so whoever saw the Down also sees the
    // end.
    for (int id = 0; id < kMaxPointers; ++id)
        if (pointers_[id].down) finger(id, Phase::Up, pointers_[id].position, input);
}

void InputFeed::set_source(engine::Key key, Source source, bool down, engine::Input& input) {
    std::uint8_t& holders = holders_[static_cast<std::size_t>(key)];
    // One bit per kind of device: held by keyboard (1) and gamepad (2) a key has 3; letting go on
    // the keyboard leaves 2, still held, and only 0 releases it.
    holders = down ? (holders | source) : (holders & ~source);
    input.set_key(key, holders != 0);
}

void InputFeed::release_source(Source source, engine::Input& input) {
    // Keys this source does not hold are passed over, and one that the other source also holds
    // stays down.
    for (std::size_t k = 0; k < holders_.size(); ++k)
        if (holders_[k] & source) set_source(static_cast<engine::Key>(k), source, false, input);
}

void InputFeed::axis_moved(SDL_GameControllerAxis axis, float value, engine::Input& input) {
    if (axis == kTiltAxis) tilt_stick_ = value;
    for (const AxisKey& binding : axis_keys()) {
        if (binding.axis != axis) continue;
        // The sign lets both directions of an axis share the same thresholds: a value of -0.8 with
        // sign -1 is 0.8 along.
        const float along = value * static_cast<float>(binding.sign);
        const bool held = holders_[static_cast<std::size_t>(binding.key)] & kGamepad;
        // Pressing and releasing have separate thresholds. A value between them leaves the key as
        // it was, so a stick resting near one does not make the key flicker.
        if (!held && along >= kAxisPress)
            set_source(binding.key, kGamepad, true, input);
        else if (held && along < kAxisRelease)
            set_source(binding.key, kGamepad, false, input);
    }
}

void InputFeed::finger(int id, Phase phase, engine::Vec2 position, engine::Input& input) {
    // An Up frees the id for the next finger; the position is stored for release_all.
    pointers_[id].down = phase != Phase::Up;
    pointers_[id].position = position;
    input.push_pointer({id, phase, position});
}

int InputFeed::finger_pointer(SDL_FingerID finger) const {
    // A freed pointer still carries its old finger id, so `down` has to be checked as well.
    for (int id = 0; id < kMaxPointers; ++id)
        if (pointers_[id].down && pointers_[id].finger == finger) return id;
    return -1;
}

engine::Vec2 InputFeed::from_window(int x, int y) const {
    // Mouse positions come in window units, which differ from pixels on a high-density display.
    // For a window of 800x600 with 1600x1200 pixels, (100, 50) becomes (200, 1100), with y now
    // counted from the bottom. The floor of 1 avoids a division by zero while the window size is
    // 0.
    const float sx = static_cast<float>(screen_.pixel_width) / static_cast<float>(std::max(screen_.window_width, 1));
    const float sy = static_cast<float>(screen_.pixel_height) / static_cast<float>(std::max(screen_.window_height, 1));
    return {static_cast<float>(x) * sx, static_cast<float>(screen_.window_height - y) * sy};
}

engine::Vec2 InputFeed::from_touch(float x, float y) const {
    // SDL gives touches as fractions of the window from its top-left corner: at 1600x1200 pixels,
    // (0.25, 0.25) becomes (400, 900).
    return {x * static_cast<float>(screen_.pixel_width), (1.0f - y) * static_cast<float>(screen_.pixel_height)};
}

}  // namespace render
