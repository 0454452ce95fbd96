#pragma once
// Small helpers every lobby component uses to reach its scene parts. A lookup that finds
// nothing logs one line "===>> [TAG] missing: ..." (the lobby contract test fails on it).
#include <functional>
#include <string_view>
#include <typeinfo>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "ui/button.h"

namespace lobby_ui {

inline engine::SceneObject* Find_Under(engine::SceneObject* Parent, std::string_view Path, std::string_view Tag) {
    if (!Parent) return nullptr;
    engine::Transform* found = Parent->transform().find(Path);
    if (!found) engine::log::warn("===>> {} missing: {}/{}", Tag, Parent->name(), Path);
    return found ? &found->object() : nullptr;
}

inline engine::SceneObject* Child(engine::SceneObject* Parent, int Index, std::string_view Tag) {
    if (!Parent) return nullptr;
    engine::Transform* found = Parent->transform().child(Index);
    if (!found) engine::log::warn("===>> {} missing: child {} of {}", Tag, Index, Parent->name());
    return found ? &found->object() : nullptr;
}

// The component on a found object; an object without it is logged (a missing object already was).
template <class T>
T* Component_Of(engine::SceneObject* Object, std::string_view Tag) {
    if (!Object) return nullptr;
    T* component = Object->get<T>();
    if (!component)
        engine::log::warn("===>> {} missing: the {} component on {}", Tag, typeid(T).name(), Object->name());
    return component;
}

inline void Show(engine::SceneObject* Object, bool bShow) {
    if (Object && Object->active_self() != bShow) Object->set_active(bShow);
}

inline void Bind_Click(engine::SceneObject* Object, std::function<void()> Handler) {
    if (auto* button = Component_Of<ui::Button>(Object, "[LOBBY]")) button->on_click.add(std::move(Handler));
}

}  // namespace lobby_ui
