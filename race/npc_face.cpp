/*
 * Aims its object at a camera each frame, keeping the camera it found and searching again only
 * when that one is no longer active and enabled.
 */
#include "race/npc_face.h"

#include "engine/render_data.h"
#include "engine/runtime.h"

namespace {

// The camera tagged "MainCamera", else any active camera.
engine::Camera* Main_Camera(const engine::Runtime& runtime) {
    if (engine::SceneObject* tagged = runtime.find_with_tag("MainCamera"))
        if (auto* camera = tagged->get<engine::Camera>()) return camera;
    return runtime.find_component<engine::Camera>();
}

}  // namespace

void NPC_Face::on_frame() {
    if (!m_Camera || !m_Camera->active_and_enabled()) m_Camera = Main_Camera(runtime());
    // Without a camera the object keeps its last rotation.
    if (!m_Camera) return;
    transform().look_at(m_Camera->transform().position());
}
