#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the object tree.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }

    Vec3 local_position() const { return position_; }
    void set_local_position(Vec3 position);
    Quat local_rotation() const { return rotation_; }
    void set_local_rotation(Quat rotation);
    Vec3 local_euler() const;
    void set_local_euler(Vec3 degrees);
    Vec3 local_scale() const { return scale_; }
    void set_local_scale(Vec3 scale);

    Vec3 position() const;
    void set_position(Vec3 position);
    Quat rotation() const;
    void set_rotation(Quat rotation);
    Vec3 euler() const;
    void set_euler(Vec3 degrees);
    Vec3 lossy_scale() const;
    Mat4 world_matrix() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    void translate(Vec3 world_delta) { set_position(position() + world_delta); }
    void look_at(Vec3 target, Vec3 up = Vec3(0, 1, 0));

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, as moving an object under another should not move it.
    void set_parent(Transform* parent, bool keep_world_pose = true);
    Transform& root();
    int child_count() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int sibling_index() const;
    void set_sibling_index(int index);
    bool is_child_of(const Transform& ancestor) const;

    // A descendant by name or by path "A/B/C" below this one; inactive objects count.
    Transform* find(std::string_view path) const;

    // Grows on every change of this transform's own values; the physics layer uses it to tell
    // a move by hand from its own write-back.
    std::uint32_t version() const { return version_; }
    // Grows whenever any transform anywhere gains or loses a parent, so that what is worked out
    // from the tree above an object (the body a collider belongs to) can be kept until then.
    static std::uint64_t hierarchy_revision() { return hierarchy_revision_; }

private:
    friend class SceneObject;
    friend class Runtime;
    void detach_child(Transform* child);

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 position_{0.0f};
    Quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale_{1.0f};
    std::uint32_t version_ = 0;
    static inline std::uint64_t hierarchy_revision_ = 0;
};

}  // namespace engine
