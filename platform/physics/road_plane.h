#pragma once
// The road plane as Box2D sees it: world x–z becomes Box2D x–y, scaled down.
//
// Box2D 2.4 never moves a body more than 2 of its units in one step; at the 0.02 s fixed step
// that would cap speed at 100 units/s, below a full super rush. Half a Box2D unit per world unit
// lifts the cap to 200 world units/s and keeps cars (about 2 × 4 units) inside Box2D's
// comfortable size range. Being a power of two, the scale converts both ways without rounding.
//
// Yaw is the rotation about world +y, which turns +z toward +x: clockwise when the plane is seen
// with x to the right and z up, so it is the negated Box2D angle.
#include <box2d/b2_math.h>

#include "engine/math.h"

namespace physics {

inline constexpr float kBox2dUnitsPerWorldUnit = 0.5f;

// A point or a velocity of the road plane in Box2D units; y is dropped.
b2Vec2 to_box2d(engine::Vec3 world);
// A Box2D point or velocity back in world units, at height y.
engine::Vec3 from_box2d(b2Vec2 plane, float y = 0.0f);
// A Box2D direction (no scaling) as a world direction in the road plane.
engine::Vec3 direction_from_box2d(b2Vec2 direction);

// The yaw of a rotation in radians (pitch and roll ignored).
float yaw_radians(engine::Quat rotation);
// The Box2D angle of an object with this world rotation.
float box2d_angle(engine::Quat rotation);
// The world rotation turned by the change of a Box2D angle, keeping pitch and roll.
engine::Quat turned_by_box2d_angle(engine::Quat rotation, float angle_change);

}  // namespace physics
