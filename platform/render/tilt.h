#pragma once
// Device tilt for the tilt steering scheme. A phone's accelerometer gives it directly; on a
// desktop it is emulated: holding Q or E (or pushing a gamepad's right stick) leans the device,
// which eases over to the lean and back upright when let go, as a hand would turn a phone.
#include "engine/math.h"

namespace render {

class TiltEmulator {
public:
    static constexpr float kFullLean = 0.35f;  // g across at a full lean (about 20 degrees)
    static constexpr float kLeanRate = 2.0f;   // g per second the reading moves towards the lean

    // Eases towards `lean` (-1 full left ... 1 full right) and gives the acceleration then felt:
    // x across the screen, z into the screen for a device held level (face up reads (0, 0, -1)).
    engine::Vec3 update(float lean, float dt);

private:
    float across_ = 0.0f;
};

// An accelerometer reading (m/s², SDL's axes, gravity read as the push away from the earth) as
// the engine's acceleration in g.
engine::Vec3 acceleration_from_sensor(const float reading[3]);

}  // namespace render
