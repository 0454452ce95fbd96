#include "scenes/scenes.h"

#include "engine/render_data.h"

#include "scenes/ad_scene.h"
#include "scenes/logo_scene.h"
#include "scenes/race_templates.h"
#include "scenes/stage_beach.h"
#include "scenes/startup_scenes.h"

namespace scenes {

void register_all(engine::Runtime& runtime) {
    // Leaving a race loads the lobby; until the lobby is built, an empty stand-in takes its name
    // (the lobby's own registration replaces it).
    runtime.register_scene("Scene_Main",
                           [](engine::Runtime& rt) { rt.create_object("Main Camera").add<engine::Camera>(); });
    register_race_templates(runtime);
    runtime.register_scene(kFirstScene, build_logo_scene);
    register_startup_scenes(runtime);
    runtime.register_scene(kStageBeach, build_stage_beach);
    runtime.register_scene(kSceneAD, build_ad_scene);
    register_ad_overlay(runtime);
}

}  // namespace scenes
