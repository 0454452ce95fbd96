#pragma once
// The physics world: a runtime service (runtime.service<physics::World>()) that steps Box2D
// with the fixed step, after the components' own physics steps.
//
// One physics step:
//   1. bodies whose transform was moved by hand (or whose parent moved) are put there; body
//      settings and velocities go to Box2D;
//   2. colliders get their fixtures on the right bodies: new, re-enabled, resized, moved ones;
//   3. Box2D steps once, without gravity (the road plane is seen from above);
//   4. positions, yaw and velocities come back to the transforms and rigid bodies;
//   5. trigger and body contacts go to the components of both objects.
// Box2D is never changed while it steps: settings are applied in 1 and 2, and a collider or
// body that leaves the world (disabled, its object deactivated or destroyed) is taken out at
// once, which is safe since only the contact bookkeeping runs inside the step. So contact
// callbacks may change anything; every event of the step is still delivered.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/subsystem.h"
#include "physics/contact_tracker.h"

class b2Body;
class b2World;

namespace engine {
class Runtime;
class Transform;
}  // namespace engine

namespace physics {

class BoxCollider;
class Rigidbody;

class World final : public engine::Subsystem {
public:
    explicit World(engine::Runtime& runtime);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World() override;

    void physics_step() override;

private:
    friend class Rigidbody;
    friend class BoxCollider;

    void attach(Rigidbody& body);
    void detach(Rigidbody& body);
    void attach(BoxCollider& collider);
    void detach(BoxCollider& collider);

    void push_body(Rigidbody& body);
    void place_collider(BoxCollider& collider);
    void settle_mass(Rigidbody& body);
    void pull_body(Rigidbody& body);
    void deliver(const std::vector<ContactEvent>& events);

    // The collider's box on `body`, whose object is `anchor`; `scale` is the collider's lossy scale.
    void make_fixture(BoxCollider& collider, b2Body& body, const engine::Transform& anchor, engine::Vec3 scale);
    void drop_fixture(BoxCollider& collider);
    // The rigid body the collider belongs to (null: a static one), kept in the collider until
    // a parent or a body changes.
    Rigidbody* carrier_of(BoxCollider& collider) const;
    static Rigidbody* find_carrier(const BoxCollider& collider);

    engine::Runtime& runtime_;
    ContactTracker contacts_;  // before the Box2D world, which calls it and goes first
    std::unique_ptr<b2World> world_;
    // In the order they joined: Box2D then works in the same order every run, so a seeded race
    // repeats exactly.
    std::vector<Rigidbody*> bodies_;
    std::uint64_t bodies_revision_ = 0;  // grows whenever a body joins or leaves
    std::vector<BoxCollider*> colliders_;
    std::uint64_t next_collider_id_ = 1;
};

}  // namespace physics
