#pragma once
// Which engine keys the keyboard's and the gamepad's controls stand for. The arrows drive the
// same steering, throttle and brake as A, D, W and S (and report themselves as well); Escape and
// a phone's back key are the back key; on a gamepad the stick and the triggers drive A/D and
// W/S, the south face button is Space (the booster), east and start are Escape (back, pause).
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
