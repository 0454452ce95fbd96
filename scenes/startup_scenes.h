#pragma once
// The start-up scenes after the logo: the consent scene ("Scene_Terms") with its terms and
// advertising-consent panels, and the loading scene ("Scene_Loading") with its progress bar.
#include "engine/runtime.h"

namespace scenes {

void build_terms_scene(engine::Runtime& runtime);
void build_loading_scene(engine::Runtime& runtime);
void register_startup_scenes(engine::Runtime& runtime);

}  // namespace scenes
