/*
 * Runs the consent panel: the tick box unlocks the confirm button, which stores the consent before
 * it asks for the lobby through the loading scene.
 */
#include "services/panel_gdpr.h"

#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "services/button_sound.h"
#include "services/loading_scene_manager.h"
#include "services/online_settings.h"
#include "ui/button.h"

void Panel_GDPR::on_start() {
    m_Agree = Game_MGR::Instance ? Game_MGR::Instance->Policy_Load_GDPR() : 0;
    // The panel opens locked and unticked even if a consent is stored.
    if (m_Btn_OK) m_Btn_OK->set_interactable(false);
    if (m_CHK) m_CHK->set_active(false);
    engine::log::info("===>> GDPR : m_Agree : {}", m_Agree);
}

void Panel_GDPR::Btn_Accept() {
    Play_Button_Sound();
    if (!m_CHK) return;
    m_CHK->set_active(!m_CHK->active_self());
    // The mark's active state is the one record of the tick, so it is flipped first and the button
    // then copies it.
    if (m_Btn_OK) m_Btn_OK->set_interactable(m_CHK->active_self());
}

void Panel_GDPR::Btn_Ok() {
    Play_Button_Sound();
    // The button takes presses only while the box is ticked.
    engine::log::info("===>> GDPR : Btn_Ok : {}", m_Btn_OK && m_Btn_OK->interactable());
    m_Agree = 1;
    if (Game_MGR::Instance) Game_MGR::Instance->Policy_Save_GDPR(1);
    LoadingSceneManager::LoadScene("Scene_Main");
}

void Panel_GDPR::Btn_Link() {
    Play_Button_Sound();
    runtime().application().open_address(runtime().service<Online_Settings>().privacy_page_url);
}
