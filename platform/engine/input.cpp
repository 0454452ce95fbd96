/*
 * Turns key and pointer reports into held state plus press and release marks, which end_frame
 * wipes while held state carries over.
 */
#include "engine/input.h"

namespace engine {

void Input::set_key(Key key, bool down) {
    KeyState& k = keys_[index(key)];
    // A repeated down while held marks no new press; down then up within one frame leaves both
    // marks set and held false.
    if (down && !k.held) k.pressed = true;
    if (!down && k.held) k.released = true;
    k.held = down;
}

void Input::push_pointer(PointerEvent event) {
    pointer_events_.push_back(event);
    if (event.id != 0) return;
    pointer_position_ = event.position;
    if (event.phase == PointerEvent::Phase::Down) {
        primary_pressed_ = !primary_held_;
        primary_held_ = true;
    } else if (event.phase == PointerEvent::Phase::Up) {
        primary_released_ = primary_held_;
        primary_held_ = false;
    }
}

void Input::end_frame() {
    for (KeyState& k : keys_) k.pressed = k.released = false;
    pointer_events_.clear();
    primary_pressed_ = primary_released_ = false;
    pressed_key_name_.clear();  // keeps its storage: no allocation per frame
    pressed_button_name_.clear();
}

}  // namespace engine
