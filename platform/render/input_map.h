#pragma once
// The engine keys that the keyboard's and the gamepad's fixed controls stand for; the race
// controls the player binds (engine::ControlBindings: A, D, W, S, Space and Escape at first, the
// d-pad, the south face button and start on a gamepad) come on top. The arrows always drive the
// same steering, throttle and brake as the bound keys (and report themselves as well); a
// phone's back key and the gamepad's east button are Escape (back); the stick and the triggers
// steer, throttle and brake.
#include <span>

#include <SDL.h>

#include "engine/input.h"

namespace render {

std::span<const engine::Key> keys_for_scancode(SDL_Scancode code);
std::span<const engine::Key> keys_for_button(SDL_GameControllerButton button);

// A gamepad axis driving a key: held once the axis goes past `press` in the direction of
// `sign`, let go again only below `release` (so a stick resting near the edge does not chatter).
struct AxisKey {
    SDL_GameControllerAxis axis;
    int sign;
    engine::Key key;
};
std::span<const AxisKey> axis_keys();
inline constexpr float kAxisPress = 0.5f;  // of the axis's full travel
inline constexpr float kAxisRelease = 0.3f;

// Keyboard keys that lean the emulated tilt left and right on a desktop, and the gamepad axis
// that leans it in proportion.
inline constexpr SDL_Scancode kTiltLeftKey = SDL_SCANCODE_Q;
inline constexpr SDL_Scancode kTiltRightKey = SDL_SCANCODE_E;
inline constexpr SDL_GameControllerAxis kTiltAxis = SDL_CONTROLLER_AXIS_RIGHTX;

}  // namespace render
