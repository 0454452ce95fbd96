/*
 * Effective activity is compared before and after a change, so the runtime is told only when an
 * object really switches. A new component is bound to its object before the runtime hears of it.
 */
#include "engine/scene_object.h"

#include "engine/runtime.h"

namespace engine {

SceneObject::SceneObject(Runtime& runtime, std::string name)
    : runtime_(&runtime), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::active_in_hierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->object().active_self_) return false;
    return true;
}

void SceneObject::set_active(bool active) {
    if (active == active_self_) return;
    // Taken before the flag flips: under an inactive parent it is false both times, so nothing is
    // refreshed.
    bool was_active = active_in_hierarchy();
    active_self_ = active;
    hierarchy_activity_changed(was_active);
}

void SceneObject::hierarchy_activity_changed(bool was_active) {
    if (active_in_hierarchy() != was_active) runtime_->refresh_activity(*this);
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    runtime_->component_added(ref);
    return ref;
}

}  // namespace engine
