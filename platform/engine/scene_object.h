/*
 * Owns its components, sits in the tree through its transform and looks components up by type. A
 * component made by add goes through attach, which binds it to the object and reports it to the
 * runtime; the lookups then find it by dynamic_cast on the object itself, down through the
 * children or up through the parents. A change of the active flag or of the parent ends in
 * hierarchy_activity_changed.
 */
#pragma once
// Scene objects: a name, a tag, an active flag, a transform in the object tree and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/transform.h"

namespace engine {

class SceneObject {
public:
    SceneObject(Runtime& runtime, std::string name);
    // Not copyable: the transform and the attached components hold this object's address.
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    Runtime& runtime() const { return *runtime_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const;
    void set_active(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    template <class T, class... Args>
    T& add(Args&&... args);
    template <class T>
    T* get() const;
    template <class T>
    std::vector<T*> get_all() const;
    // This object and its descendants, depth first; inactive ones only when asked.
    template <class T>
    T* get_in_children(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> get_all_in_children(bool include_inactive = false) const;
    template <class T>
    T* get_in_parent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    bool marked_for_destruction() const { return marked_for_destruction_; }
    int scene_id() const { return scene_id_; }

private:
    friend class Runtime;
    friend class Transform;

    Component& attach(std::unique_ptr<Component> component);
    // Delivers enable/disable callbacks below this object after its activity may have changed.
    void hierarchy_activity_changed(bool was_active);

    Runtime* runtime_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // The object's own flag only; it counts as active in the hierarchy when every ancestor's flag
    // is set too.
    bool active_self_ = true;
    bool marked_for_destruction_ = false;
    int scene_id_ = 0;
    Transform transform_;
    // Declared last, so destroyed first: the name and the transform still exist while the
    // components' destructors run.
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& SceneObject::add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    // Moving the unique_ptr hands over ownership but leaves the component where it is, so ref
    // stays valid.
    attach(std::move(component));
    return ref;
}

// Gives the first match in the order of adding. T may be a base class, and components already
// marked destroyed are passed over though they are still in the list.
template <class T>
T* SceneObject::get() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::get_all() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) found.push_back(t);
    return found;
}

template <class T>
T* SceneObject::get_in_children(bool include_inactive) const {
    // Tested again at each level of the recursion, so an inactive child cuts off its whole branch.
    if (!include_inactive && !active_in_hierarchy()) return nullptr;
    if (T* t = get<T>()) return t;
    for (const Transform* child : transform_.children())
        if (T* t = child->object().get_in_children<T>(include_inactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::get_all_in_children(bool include_inactive) const {
    std::vector<T*> found;
    if (!include_inactive && !active_in_hierarchy()) return found;
    for (T* t : get_all<T>()) found.push_back(t);
    for (const Transform* child : transform_.children())
        for (T* t : child->object().get_all_in_children<T>(include_inactive)) found.push_back(t);
    return found;
}

// The search starts at this object, not at its parent, and takes inactive objects into account as
// well.
template <class T>
T* SceneObject::get_in_parent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* found = t->object().get<T>()) return found;
    return nullptr;
}

// Relies on object_, which attach sets after construction, so a component's constructor is too
// early to call it.
template <class T>
T* Component::get() const {
    return object_->get<T>();
}

}  // namespace engine
