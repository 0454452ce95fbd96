#include "lobby/panel_setting.h"

#include "lobby/script_main.h"

void Panel_Setting::Setting_Back() {
    Set_Visible(false);
    if (m_SM) m_SM->PP_Open(PP_TYPE::TITLE);
}
