#pragma once
// Turns SDL's input events into the engine's input: keyboard and gamepad into key states (a key
// is held while any device holds it; the race controls through the player's bindings, and the
// name of each key or button pressed goes along for a screen that binds them), the mouse into pointer 0, every touching
// finger into a pointer of its own (the lowest id free, 0 for the first), and the accelerometer, or the desktop's
// emulated tilt, into the device acceleration. Screen positions are framebuffer pixels from the bottom-left corner, as
// the canvas expects.
#include <array>
#include <cstdint>

#include <SDL.h>

#include "engine/control_bindings.h"
#include "engine/input.h"
#include "render/input_map.h"
#include "render/screen_size.h"
#include "render/tilt.h"

namespace ui {
class PointerRouter;
}

namespace render {

class InputFeed {
public:
    static constexpr int kMaxPointers = 10;

    InputFeed();
    InputFeed(const InputFeed&) = delete;
    InputFeed& operator=(const InputFeed&) = delete;
    void set_screen(const ScreenSize& screen) { screen_ = screen; }
    // The player's keys and buttons for the race controls; unset (or null), the first ones.
    void set_bindings(const engine::ControlBindings* bindings);
    // Applies one event at once, so that a tap shorter than a frame is still seen as a press.
    void handle(const SDL_Event& event, engine::Input& input);
    // Once per frame before the tick: the emulated tilt, unless a real sensor reports.
    void update(engine::Input& input, float dt);
    // Lets go of every key and pointer, as when the window loses focus with something held.
    void release_all(engine::Input& input);
    // Typed text, Backspace (also held down) and Enter to the focused input field.
    static void type(const SDL_Event& event, ui::PointerRouter& router);

private:
    enum Source : std::uint8_t { kKeyboard = 1, kGamepad = 2 };
    struct Pointer {
        bool down = false;
        SDL_FingerID finger = 0;
        engine::Vec2 position{0.0f};
    };

    void follow_bindings();
    void set_source(engine::Key key, Source source, bool down, engine::Input& input);
    void release_source(Source source, engine::Input& input);
    void axis_moved(SDL_GameControllerAxis axis, float value, engine::Input& input);
    void finger(int id, engine::PointerEvent::Phase phase, engine::Vec2 position, engine::Input& input);
    int finger_pointer(SDL_FingerID finger) const;
    engine::Vec2 from_window(int x, int y) const;
    engine::Vec2 from_touch(float x, float y) const;

    ScreenSize screen_;
    engine::ControlBindings first_bindings_;
    const engine::ControlBindings* bindings_ = &first_bindings_;
    std::uint32_t bindings_revision_ = 0;
    std::array<SDL_Scancode, engine::kControlCount> bound_keys_{};
    std::array<SDL_GameControllerButton, engine::kControlCount> bound_buttons_{};
    std::array<std::uint8_t, static_cast<std::size_t>(engine::Key::Count)> holders_{};
    std::array<Pointer, kMaxPointers> pointers_{};
    bool mouse_down_ = false;
    bool tilt_left_ = false, tilt_right_ = false;
    float tilt_stick_ = 0.0f;
    bool sensor_seen_ = false;
    TiltEmulator tilt_;
};

}  // namespace render
