/*
 * Maps points, velocities and rotations between the world and Box2D's plane, flipping the sign of
 * yaw in both directions so that they agree.
 */
#include "physics/road_plane.h"

#include <cmath>

namespace physics {

b2Vec2 to_box2d(engine::Vec3 world) { return {world.x * kBox2dUnitsPerWorldUnit, world.z * kBox2dUnitsPerWorldUnit}; }

engine::Vec3 from_box2d(b2Vec2 plane, float y) {
    return {plane.x / kBox2dUnitsPerWorldUnit, y, plane.y / kBox2dUnitsPerWorldUnit};
}

engine::Vec3 direction_from_box2d(b2Vec2 direction) { return {direction.x, 0.0f, direction.y}; }

float yaw_radians(engine::Quat rotation) {
    engine::Vec3 forward = rotation * engine::Vec3(0, 0, 1);
    if (forward.x * forward.x + forward.z * forward.z > 1e-12f) return std::atan2(forward.x, forward.z);
    // Pointing straight up or down: the right axis still carries the yaw.
    engine::Vec3 right = rotation * engine::Vec3(1, 0, 0);
    // A yaw of 90° turns +x to (0, 0, -1), giving atan2(1, 0), again 90°.
    return std::atan2(-right.z, right.x);
}

float box2d_angle(engine::Quat rotation) { return -yaw_radians(rotation); }

engine::Quat turned_by_box2d_angle(engine::Quat rotation, float angle_change) {
    // Multiplying on the left turns about the world's y axis, not the object's own tilted one.
    return glm::angleAxis(-angle_change, engine::Vec3(0, 1, 0)) * rotation;
}

}  // namespace physics
