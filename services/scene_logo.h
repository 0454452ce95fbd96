#pragma once
// Scene_Logo: the logo scene's own component. When it starts it cancels the reminders of the
// last session; two seconds later it moves on, to the consent scene when the terms or consent
// must be answered, else through the loading scene to the lobby.
#include "engine/component.h"

namespace engine {
class Camera;
}

class Scene_Logo : public engine::Component {
public:
    static constexpr const char* SCENE_TERMS = "Scene_Terms";
    static constexpr const char* SCENE_MAIN = "Scene_Main";
    static constexpr float WAIT_SECONDS = 2.0f;

    engine::Camera* Main_Camera = nullptr;
    float m_fTime = 0.0f;

protected:
    void on_created() override;
    void on_start() override;
    void on_frame() override;

private:
    void Move_On();
};
