/*
 * Holds a box's settings, counts their changes in revision_, and joins or leaves the physics world
 * as the component is enabled or disabled.
 */
#include "physics/box_collider.h"

#include "engine/runtime.h"
#include "physics/world.h"

namespace physics {

BoxCollider::BoxCollider(engine::Vec3 size, engine::Vec3 center, bool trigger)
    : size_(size), center_(center), trigger_(trigger) {}

void BoxCollider::set_size(engine::Vec3 size) {
    size_ = size;
    ++revision_;
}

void BoxCollider::set_center(engine::Vec3 center) {
    center_ = center;
    ++revision_;
}

void BoxCollider::set_trigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    ++revision_;
}

void BoxCollider::on_enabled() { runtime().service<World>().attach(*this); }

void BoxCollider::on_disabled() {
    // There may be no world, and then there is nothing to detach from.
    if (World* world = runtime().find_service<World>()) world->detach(*this);
}

}  // namespace physics
