#pragma once
// Panel_Terms: the two agreement boxes (terms of service, privacy policy). Each box toggles
// its check mark; once both are ticked the terms count as accepted, are stored, and the
// consent scene decides again.
#include "engine/component.h"

namespace engine {
class SceneObject;
}
class Scene_Terms;

class Panel_Terms : public engine::Component {
public:
    Scene_Terms* m_ST = nullptr;
    engine::SceneObject* m_IMG_CHK_Service = nullptr;
    engine::SceneObject* m_IMG_CHK_Private = nullptr;
    bool m_bCHK_Service = false;
    bool m_bCHK_Private = false;
    int m_Agree = 0;

    void Btn_Agree_Service();
    void Btn_Agree_Private();

protected:
    void on_start() override;

private:
    void CHK_Agree();
};
