/*
 * Shows a caption for a set time when the game reports a sound that has one. on_created finds the
 * caption objects, on_enabled registers the listener, Sound_Started sets the text and the timer,
 * and on_frame counts down and hides. m_fTime_Left above zero means a caption is showing.
 */
#include "race/sound_captions.h"

#include "core/game_mgr.h"
#include "core/play_options.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "race/car_ctr_sounds.h"
#include "race/hud_sound.h"
#include "race/hud_text.h"
#include "ui/text.h"

namespace {

constexpr int SE_TRUCKPASS = 10;  // the truck's horn as it drives past (the road's truck warning ends)

}  // namespace

std::optional<Text_Row> Sound_Captions::Caption_Row(int Clip) {
    // The crash sounds are a run of consecutive numbers, tested as a range with the end excluded;
    // the others are single numbers.
    if (Clip >= car_sound::SE_CARCRASH_FIRST && Clip < car_sound::SE_CARCRASH_FIRST + car_sound::SE_CARCRASH_TOTAL)
        return text_row::Caption_Crash;
    switch (Clip) {
        case car_sound::METAL_HIT_CRASH:
            return text_row::Caption_Rail;
        case SE_TRUCKPASS:
            return text_row::Caption_Truck_Horn;
        case static_cast<int>(HUD_SOUND::SE_Pass):
            return text_row::Caption_Gate;
        case car_sound::SE_BOOSTER:
            return text_row::Caption_Nitro;
        case car_sound::SE_SUPER_RUSH:
            return text_row::Caption_Super_Rush;
        default:
            return std::nullopt;
    }
}

void Sound_Captions::on_created() {
    if (engine::Transform* caption = transform().find("IMG_Caption")) m_Caption = &caption->object();
    if (engine::Transform* text = transform().find("IMG_Caption/Text_Caption")) m_Text = text->object().get<ui::Text>();
    if (!m_Text) engine::log::warn("===>> [HUD] missing: {}/IMG_Caption/Text_Caption", object().name());
    Hide();
}

// Listens only while the option is on: with it off not a caption shows.
void Sound_Captions::on_enabled() {
    // The option is read only here, so a change takes effect the next time this is enabled.
    if (!Game_MGR::Instance || !Load_Play_Options(runtime().settings()).Subtitles) return;
    Game_MGR::Instance->Set_Sound_Listener(this);
}

void Sound_Captions::on_disabled() {
    if (Game_MGR::Instance) Game_MGR::Instance->Clear_Sound_Listener(this);
    Hide();
}

void Sound_Captions::Sound_Started(int Clip) {
    const std::optional<Text_Row> row = Caption_Row(Clip);
    // The text lies under IMG_Caption, so a found text means m_Caption was found too and needs no
    // test below.
    if (!row || !m_Text) return;
    m_Text->text = Language_Text(*row);
    m_Caption->set_active(true);
    // A new captioned sound replaces the text and restarts the time; captions are not queued.
    m_fTime_Left = SHOW_SECONDS;
}

void Sound_Captions::on_frame() {
    if (m_fTime_Left <= 0.0f) return;
    m_fTime_Left -= runtime().time().real_delta;
    if (m_fTime_Left <= 0.0f) Hide();
}

void Sound_Captions::Hide() {
    m_fTime_Left = 0.0f;
    if (m_Caption) m_Caption->set_active(false);
}
