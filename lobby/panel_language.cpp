/*
 * Switches the game's language and moves the selection mark to match. Language_MGR holds the
 * choice; Show_Mark reads it back and compares button names, so the mark follows what the manager
 * reports rather than what was tapped. Open and Btn_PP_Language_Ok swap this popup with the
 * settings panel.
 */
#include "lobby/panel_language.h"

#include "engine/transform.h"
#include "lobby/lobby_sound.h"
#include "localisation/language_mgr.h"

// For example, "Language_ZH_CHS" becomes "Btn_ZH_CHS"; a code without the prefix is kept whole, so
// "KO" gives "Btn_KO".
std::string Panel_Language::Button_Name(std::string_view Language) {
    constexpr std::string_view prefix = "Language_";
    if (Language.substr(0, prefix.size()) == prefix) Language.remove_prefix(prefix.size());
    return "Btn_" + std::string(Language);
}

void Panel_Language::Open() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    if (m_Panel_Setting) m_Panel_Setting->object().set_active(false);
    Set_Visible(true);
}

void Panel_Language::on_enabled() { Show_Mark(); }

void Panel_Language::Show_Mark() {
    engine::Transform* panel = object().transform().find("Panel");
    if (!panel) return;
    const std::string current = Language_MGR::Instance ? Button_Name(Language_MGR::Instance->Get_Language()) : "";
    for (engine::Transform* button : panel->children()) {
        // Child 1 is the mark, so a button with fewer than two children has none to switch.
        if (button->child_count() < 2) continue;
        button->child(1)->object().set_active(button->object().name() == current);
    }
}

void Panel_Language::Btn_PP_Language_Select(const std::string& Language) {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    if (Language_MGR::Instance) Language_MGR::Instance->Set_Languge(Language);
    Show_Mark();
}

void Panel_Language::Btn_PP_Language_Ok() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    if (m_Panel_Setting) m_Panel_Setting->Set_Visible(true);
    Set_Visible(false);
}
