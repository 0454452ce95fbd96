#pragma once
// Panel_Language: the popup in which the player picks one of the sixteen languages. Under its
// child "Panel" every child is a language button named after its code ("Btn_KO" for
// "Language_KO") whose second child is the selection mark; the current language's mark shows.
// Picking a language rewrites every visible label at once; OK goes back to the settings panel.
#include <array>
#include <string>
#include <string_view>

#include "lobby/lobby_panel.h"

class Panel_Language : public Lobby_Panel {
public:
    // The sixteen languages in the popup's order: the code and the language's own name.
    struct Language_Button {
        const char* code;
        const char* name;
    };
    static constexpr std::array<Language_Button, 16> LANGUAGES{{
        {"Language_KO", "한국어"},
        {"Language_JA", "日本語"},
        {"Language_FR", "Français"},
        {"Language_RU", "Русский"},
        {"Language_PT", "Português"},
        {"Language_DE", "Deutsch"},
        {"Language_ES", "Español"},
        {"Language_TH", "ไทย"},
        {"Language_IT", "Italiano"},
        {"Language_ID", "Bahasa Indonesia"},
        {"Language_VI", "Tiếng Việt"},
        {"Language_ZH_CHS", "简体中文"},
        {"Language_ZH_CHT", "繁體中文"},
        {"Language_EN", "English"},
        {"Language_AR", "العربية"},
        {"Language_FA", "فارسی"},
    }};
    // The button of a language code: "Btn_" and the code without its "Language_" prefix.
    static std::string Button_Name(std::string_view Language);

    // The settings panel to go back to (shown again by OK).
    Lobby_Panel* m_Panel_Setting = nullptr;

    // Hides the settings panel and shows this popup.
    void Open();
    void Btn_PP_Language_Select(const std::string& Language);
    void Btn_PP_Language_Ok();

protected:
    void on_enabled() override;

private:
    // Hides every mark and shows the current language's.
    void Show_Mark();
};
