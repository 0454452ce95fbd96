/*
 * Stores only the local pose and works out world values on demand by walking up the parents, so a
 * moved parent needs no update of its children. World setters convert into the parent's space and
 * end in the local setters, which raise the version. The tree is linked both ways, and set_parent
 * keeps both sides in step before it reports a change of activity.
 */
#include "engine/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene_object.h"

namespace engine {

void Transform::set_local_position(Vec3 position) {
    position_ = position;
    ++version_;
}

void Transform::set_local_rotation(Quat rotation) {
    // Kept at unit length, as the conversion to a matrix expects.
    rotation_ = glm::normalize(rotation);
    ++version_;
}

Vec3 Transform::local_euler() const { return euler_from_quat(rotation_); }
void Transform::set_local_euler(Vec3 degrees) { set_local_rotation(quat_from_euler(degrees)); }

void Transform::set_local_scale(Vec3 scale) {
    scale_ = scale;
    ++version_;
}

Mat4 Transform::world_matrix() const {
    // Applied right to left: scale, rotate, move, then the parent. With an unrotated parent at x =
    // 5 and scale 2, a local x of 1 lands at 5 + 2 * 1 = 7.
    Mat4 local = glm::translate(Mat4(1.0f), position_) * glm::mat4_cast(rotation_) * glm::scale(Mat4(1.0f), scale_);
    return parent_ ? parent_->world_matrix() * local : local;
}

Vec3 Transform::position() const { return parent_ ? parent_->transform_point(position_) : position_; }

void Transform::set_position(Vec3 position) {
    set_local_position(parent_ ? parent_->inverse_transform_point(position) : position);
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * rotation_ : rotation_; }

void Transform::set_rotation(Quat rotation) {
    // World is parent * local, so the parent's inverse goes on the left.
    set_local_rotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

Vec3 Transform::euler() const { return euler_from_quat(rotation()); }
void Transform::set_euler(Vec3 degrees) { set_rotation(quat_from_euler(degrees)); }

Vec3 Transform::lossy_scale() const { return parent_ ? parent_->lossy_scale() * scale_ : scale_; }

Vec3 Transform::transform_point(Vec3 local) const { return Vec3(world_matrix() * Vec4(local, 1.0f)); }

// Needs non-zero scales all the way up the tree, as the matrix has no inverse otherwise.
Vec3 Transform::inverse_transform_point(Vec3 world) const {
    return Vec3(glm::inverse(world_matrix()) * Vec4(world, 1.0f));
}

void Transform::look_at(Vec3 target, Vec3 up) { set_rotation(quat_look_rotation(target - position(), up)); }

// Unlinks the parent's side only; the caller must set the child's parent_.
void Transform::detach_child(Transform* child) {
    ++hierarchy_revision_;
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::set_parent(Transform* parent, bool keep_world_pose) {
    // A parent from this transform's own subtree would close a loop, and the walks up the tree
    // would never end.
    if (parent == parent_ || parent == this || (parent && parent->is_child_of(*this))) return;
    // Activity and world pose depend on the old parents, so they are read before the links change.
    bool was_active = owner_->active_in_hierarchy();
    Vec3 world_position = position();
    Quat world_rotation = rotation();
    if (parent_) parent_->detach_child(this);
    parent_ = parent;
    ++hierarchy_revision_;
    if (parent_) parent_->children_.push_back(this);
    if (keep_world_pose) {
        set_position(world_position);
        set_rotation(world_rotation);
    }
    ++version_;
    owner_->hierarchy_activity_changed(was_active);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= child_count()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::sibling_index() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::set_sibling_index(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Removed first, so the index counts the remaining siblings: in A, B, C, moving A to 2 gives
    // B, C, A.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

bool Transform::is_child_of(const Transform& ancestor) const {
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Each part of the path is matched among direct children, and the first match is taken. An empty
// path gives this transform itself.
Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* c : current->children_)
            if (c->owner_->name() == name && !c->owner_->marked_for_destruction()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

}  // namespace engine
