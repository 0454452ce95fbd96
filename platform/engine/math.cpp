/*
 * Converts rotations between Euler angles, quaternions and look directions, and steps or blends
 * values towards a target. The two Euler functions must agree on one order of axes, or angles
 * would not survive the round trip.
 */
#include "engine/math.h"

#include <cmath>

namespace engine {

Quat quat_from_euler(Vec3 degrees) {
    Vec3 r = glm::radians(degrees);
    Quat yaw = glm::angleAxis(r.y, Vec3(0, 1, 0));
    Quat pitch = glm::angleAxis(r.x, Vec3(1, 0, 0));
    Quat roll = glm::angleAxis(r.z, Vec3(0, 0, 1));
    // The rightmost factor acts first: roll, then pitch, then yaw.
    return yaw * pitch * roll;
}

static float wrap_degrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // Adding 360 to a tiny negative such as -0.00001 rounds to 360 itself, so values this close to
    // it become 0.
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}

Vec3 euler_from_quat(Quat q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m = Ry * Rx * Rz; column-major: m[col][row].
    float sin_pitch = -m[2][1];
    // Rounding can push the sine just past 1, where asin would give NaN.
    sin_pitch = glm::clamp(sin_pitch, -1.0f, 1.0f);
    float pitch = std::asin(sin_pitch);
    float yaw, roll;
    if (std::abs(sin_pitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: yaw and roll share one axis
        // With roll taken as 0 the first column is (cos yaw, 0, -sin yaw), so it alone gives the
        // yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return {wrap_degrees(glm::degrees(pitch)), wrap_degrees(glm::degrees(yaw)), wrap_degrees(glm::degrees(roll))};
}

Quat quat_look_rotation(Vec3 forward, Vec3 up) {
    if (glm::length(forward) < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // An up parallel to forward leaves no sideways direction; world z then stands in for it.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

float move_towards(float current, float target, float max_delta) {
    // Landing on the target avoids overshoot: 9 towards 10 by 3 gives 10, not 12.
    if (std::abs(target - current) <= max_delta) return target;
    return current + (target > current ? max_delta : -max_delta);
}

Vec3 move_towards(Vec3 current, Vec3 target, float max_delta) {
    Vec3 d = target - current;
    float dist = glm::length(d);
    if (dist <= max_delta || dist == 0.0f) return target;
    return current + d / dist * max_delta;
}

float lerp(float a, float b, float t) { return a + (b - a) * glm::clamp(t, 0.0f, 1.0f); }

}  // namespace engine
