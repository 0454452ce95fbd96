/*
 * Records the player's advertising-consent answer and leaves for the lobby. Both answer buttons
 * end in Answer, which stores the value through Game_MGR before the scene changes; the link button
 * opens the policy page and leaves the question open.
 */
#include "services/panel_gdpr.h"

#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "services/advert_consent.h"
#include "services/button_sound.h"
#include "services/loading_scene_manager.h"
#include "services/online_settings.h"
#include "services/scene_terms.h"

void Panel_GDPR::on_start() {
    if (engine::Transform* notice = object().transform().find("Text_Notice")) m_Notice = &notice->object();
    m_Agree = Game_MGR::Instance ? Game_MGR::Instance->Policy_Load_GDPR() : advert_consent::UNANSWERED;
    engine::log::info("===>> GDPR : m_Agree : {}", m_Agree);
}

void Panel_GDPR::Btn_Accept() { Answer(advert_consent::ACCEPTED); }

void Panel_GDPR::Btn_Decline() { Answer(advert_consent::DECLINED); }

void Panel_GDPR::Answer(int Agree) {
    Play_Button_Sound();
    engine::log::info("===>> GDPR : answer : {}", Agree == advert_consent::ACCEPTED ? "accepted" : "declined");
    m_Agree = Agree;
    if (Game_MGR::Instance) Game_MGR::Instance->Policy_Save_GDPR(Agree);
    // The flag is static and outlives the scene: left set, the next CHK_Terms_GDPR would show the
    // consent panel again whatever answer is stored.
    Scene_Terms::s_Ask_Consent = false;
    LoadingSceneManager::LoadScene("Scene_Main");
}

void Panel_GDPR::Btn_Link() {
    Play_Button_Sound();
    const bool opened = runtime().application().open_address(runtime().service<Online_Settings>().privacy_page_url);
    // Set on each attempt, so a link that opens hides the notice of an earlier failure.
    if (m_Notice) m_Notice->set_active(!opened);
}
