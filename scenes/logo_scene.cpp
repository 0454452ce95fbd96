#include "scenes/logo_scene.h"
#include "engine/render_data.h"

namespace scenes {

void build_logo_scene(engine::Runtime& runtime) {
    runtime.create_object("Main Camera").add<engine::Camera>();
}

}  // namespace scenes
