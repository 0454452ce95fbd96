#include "physics/contact_tracker.h"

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

b2Vec2 manifold_point(const b2Contact& contact, const b2WorldManifold& manifold) {
    int count = contact.GetManifold()->pointCount;
    b2Vec2 sum(0.0f, 0.0f);
    for (int i = 0; i < count; ++i) sum += manifold.points[i];
    return count > 0 ? (1.0f / static_cast<float>(count)) * sum : sum;
}

// Fixtures whose boxes really overlap the probe's box, among those the broad phase offers.
class OverlapQuery final : public b2QueryCallback {
public:
    explicit OverlapQuery(b2Fixture& probe) : probe_(probe) {}
    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->GetBody() == probe_.GetBody()) return true;
        if (!probe_.IsSensor() && !fixture->IsSensor()) return true;  // a body contact, Box2D's part
        if (b2TestOverlap(probe_.GetShape(), 0, fixture->GetShape(), 0, probe_.GetBody()->GetTransform(),
                          fixture->GetBody()->GetTransform()))
            found.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*> found;

private:
    b2Fixture& probe_;
};

}  // namespace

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
    impacts_[key_of(pair)] = pair.first == &collider_of(a) ? b_relative_to_a : -b_relative_to_a;
}

void ContactTracker::add_trigger_overlaps(b2Fixture& probe, std::map<PairKey, Touching>& now) const {
    OverlapQuery query(probe);
    probe.GetBody()->GetWorld()->QueryAABB(&query, probe.GetAABB(0));
    for (b2Fixture* other : query.found) {
        Pair pair = make_pair(collider_of(probe), collider_of(*other), true);
        now.emplace(key_of(pair), Touching{pair, nullptr});  // two bodies' boxes meet twice
    }
}

std::vector<ContactEvent> ContactTracker::update(b2World& world, const std::vector<Rigidbody*>& bodies) {
    std::map<PairKey, Touching> now;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        Pair pair = make_pair(collider_of(*c->GetFixtureA()), collider_of(*c->GetFixtureB()), false);
        now.emplace(key_of(pair), Touching{pair, c});
    }
    for (const Rigidbody* body : bodies)
        for (b2Fixture* f = body->body_->GetFixtureList(); f; f = f->GetNext()) add_trigger_overlaps(*f, now);

    std::vector<ContactEvent> events;
    for (const auto& [key, pair] : touching_)
        if (!now.contains(key)) emit(events, pair, engine::Runtime::ContactPhase::Left, nullptr);
    for (const auto& [key, touching] : now) {
        auto phase =
            touching_.contains(key) ? engine::Runtime::ContactPhase::Lasting : engine::Runtime::ContactPhase::Entered;
        emit(events, touching.pair, phase, touching.contact);
    }

    touching_.clear();
    for (const auto& [key, touching] : now) touching_.emplace(key, touching.pair);
    impacts_.clear();
    return events;
}

void ContactTracker::forget(const BoxCollider& collider) {
    std::erase_if(touching_, [&](const auto& entry) {
        return entry.second.first == &collider || entry.second.second == &collider;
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
    if (auto impact = impacts_.find(key_of(pair)); impact != impacts_.end())
        relative = &self == pair.first ? impact->second : -impact->second;

    engine::Contact result;
    result.point = from_box2d(point, self.transform().position().y);
    // Box2D's normal points from A to B; ours points away from the other, toward this side.
    result.normal = direction_from_box2d(self_is_a ? -manifold.normal : manifold.normal);
    result.relative_velocity = from_box2d(relative);
    return result;
}

}  // namespace physics
