#pragma once
// Scene_Logo: the logo scene's way on. After a short pause it leaves for the lobby; the
// consent and loading scenes of the start-up slot in before the lobby here.
#include "engine/component.h"

namespace engine {
class Camera;
}

class Scene_Logo : public engine::Component {
public:
    static constexpr float LOGO_SECONDS = 2.0f;
    static constexpr const char* SCENE_NEXT = "Scene_Main";

    engine::Camera* Main_Camera = nullptr;
    float m_fTime = 0.0f;

protected:
    void on_frame() override;

private:
    bool m_bLeaving = false;
};
