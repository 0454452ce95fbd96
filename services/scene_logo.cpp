#include "services/scene_logo.h"

#include "engine/runtime.h"

void Scene_Logo::on_frame() {
    if (m_bLeaving) return;
    m_fTime += runtime().time().frame_delta;
    if (m_fTime < LOGO_SECONDS) return;
    m_bLeaving = true;
    runtime().load_scene(SCENE_NEXT);
}
