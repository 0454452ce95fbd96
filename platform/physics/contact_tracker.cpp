/*
 * Turns Box2D contacts and sensor overlaps into entered, lasting and left events for scene
 * objects. During a world step Box2D calls ShouldCollide(), which keeps sensors out of the solver,
 * and BeginContact(), which notes impact velocities. update() belongs after the step: it gathers
 * the pairs touching now, compares them with those in touching_ from the previous call, and emits
 * the events. Both lists must be sorted by key, since the lookups are binary searches. The
 * returned events stay valid until the next update().
 */
#include "physics/contact_tracker.h"

#include <algorithm>
#include <tuple>

#include <box2d/box2d.h>

#include "engine/scene_object.h"
#include "physics/box_collider.h"
#include "physics/rigidbody.h"
#include "physics/road_plane.h"

namespace physics {

namespace {

BoxCollider& collider_of(const b2Fixture& fixture) {
    // Box2D 2.4 only offers the user data of a mutable fixture; reading it changes nothing.
    return *reinterpret_cast<BoxCollider*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

// The mean of the contact's points, so two points at x = 0 and 2 give 1; with no points it is the
// origin.
b2Vec2 manifold_point(const b2Contact& contact, const b2WorldManifold& manifold) {
    int count = contact.GetManifold()->pointCount;
    b2Vec2 sum(0.0f, 0.0f);
    for (int i = 0; i < count; ++i) sum += manifold.points[i];
    return count > 0 ? (1.0f / static_cast<float>(count)) * sum : sum;
}

// Fixtures whose boxes really overlap the probe's box, among those the broad phase offers.
class OverlapQuery final : public b2QueryCallback {
public:
    OverlapQuery(b2Fixture& probe, std::vector<b2Fixture*>& found) : found(found), probe_(probe) { found.clear(); }
    bool ReportFixture(b2Fixture* fixture) override {
        // Skips the probe itself and its siblings on the same body. Returning true lets the query
        // continue.
        if (fixture->GetBody() == probe_.GetBody()) return true;
        if (!probe_.IsSensor() && !fixture->IsSensor()) return true;  // a body contact, Box2D's part
        // The broad phase works with enlarged axis-aligned boxes, so a hit there does not yet mean
        // that the shapes meet.
        if (b2TestOverlap(probe_.GetShape(), 0, fixture->GetShape(), 0, probe_.GetBody()->GetTransform(),
                          fixture->GetBody()->GetTransform()))
            found.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*>& found;

private:
    b2Fixture& probe_;
};

}  // namespace

// The lower id goes first, so ids 7 and 3 give the key (3, 7) from whichever side the pair is
// found.
ContactTracker::Pair ContactTracker::make_pair(BoxCollider& a, BoxCollider& b, bool trigger) {
    return a.id_ < b.id_ ? Pair{&a, &b, trigger} : Pair{&b, &a, trigger};
}

ContactTracker::PairKey ContactTracker::key_of(const Pair& pair) { return {pair.first->id_, pair.second->id_}; }

bool ContactTracker::ShouldCollide(b2Fixture* a, b2Fixture* b) { return !a->IsSensor() && !b->IsSensor(); }

void ContactTracker::BeginContact(b2Contact* contact) {
    b2Fixture& a = *contact->GetFixtureA();
    b2Fixture& b = *contact->GetFixtureB();
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    b2Vec2 point = manifold_point(*contact, manifold);
    b2Vec2 b_relative_to_a =
        b.GetBody()->GetLinearVelocityFromWorldPoint(point) - a.GetBody()->GetLinearVelocityFromWorldPoint(point);
    Pair pair = make_pair(collider_of(a), collider_of(b), false);
    // Recorded here because the solver changes the velocities afterwards. The stored value is the
    // second collider's velocity relative to the first, hence the sign change when fixture A is
    // not the first.
    impacts_.push_back({key_of(pair), pair.first == &collider_of(a) ? b_relative_to_a : -b_relative_to_a});
}

void ContactTracker::add(const Pair& pair, b2Contact* contact) {
    // The running index records the order of discovery and settles ties in update()'s sort.
    now_.push_back({key_of(pair), pair, contact, now_.size()});
}

void ContactTracker::add_trigger_overlaps(b2Fixture& probe) {
    OverlapQuery query(probe, overlaps_);
    probe.GetBody()->GetWorld()->QueryAABB(&query, probe.GetAABB(0));
    for (b2Fixture* other : overlaps_) add(make_pair(collider_of(probe), collider_of(*other), true), nullptr);
}

namespace {

template <class Entries, class Key>
bool holds_key(const Entries& sorted, const Key& key) {
    auto at = std::lower_bound(sorted.begin(), sorted.end(), key,
                               [](const auto& entry, const Key& k) { return entry.key < k; });
    return at != sorted.end() && at->key == key;
}

}  // namespace

bool ContactTracker::touched_before(const PairKey& key) const { return holds_key(touching_, key); }

bool ContactTracker::touches_now(const PairKey& key) const { return holds_key(now_, key); }

const std::vector<ContactEvent>& ContactTracker::update(b2World& world, const std::vector<Rigidbody*>& bodies) {
    now_.clear();
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
        if (c->IsTouching()) add(make_pair(collider_of(*c->GetFixtureA()), collider_of(*c->GetFixtureB()), false), c);
    // ShouldCollide() denies sensors a contact, so their overlaps are found by query. Only
    // fixtures of the given bodies are probes, which leaves out overlaps between two colliders
    // that both lack a rigid body.
    for (const Rigidbody* body : bodies)
        for (b2Fixture* f = body->body_->GetFixtureList(); f; f = f->GetNext()) add_trigger_overlaps(*f);
    // By key; of a pair found twice (two bodies' boxes meet from both sides) the first stays.
    std::sort(now_.begin(), now_.end(),
              [](const Touching& a, const Touching& b) { return std::tie(a.key, a.found) < std::tie(b.key, b.found); });
    now_.erase(
        std::unique(now_.begin(), now_.end(), [](const Touching& a, const Touching& b) { return a.key == b.key; }),
        now_.end());

    events_.clear();
    // Left passes no contact, since Box2D may have destroyed it by now.
    for (const Touching& before : touching_)
        if (!touches_now(before.key)) emit(events_, before.pair, engine::Runtime::ContactPhase::Left, nullptr);
    for (const Touching& touching : now_) {
        // If touching_ holds (3, 7) and (3, 9) while now_ holds (3, 7) and (4, 9), then (3, 9) has
        // left, (3, 7) lasts and (4, 9) has entered.
        auto phase = touched_before(touching.key) ? engine::Runtime::ContactPhase::Lasting
                                                  : engine::Runtime::ContactPhase::Entered;
        emit(events_, touching.pair, phase, touching.contact);
    }

    // The swap comes last because both loops compare the two lists. Impacts are dropped once
    // describe() has used them.
    std::swap(touching_, now_);
    impacts_.clear();
    return events_;
}

void ContactTracker::forget(const BoxCollider& collider) {
    // Removes the raw pointers to the collider without a Left event; erasing keeps the remaining
    // entries sorted.
    std::erase_if(touching_, [&](const Touching& entry) {
        return entry.pair.first == &collider || entry.pair.second == &collider;
    });
}

void ContactTracker::emit(std::vector<ContactEvent>& events, const Pair& pair, engine::Runtime::ContactPhase phase,
                          const b2Contact* contact) const {
    for (const BoxCollider* self : {pair.first, pair.second}) {
        const BoxCollider& other = self == pair.first ? *pair.second : *pair.first;
        engine::Contact description = contact ? describe(*contact, *self, pair) : engine::Contact{};
        description.other = &other.object();
        auto tell = [&](engine::SceneObject& to) {
            events.push_back({&to, &other.object(), pair.trigger, phase, description});
        };
        // The collider's object hears of it, and so does the object of the body carrying it.
        tell(self->object());
        // Skipped when both are the same object, which would otherwise get the event twice.
        if (self->owner_ && &self->owner_->object() != &self->object()) tell(self->owner_->object());
    }
}

engine::Contact ContactTracker::describe(const b2Contact& contact, const BoxCollider& self, const Pair& pair) const {
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    b2Vec2 point = manifold_point(contact, manifold);
    bool self_is_a = &collider_of(*contact.GetFixtureA()) == &self;
    const b2Body& own_body = *(self_is_a ? contact.GetFixtureA() : contact.GetFixtureB())->GetBody();
    const b2Body& other_body = *(self_is_a ? contact.GetFixtureB() : contact.GetFixtureA())->GetBody();

    // Velocity of the other relative to this side: as it was when the touch began, if it
    // began in this step, else as it is now.
    b2Vec2 relative =
        other_body.GetLinearVelocityFromWorldPoint(point) - own_body.GetLinearVelocityFromWorldPoint(point);
    const PairKey key = key_of(pair);
    // Searched from the back, so the latest impact of the pair wins; its sign flips when self is
    // the second collider.
    if (auto impact = std::find_if(impacts_.rbegin(), impacts_.rend(), [&](const Impact& i) { return i.key == key; });
        impact != impacts_.rend())
        relative = &self == pair.first ? impact->velocity : -impact->velocity;

    engine::Contact result;
    // Box2D works in two dimensions, so the height comes from this side's own position.
    result.point = from_box2d(point, self.transform().position().y);
    // Box2D's normal points from A to B; ours points away from the other, toward this side.
    result.normal = direction_from_box2d(self_is_a ? -manifold.normal : manifold.normal);
    result.relative_velocity = from_box2d(relative);
    return result;
}

}  // namespace physics
