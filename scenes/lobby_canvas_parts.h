#pragma once
// Canvas parts shared by the lobby's panels: a full-screen side panel with its title and back
// button, and a centred popup over a dark backdrop whose first child is the popup's box.
#include "scenes/hud_canvas_parts.h"

namespace scenes::lobby {

engine::SceneObject& side_panel(engine::SceneObject& canvas, const char* name, const char* title);
engine::SceneObject& popup(engine::SceneObject& canvas, const char* name, const char* title,
                           hud::Vec2 size = hud::Vec2(640.0f, 420.0f));
// The title of a side panel or popup shows row `key` of the language table.
engine::SceneObject& local_title(engine::SceneObject& panel, Text_Row key);

}  // namespace scenes::lobby
