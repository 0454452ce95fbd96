#pragma once
// NPC_Face: turns its object towards the main camera every frame, for decorations on the
// traffic cars that always face the viewer.
#include "engine/component.h"

namespace engine {
class Camera;
}

class NPC_Face : public engine::Component {
protected:
    void on_frame() override;

private:
    engine::Camera* m_Camera = nullptr;
};
