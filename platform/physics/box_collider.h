#pragma once
// A box in the road plane: `size` and `center` in the object's local space (x and z used,
// scaled by the object's scale). It belongs to the body of the nearest object at or above it
// that has an enabled rigid body, or forms a static body of its own when there is none.
//
// The component's enabled flag switches it: a disabled collider, or one on an inactive object,
// is not in the world and gets no contacts. A trigger reports overlaps instead of colliding.
#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"

class b2Body;
class b2Fixture;

namespace physics {

class Rigidbody;
class World;

class BoxCollider : public engine::Component {
public:
    explicit BoxCollider(engine::Vec3 size = engine::Vec3(1.0f), engine::Vec3 center = engine::Vec3(0.0f),
                         bool trigger = false);

    engine::Vec3 size() const { return size_; }
    void set_size(engine::Vec3 size);
    engine::Vec3 center() const { return center_; }
    void set_center(engine::Vec3 center);
    bool trigger() const { return trigger_; }
    void set_trigger(bool trigger);

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    friend class World;
    friend class ContactTracker;

    engine::Vec3 size_;
    engine::Vec3 center_;
    bool trigger_;
    std::uint32_t revision_ = 0;  // grows with every change of the settings above

    // Kept by the world while the collider takes part in it.
    bool in_world_ = false;
    std::uint64_t id_ = 0;  // stable order of contact pairs, never reused
    b2Fixture* fixture_ = nullptr;
    Rigidbody* owner_ = nullptr;  // the body carrying the fixture; null for a static one
    // The body it belongs to as last worked out, kept while neither the tree nor the world's
    // bodies change.
    Rigidbody* carrier_ = nullptr;
    std::uint64_t carrier_hierarchy_ = ~std::uint64_t{0};
    std::uint64_t carrier_bodies_ = ~std::uint64_t{0};
    b2Body* static_body_ = nullptr;  // the collider's own body when no rigid body is above it
    std::uint64_t static_pose_stamp_ = 0;
    // What the fixture was made from, to notice when it must be made again.
    std::uint64_t shape_stamp_ = 0;
    engine::Vec3 shape_scale_{0.0f};
    std::uint32_t shape_revision_ = 0;
};

}  // namespace physics
