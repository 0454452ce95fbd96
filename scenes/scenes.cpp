#include "scenes/scenes.h"

#include "scenes/logo_scene.h"


namespace scenes {

void register_all(engine::Runtime& runtime) {
    runtime.register_scene(kFirstScene, build_logo_scene);
}

}  // namespace scenes
