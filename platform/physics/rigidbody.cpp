#include "physics/rigidbody.h"

#include <algorithm>

#include "engine/runtime.h"
#include "physics/world.h"

namespace physics {

void Rigidbody::set_velocity(engine::Vec3 velocity) { velocity_ = {velocity.x, 0.0f, velocity.z}; }

void Rigidbody::set_linear_drag(float drag) { linear_drag_ = std::max(0.0f, drag); }

void Rigidbody::set_angular_drag(float drag) { angular_drag_ = std::max(0.0f, drag); }

void Rigidbody::set_mass(float mass) {
    // Box2D treats a zero mass as "no mass given"; keep the body a real one.
    mass_ = std::max(mass, 1e-6f);
    mass_changed_ = true;
}

void Rigidbody::on_enabled() { runtime().service<World>().attach(*this); }

void Rigidbody::on_disabled() {
    if (World* world = runtime().find_service<World>()) world->detach(*this);
}

}  // namespace physics
