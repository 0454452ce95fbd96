#pragma once
// Panel_GDPR: advertising consent. Accept and decline are two buttons of equal weight; either
// answer is stored (advert_consent) and the game goes on to the lobby, asked no more at
// start-up. The link opens the advertising privacy policy in the browser; where nothing can
// open it, "Text_Notice" says so.
#include "engine/component.h"

namespace engine {
class SceneObject;
}

class Panel_GDPR : public engine::Component {
public:
    int m_Agree = 0;
    engine::SceneObject* m_Notice = nullptr;  // "Text_Notice", hidden until a link cannot open

    void Btn_Accept();
    void Btn_Decline();
    void Btn_Link();

protected:
    void on_start() override;

private:
    void Answer(int Agree);
};
