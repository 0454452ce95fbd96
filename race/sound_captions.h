#pragma once
// Sound_Captions: the race's subtitles. While the player's "Subtitles" option is on, each sound
// that tells the player something and shows no picture of its own (a crash, the rail, the
// truck's horn, a sector gate, the booster, the super rush) writes a short caption in the one
// label "IMG_Caption/Text_Caption" below this object (on a dark strip) for a few seconds; a
// newer caption replaces the one showing. Sounds the HUD already writes out (the low-fuel
// warning, the truck warning sign, the countdown digits, an item's pick-up alarm, the
// perfect-combo panel, an overtake's score) get none.
//
// It listens where every effect is started, the game manager's Play_Sound, so no caller
// changes for it.
#include <optional>

#include "core/sound_listener.h"
#include "core/text_row.h"
#include "engine/component.h"

namespace engine {
class SceneObject;
}
namespace ui {
class Text;
}

class Sound_Captions : public engine::Component, public Sound_Listener {
public:
    static constexpr float SHOW_SECONDS = 2.5f;  // real seconds, so a pause does not keep it

    // The caption's language row of a clip of the game manager's table; none for a clip
    // that needs none.
    static std::optional<Text_Row> Caption_Row(int Clip);

    void Sound_Started(int Clip) override;

protected:
    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;
    void on_frame() override;

private:
    void Hide();

    engine::SceneObject* m_Caption = nullptr;  // "IMG_Caption", shown while a caption lasts
    ui::Text* m_Text = nullptr;
    float m_fTime_Left = 0.0f;
};
