#include "lobby/panel_setting.h"

#include "lobby/panel_language.h"
#include "lobby/script_main.h"

bool Panel_Setting::Get_Visible() const {
    return Lobby_Panel::Get_Visible() || (m_PP_Language && m_PP_Language->Get_Visible());
}

void Panel_Setting::PP_Language_On() {
    if (m_PP_Language) m_PP_Language->Open();
}

void Panel_Setting::Setting_Back() {
    if (m_PP_Language && m_PP_Language->Get_Visible()) {
        m_PP_Language->Btn_PP_Language_Ok();
        return;
    }
    Set_Visible(false);
    if (m_SM) m_SM->PP_Open(PP_TYPE::TITLE);
}
