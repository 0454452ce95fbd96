#include "scenes/scenes.h"

#include "engine/component.h"
#include "engine/render_data.h"
#include "engine/runtime.h"

#include "scenes/ad_scene.h"
#include "scenes/logo_scene.h"
#include "scenes/race_templates.h"
#include "scenes/stage_beach.h"

namespace scenes {

namespace {

// Until the lobby is built, "Scene_Main" stands in for it by starting the next race at once, so
// leaving a race always lands where the player can drive, never on an empty screen. The lobby's
// own registration replaces this one.
class Lobby_Stand_In : public engine::Component {
protected:
    void on_start() override { runtime().load_scene(kStageBeach); }
};

}  // namespace

void register_all(engine::Runtime& runtime) {
    runtime.register_scene("Scene_Main", [](engine::Runtime& rt) {
        engine::SceneObject& camera = rt.create_object("Main Camera");
        camera.add<engine::Camera>();
        camera.add<Lobby_Stand_In>();
    });
    register_race_templates(runtime);
    runtime.register_scene(kFirstScene, build_logo_scene);
    runtime.register_scene(kStageBeach, build_stage_beach);
    runtime.register_scene(kSceneAD, build_ad_scene);
    register_ad_overlay(runtime);
}

}  // namespace scenes
