/*
 * Registers the race and lobby templates, then ties scene names to the functions that build them.
 * The beach stage looks its templates up by path while it is built, so they have to be registered
 * by then.
 */
#include "scenes/scenes.h"

#include "scenes/ad_scene.h"
#include "scenes/lobby_scene.h"
#include "scenes/logo_scene.h"
#include "scenes/race_templates.h"
#include "scenes/stage_beach.h"
#include "scenes/startup_scenes.h"

namespace scenes {

void register_all(engine::Runtime& runtime) {
    register_race_templates(runtime);
    register_lobby_templates(runtime);
    runtime.register_scene(kSceneMain, build_lobby_scene);
    runtime.register_scene(kFirstScene, build_logo_scene);
    register_startup_scenes(runtime);
    runtime.register_scene(kStageBeach, build_stage_beach);
    runtime.register_scene(kSceneAD, build_ad_scene);
    register_ad_overlay(runtime);
}

}  // namespace scenes
