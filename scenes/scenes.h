#pragma once
// The game's scenes and templates: registering them makes every scene name loadable and every
// template path instantiable.
#include "engine/runtime.h"

namespace scenes {

// The scene the game opens with; it holds the managers that live for the whole run.
inline constexpr const char* kFirstScene = "Scene_Logo";

void register_all(engine::Runtime& runtime);

}  // namespace scenes
