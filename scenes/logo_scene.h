#pragma once
#include "engine/runtime.h"

namespace scenes {

// The first scene: the persistent managers, then the way on to the lobby.
void build_logo_scene(engine::Runtime& runtime);

}  // namespace scenes
