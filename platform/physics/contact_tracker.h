#pragma once
// Which colliders touch, step after step, turned into entered / lasting / left events.
//
// Box2D reports contacts from inside its step, where bodies must not change, and it drops the
// contacts of a body whose type changes although the boxes still touch. So the tracker does not
// forward Box2D's begin and end calls: after each step it lists what touches now and compares the
// list with the one of the step before. Body contacts come from Box2D's contact list. Trigger
// overlaps are tested directly for every box on a rigid body, as Box2D makes no contacts between
// a kinematic body and a static one while a kinematic car must still touch triggers; the contact
// filter keeps Box2D out of trigger pairs altogether.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/component.h"
#include "engine/runtime.h"

class b2World;

namespace physics {

class BoxCollider;
class Rigidbody;

// One callback to make: the components of `to` hear about `other`.
struct ContactEvent {
    engine::SceneObject* to;
    engine::SceneObject* other;
    bool trigger;
    engine::Runtime::ContactPhase phase;
    engine::Contact contact;  // point, normal and velocity for body contacts only
};

class ContactTracker final : public b2ContactListener, public b2ContactFilter {
public:
    // After a step: the pairs touching now against those of the step before, as events in the
    // order of the pairs' collider ids, so that a seeded run repeats exactly. The list is valid
    // until the next update.
    const std::vector<ContactEvent>& update(b2World& world, const std::vector<Rigidbody*>& bodies);
    // The collider left the world: its pairs end without events.
    void forget(const BoxCollider& collider);

    // Box2D callbacks, called from inside the step.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;

private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;  // lower collider id first
    struct Pair {
        BoxCollider* first;  // the collider with the lower id
        BoxCollider* second;
        bool trigger;
    };
    struct Touching {
        PairKey key;
        Pair pair;
        b2Contact* contact;  // null for trigger overlaps
        std::size_t found;   // the order it was found in: of a pair found twice, the first counts
    };
    struct Impact {
        PairKey key;
        b2Vec2 velocity;
    };

    static Pair make_pair(BoxCollider& a, BoxCollider& b, bool trigger);
    static PairKey key_of(const Pair& pair);
    void add(const Pair& pair, b2Contact* contact);
    void add_trigger_overlaps(b2Fixture& probe);
    bool touched_before(const PairKey& key) const;
    bool touches_now(const PairKey& key) const;
    void emit(std::vector<ContactEvent>& events, const Pair& pair, engine::Runtime::ContactPhase phase,
              const b2Contact* contact) const;
    engine::Contact describe(const b2Contact& contact, const BoxCollider& self, const Pair& pair) const;

    // Lists sorted by key, kept from step to step so that a step in steady state allocates
    // nothing: the pairs touching after the last step (only their keys and pairs are read),
    // and those found in this one.
    std::vector<Touching> touching_;
    std::vector<Touching> now_;
    std::vector<b2Fixture*> overlaps_;  // of one probe
    std::vector<ContactEvent> events_;
    // Velocity of the second collider's body relative to the first's when a touch began in
    // this step, before the step's collision response took it away; the last one told counts.
    std::vector<Impact> impacts_;
};

}  // namespace physics
