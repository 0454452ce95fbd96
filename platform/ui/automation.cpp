/*
 * Presses screen controls by path: the path is resolved to the centre of the object's rectangle,
 * and one pointer event per phase is pushed there.
 */
#include "ui/automation.h"

#include <initializer_list>

#include "engine/runtime.h"
#include "ui/layout.h"

namespace ui {

using Phase = engine::PointerEvent::Phase;

namespace {

// The centre is looked up once for all phases, so a click goes down and comes up at the same
// point.
bool push_at(engine::Runtime& runtime, std::string_view path, int pointer_id, std::initializer_list<Phase> phases) {
    std::optional<engine::Vec2> centre = control_screen_center(runtime, path);
    if (!centre) return false;
    for (Phase phase : phases) runtime.input().push_pointer({pointer_id, phase, *centre});
    return true;
}

}  // namespace

std::optional<engine::Vec2> control_screen_center(const engine::Runtime& runtime, std::string_view path) {
    const engine::SceneObject* object = runtime.find(path);
    if (!object) return std::nullopt;
    return layout_of(*object).screen_rect().center();
}

bool press(engine::Runtime& runtime, std::string_view path, int pointer_id) {
    return push_at(runtime, path, pointer_id, {Phase::Down});
}

// Looks the centre up anew, so the up follows a control that moved since press. It needs the same
// pointer_id as that press.
bool release(engine::Runtime& runtime, std::string_view path, int pointer_id) {
    return push_at(runtime, path, pointer_id, {Phase::Up});
}

bool click(engine::Runtime& runtime, std::string_view path, int pointer_id) {
    return push_at(runtime, path, pointer_id, {Phase::Down, Phase::Up});
}

}  // namespace ui
