#pragma once
// Vector types and rotation helpers. World axes: x across (right), y up, z forward.
// Euler angles are in degrees and apply roll (z), then pitch (x), then yaw (y).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

Quat quat_from_euler(Vec3 degrees);
// Angles in [0, 360).
Vec3 euler_from_quat(Quat rotation);
Quat quat_look_rotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));
// Moves current towards target by at most max_delta.
float move_towards(float current, float target, float max_delta);
Vec3 move_towards(Vec3 current, Vec3 target, float max_delta);
float lerp(float a, float b, float t);  // t clamped to [0, 1]

}  // namespace engine
