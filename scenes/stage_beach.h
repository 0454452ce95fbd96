#pragma once
// The single-player race stage "Stage_Beach": the HUD canvas, the sun, the race camera (which
// makes the player's car), the road with its builder and traffic pool, the road behind the
// start with the start gantry, and the truck warning markers. The race templates must be
// registered first (scenes::register_race_templates).
#include "engine/runtime.h"

namespace scenes {

inline constexpr const char* kStageBeach = "Stage_Beach";

void build_stage_beach(engine::Runtime& runtime);

}  // namespace scenes
