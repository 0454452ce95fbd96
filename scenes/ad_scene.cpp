/*
 * Builds the advert scene from a camera and the object that carries Scene_AD.
 */
#include "scenes/ad_scene.h"

#include "engine/render_data.h"
#include "services/scene_ad.h"

namespace scenes {

void build_ad_scene(engine::Runtime& runtime) {
    runtime.create_object("Main Camera").add<engine::Camera>();
    runtime.create_object("Scene_AD").add<Scene_AD>();
}

}  // namespace scenes
