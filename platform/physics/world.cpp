#include "physics/world.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "physics/box_collider.h"
#include "physics/pose_stamp.h"
#include "physics/rigidbody.h"
#include "physics/road_plane.h"

namespace physics {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kStep = engine::Time::kFixedStep;

b2Body* create_body(b2World& world, b2BodyType type, const engine::Transform& transform) {
    b2BodyDef def;
    def.type = type;
    def.position = to_box2d(transform.position());
    def.angle = box2d_angle(transform.rotation());
    return world.CreateBody(&def);
}
}  // namespace

World::World(engine::Runtime& runtime) : runtime_(runtime), world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    // Game code sets velocities every step and moves objects by hand: nothing may doze off and
    // miss a change of its neighbours.
    world_->SetAllowSleeping(false);
    world_->SetContactListener(&contacts_);
    world_->SetContactFilter(&contacts_);
}

World::~World() {
    // The runtime removes its objects before its services; this only guards against a
    // component outliving the world.
    for (Rigidbody* body : bodies_) {
        body->in_world_ = false;
        body->body_ = nullptr;
    }
    for (BoxCollider* collider : colliders_) {
        collider->in_world_ = false;
        collider->fixture_ = nullptr;
        collider->owner_ = nullptr;
        collider->static_body_ = nullptr;
    }
}

// --- membership ---------------------------------------------------------------------------------

void World::attach(Rigidbody& body) {
    if (body.in_world_) return;
    body.in_world_ = true;
    ++bodies_revision_;
    bodies_.push_back(&body);  // its Box2D body is made at the next step, where its transform is then
}

void World::detach(Rigidbody& body) {
    if (!body.in_world_) return;
    body.in_world_ = false;
    ++bodies_revision_;
    std::erase(bodies_, &body);
    for (BoxCollider* collider : colliders_)
        if (collider->owner_ == &body) {  // the Box2D body takes their fixtures with it
            collider->fixture_ = nullptr;
            collider->owner_ = nullptr;
        }
    if (body.body_) world_->DestroyBody(body.body_);
    body.body_ = nullptr;
}

void World::attach(BoxCollider& collider) {
    if (collider.in_world_) return;
    collider.in_world_ = true;
    if (collider.id_ == 0) collider.id_ = next_collider_id_++;
    colliders_.push_back(&collider);
}

void World::detach(BoxCollider& collider) {
    if (!collider.in_world_) return;
    collider.in_world_ = false;
    std::erase(colliders_, &collider);
    drop_fixture(collider);
    contacts_.forget(collider);
}

// --- the step -----------------------------------------------------------------------------------

void World::physics_step() {
    for (Rigidbody* body : bodies_) push_body(*body);
    for (BoxCollider* collider : colliders_) place_collider(*collider);
    for (Rigidbody* body : bodies_) settle_mass(*body);
    world_->Step(kStep, kVelocityIterations, kPositionIterations);
    for (Rigidbody* body : bodies_) pull_body(*body);
    deliver(contacts_.update(*world_, bodies_));
}

void World::push_body(Rigidbody& rigidbody) {
    const engine::Transform& transform = rigidbody.transform();
    b2BodyType type = rigidbody.kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    if (!rigidbody.body_) {
        rigidbody.body_ = create_body(*world_, type, transform);
        rigidbody.body_angle_ = rigidbody.body_->GetAngle();
        rigidbody.pose_stamp_ = pose_stamp(transform);
        rigidbody.mass_changed_ = true;
    } else if (std::uint64_t stamp = pose_stamp(transform); stamp != rigidbody.pose_stamp_) {
        rigidbody.body_angle_ = box2d_angle(transform.rotation());
        rigidbody.body_->SetTransform(to_box2d(transform.position()), rigidbody.body_angle_);
        rigidbody.pose_stamp_ = stamp;
    }
    b2Body& body = *rigidbody.body_;

    if (body.GetType() != type) {
        body.SetType(type);
        // SetType drops the body's contacts; placing the body again makes Box2D look for them
        // at the start of the step, so that a touch goes on without a one-step gap.
        body.SetTransform(body.GetPosition(), body.GetAngle());
        rigidbody.mass_changed_ = true;
    }
    if (body.IsFixedRotation() != rigidbody.freeze_rotation_) {
        body.SetFixedRotation(rigidbody.freeze_rotation_);
        rigidbody.mass_changed_ = true;
    }
    body.SetLinearDamping(rigidbody.linear_drag_);
    body.SetAngularDamping(rigidbody.angular_drag_);

    b2Vec2 velocity = rigidbody.kinematic_ ? b2Vec2_zero : to_box2d(rigidbody.velocity_);
    if (rigidbody.kinematic_) body.SetAngularVelocity(0.0f);
    if (rigidbody.move_target_) {
        b2Vec2 target = to_box2d(*rigidbody.move_target_);
        b2Vec2 way = target - body.GetPosition();
        // A kinematic body travels the way within the step, so that it pushes what it meets;
        // one too far for a single Box2D step (or a dynamic body) is put there instead.
        if (rigidbody.kinematic_ && way.LengthSquared() < b2_maxTranslationSquared)
            velocity = (1.0f / kStep) * way;
        else
            body.SetTransform(target, body.GetAngle());
        rigidbody.move_target_.reset();
    }
    body.SetLinearVelocity(velocity);
}

Rigidbody* World::carrier_of(BoxCollider& collider) const {
    const std::uint64_t hierarchy = engine::Transform::hierarchy_revision();
    if (collider.carrier_hierarchy_ != hierarchy || collider.carrier_bodies_ != bodies_revision_) {
        collider.carrier_ = find_carrier(collider);
        collider.carrier_hierarchy_ = hierarchy;
        collider.carrier_bodies_ = bodies_revision_;
    }
    return collider.carrier_;
}

