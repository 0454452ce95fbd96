#pragma once
// Pressing screen controls by object path, for tests and the automatic player. The helpers
// push pointer events at the centre of the object's screen rectangle into the runtime's
// input, so they go through the same routing as a player's finger: whatever is topmost there
// gets them. The events are routed at the start of the next frame.
#include <optional>
#include <string_view>

#include "engine/math.h"

namespace engine {
class Runtime;
}

namespace ui {

// The centre of the screen rectangle of the active object at this path ("Canvas/Panel/Btn").
std::optional<engine::Vec2> control_screen_center(const engine::Runtime& runtime, std::string_view path);

// Each answers false, pushing nothing, when no active object has this path.
bool press(engine::Runtime& runtime, std::string_view path, int pointer_id = 0);
bool release(engine::Runtime& runtime, std::string_view path, int pointer_id = 0);
// Down and up in the same frame.
bool click(engine::Runtime& runtime, std::string_view path, int pointer_id = 0);

}  // namespace ui
