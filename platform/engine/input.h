#pragma once
// Input state of the current frame, fed by a front end (window or autoplayer) before the frame.
// Screen positions are pixels with the origin at the bottom-left corner.
#include <array>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class Key { A, D, W, S, Left, Right, Up, Down, Space, Escape, Enter, LeftShift, P, F11, Count };

struct PointerEvent {
    enum class Phase { Down, Move, Up };
    int id = 0;  // 0 the mouse or first finger; every finger has its own id
    Phase phase = Phase::Down;
    Vec2 position{0.0f};
};

class Input {
public:
    bool held(Key key) const { return keys_[index(key)].held; }
    bool pressed(Key key) const { return keys_[index(key)].pressed; }
    bool released(Key key) const { return keys_[index(key)].released; }
    void set_key(Key key, bool down);

    // Pointer events of this frame, in arrival order; the canvas routes them to its controls.
    void push_pointer(PointerEvent event);
    const std::vector<PointerEvent>& pointer_events() const { return pointer_events_; }
    // The primary pointer (id 0) as a button: held, pressed or released this frame.
    bool primary_held() const { return primary_held_; }
    bool primary_pressed() const { return primary_pressed_; }
    bool primary_released() const { return primary_released_; }
    Vec2 pointer_position() const { return pointer_position_; }
    // Moves the pointer without an event (nothing is routed): a replay puts it where the
    // recorded player's pointer was.
    void set_pointer_position(Vec2 position) { pointer_position_ = position; }

    // Device acceleration in g (x right, y up, z towards the user), for tilt steering.
    Vec3 acceleration() const { return acceleration_; }
    void set_acceleration(Vec3 acceleration) { acceleration_ = acceleration; }

    // The name of the last keyboard key or gamepad button pressed this frame, as the window's
    // input names it ("J", "Left Shift"; "a", "leftshoulder"), empty when none: a screen that
    // binds controls waits for it.
    const std::string& pressed_key_name() const { return pressed_key_name_; }
    const std::string& pressed_button_name() const { return pressed_button_name_; }
    void set_pressed_key_name(const char* name) { pressed_key_name_ = name; }
    void set_pressed_button_name(const char* name) { pressed_button_name_ = name; }

    // Clears what only lasts one frame; the runtime calls it at the end of each frame.
    void end_frame();

private:
    struct KeyState {
        bool held = false, pressed = false, released = false;
    };
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }

    std::array<KeyState, static_cast<std::size_t>(Key::Count)> keys_{};
    std::vector<PointerEvent> pointer_events_;
    bool primary_held_ = false, primary_pressed_ = false, primary_released_ = false;
    Vec2 pointer_position_{0.0f};
    Vec3 acceleration_{0.0f, 0.0f, -1.0f};
    std::string pressed_key_name_;
    std::string pressed_button_name_;
};

}  // namespace engine
