#pragma once
// What every daylight stage shares: its sun and its main camera over a sky-blue background.
#include "engine/render_data.h"
#include "engine/scene_object.h"

namespace engine {
class Runtime;
}

namespace scenes {

// The sun, shining down, forward and to the left.
void add_stage_sun(engine::Runtime& runtime);
// "Main Camera" (tagged so) at `start`, with the sky behind everything and a 400 m far plane;
// the stage adds the component that flies it.
engine::SceneObject& add_stage_camera(engine::Runtime& runtime, engine::Vec3 start);

}  // namespace scenes
