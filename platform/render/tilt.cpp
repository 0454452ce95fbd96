/*
 * Produces the acceleration in g that tilt steering reads, from an emulated lean or a sensor.
 */
#include "render/tilt.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace render {

engine::Vec3 TiltEmulator::update(float lean, float dt) {
    const float target = std::clamp(lean, -1.0f, 1.0f) * kFullLean;
    across_ = engine::move_towards(across_, target, kLeanRate * dt);
    // Keeps the length at 1 g: 0.35 across leaves about -0.937 in z.
    return {across_, 0.0f, -std::sqrt(1.0f - across_ * across_)};
}

engine::Vec3 acceleration_from_sensor(const float reading[3]) {
    return -engine::Vec3(reading[0], reading[1], reading[2]) / SDL_STANDARD_GRAVITY;
}

}  // namespace render
