#pragma once
// Panel_GDPR: advertising consent. The confirm button can be used exactly while the consent box
// is ticked; confirming stores the consent and goes on to the lobby. The link opens the
// advertising privacy policy in the browser.
#include "engine/component.h"

namespace engine {
class SceneObject;
}
namespace ui {
class Button;
}

class Panel_GDPR : public engine::Component {
public:
    engine::SceneObject* m_CHK = nullptr;  // the consent box's check mark
    ui::Button* m_Btn_OK = nullptr;
    int m_Agree = 0;

    void Btn_Accept();
    void Btn_Ok();
    void Btn_Link();

protected:
    void on_start() override;
};
