/*
 * Presses the consent controls one at a time, working out the next from what the panels show
 * rather than from remembered progress.
 */
#include "app/autoplay_terms.h"

#include <string>

#include "engine/runtime.h"

namespace app {

namespace {

constexpr int kFramesBetweenPresses = 20;

bool Shown(engine::Runtime& runtime, const std::string& path) {
    const engine::SceneObject* object = runtime.find(path);
    return object && object->active_in_hierarchy();
}

// The next control to press, "" for none.
std::string Next_Press(engine::Runtime& runtime) {
    const std::string terms = "Canvas/Panel_Terms/";
    if (Shown(runtime, "Canvas/Panel_Terms")) {
        // A box with its check mark showing is skipped, since another press could untick it.
        for (const char* box : {"Row_Service/Btn_Service", "Row_Private/Btn_Private"})
            if (!Shown(runtime, terms + box + "/IMG_CHK")) return terms + box;
        return {};
    }
    const std::string gdpr = "Canvas/Panel_GDPR/";
    if (Shown(runtime, "Canvas/Panel_GDPR")) return gdpr + "Btn_Accept";
    return {};
}

}  // namespace

void Terms_Driver::scene_started(Autoplay_Frame&) { m_Wait = kFramesBetweenPresses; }

void Terms_Driver::drive(Autoplay_Frame& frame) {
    // From 20, nineteen calls return here and the twentieth looks for a control. If it finds none
    // the wait is not restarted, so every following frame looks again.
    if (--m_Wait > 0) return;
    const std::string press = Next_Press(frame.runtime);
    if (press.empty()) return;
    frame.hands.tap(0, press);
    m_Wait = kFramesBetweenPresses;
}

}  // namespace app