Rigidbody* World::find_carrier(const BoxCollider& collider) {
    for (const engine::Transform* t = &collider.transform(); t; t = t->parent())
        if (Rigidbody* body = t->object().get<Rigidbody>(); body && body->in_world_) return body;
    return nullptr;
}

void World::place_collider(BoxCollider& collider) {
    Rigidbody* owner = carrier_of(collider);
    if (owner != collider.owner_) drop_fixture(collider);  // it moves to another body
    const engine::Transform& anchor = owner ? owner->transform() : collider.transform();

    if (!owner) {
        std::uint64_t stamp = pose_stamp(anchor);
        if (!collider.static_body_) {
            collider.static_body_ = create_body(*world_, b2_staticBody, anchor);
            collider.static_pose_stamp_ = stamp;
        } else if (stamp != collider.static_pose_stamp_) {
            collider.static_body_->SetTransform(to_box2d(anchor.position()), box2d_angle(anchor.rotation()));
            collider.static_pose_stamp_ = stamp;
        }
    }
    b2Body& body = owner ? *owner->body_ : *collider.static_body_;

    std::uint64_t shape_stamp = pose_stamp(collider.transform(), &anchor);
    engine::Vec3 scale = collider.transform().lossy_scale();
    if (collider.fixture_ && shape_stamp == collider.shape_stamp_ && scale == collider.shape_scale_ &&
        collider.revision_ == collider.shape_revision_)
        return;
    if (collider.fixture_) body.DestroyFixture(collider.fixture_);
    make_fixture(collider, body, anchor, scale);
    collider.owner_ = owner;
    collider.shape_stamp_ = shape_stamp;
    collider.shape_scale_ = scale;
    collider.shape_revision_ = collider.revision_;
    if (owner) owner->mass_changed_ = true;
}

void World::make_fixture(BoxCollider& collider, b2Body& body, const engine::Transform& anchor, engine::Vec3 scale) {
    const engine::Transform& transform = collider.transform();
    // Box2D puts a skin of b2_polygonRadius around every polygon and lets two of them touch at
    // their skins, so the polygon is made smaller by the skin: boxes touch where their sizes
    // meet, not 0.04 world units apart. Box2D cannot weigh a box without area.
    auto half = [](float size) {
        return std::max(std::abs(size) * 0.5f * kBox2dUnitsPerWorldUnit - b2_polygonRadius, b2_linearSlop);
    };
    float half_x = half(collider.size_.x * scale.x);
    float half_y = half(collider.size_.z * scale.z);

    // The box's centre and angle in the frame of the body's object.
    float anchor_angle = box2d_angle(anchor.rotation());
    b2Vec2 offset = to_box2d(transform.transform_point(collider.center_)) - to_box2d(anchor.position());
    b2Vec2 center = b2MulT(b2Rot(anchor_angle), offset);
    float angle = box2d_angle(transform.rotation()) - anchor_angle;

    b2PolygonShape box;
    box.SetAsBox(half_x, half_y, center, angle);
    b2FixtureDef def;
    def.shape = &box;
    def.density = 1.0f;  // scaled to the body's mass in settle_mass
    def.isSensor = collider.trigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    collider.fixture_ = body.CreateFixture(&def);
}

void World::drop_fixture(BoxCollider& collider) {
    if (collider.static_body_) {
        world_->DestroyBody(collider.static_body_);
        collider.static_body_ = nullptr;
    } else if (collider.fixture_) {
        collider.fixture_->GetBody()->DestroyFixture(collider.fixture_);
        collider.owner_->mass_changed_ = true;
    }
    collider.fixture_ = nullptr;
    collider.owner_ = nullptr;
}

void World::settle_mass(Rigidbody& rigidbody) {
    if (!rigidbody.mass_changed_) return;
    rigidbody.mass_changed_ = false;
    b2Body& body = *rigidbody.body_;
    if (body.GetType() != b2_dynamicBody) return;  // a kinematic body has no mass; it gets it back with its type
    // Box2D weighs the boxes at unit density; the mass given scales that, keeping the centre
    // of mass and the spread of the boxes.
    body.ResetMassData();
    b2MassData data;
    body.GetMassData(&data);
    float factor = rigidbody.mass_ / data.mass;
    data.mass = rigidbody.mass_;
    data.I *= factor;
    body.SetMassData(&data);
}

void World::pull_body(Rigidbody& rigidbody) {
    b2Body& body = *rigidbody.body_;
    engine::Transform& transform = rigidbody.transform();
    transform.set_position(from_box2d(body.GetPosition(), transform.position().y));
    if (float angle = body.GetAngle(); angle != rigidbody.body_angle_) {
        transform.set_rotation(turned_by_box2d_angle(transform.rotation(), angle - rigidbody.body_angle_));
        rigidbody.body_angle_ = angle;
    }
    if (!rigidbody.kinematic_) rigidbody.velocity_ = from_box2d(body.GetLinearVelocity());
    rigidbody.pose_stamp_ = pose_stamp(transform);
}

// --- contacts -------------------------------------------------------------------------------------

void World::deliver(const std::vector<ContactEvent>& events) {
    // The objects named in the events stay valid through the callbacks: the runtime frees
    // objects and components only at the end of the frame.
    for (const ContactEvent& event : events) {
        if (event.trigger)
            runtime_.send_trigger(*event.to, *event.other, event.phase);
        else
            runtime_.send_contact(*event.to, event.contact, event.phase);
    }
}

}  // namespace physics
