#pragma once
// Scene_Terms: the consent scene. It shows the terms panel to a Korean-language device until
// both terms are accepted, then asks the consent service whether this device is in a region
// where advertising needs consent: there it shows the consent panel, elsewhere the answer is
// stored and the game goes on to the lobby. Opened from the settings' privacy entry
// (s_Ask_Consent), it shows the consent panel at once, online or not.
#include <string>

#include "engine/component.h"
#include "engine/record.h"
#include "engine/routine.h"

namespace engine {
class SceneObject;
}

// The consent service's answer.
struct Json_Data_GDPR {
    bool is_request_in_eea_or_unknown = true;
};
DASH_RECORD(Json_Data_GDPR, is_request_in_eea_or_unknown)

class Scene_Terms : public engine::Component {
public:
    static constexpr double REQUEST_TIMEOUT_SECONDS = 10.0;
    // Set by the settings' privacy entry: the player asked to answer the consent again. The
    // stored answer stays until a new one is given.
    static inline bool s_Ask_Consent = false;

    engine::SceneObject* m_Terms = nullptr;  // the terms panel
    engine::SceneObject* m_GDPR = nullptr;   // the advertising-consent panel
    engine::SceneObject* m_Wait = nullptr;   // the loading look while nothing is asked yet

    // Decides what the scene shows next; run at the start and once the terms are accepted.
    void CHK_Terms_GDPR();

protected:
    void on_start() override;

private:
    engine::Routine GDPR_Request();
    void Show_GDPR();
    void Show_Panel(engine::SceneObject* Panel);
};
