#pragma once
// The start-up scenes after the logo: the consent scene ("Scene_Terms") with its terms and
// advertising-consent panels, and the loading scene ("Scene_Loading") with its progress bar.
#include "engine/runtime.h"

namespace scenes {

// The look every start-up screen shares: the main camera and a canvas with the game's emblem
// and name on the dark backdrop. Returns the canvas.
engine::SceneObject& build_brand_screen(engine::Runtime& runtime);

void build_terms_scene(engine::Runtime& runtime);
void build_loading_scene(engine::Runtime& runtime);
void register_startup_scenes(engine::Runtime& runtime);

}  // namespace scenes
