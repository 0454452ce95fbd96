/*
 * Decides which start-up question the player still has to answer and leads to the lobby when none
 * is left. CHK_Terms_GDPR reads the stored answers and picks the terms panel, the lobby or the
 * consent request; GDPR_Request then either opens the consent panel or stores an answer itself.
 * The wait panel covers the time in between, until Show_Panel replaces it.
 */
#include "services/scene_terms.h"

#include <exception>

#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "services/loading_scene_manager.h"
#include "services/online_settings.h"
#include "services/startup_route.h"
#include "web/web_service.h"

void Scene_Terms::on_start() {
    // Looked up by path only where no object was set beforehand.
    if (!m_Terms) m_Terms = runtime().find("Canvas/Panel_Terms");
    if (!m_GDPR) m_GDPR = runtime().find("Canvas/Panel_GDPR");
    if (!m_Wait) m_Wait = runtime().find("Canvas/Panel_Wait");
    CHK_Terms_GDPR();
}

void Scene_Terms::CHK_Terms_GDPR() {
    // This method runs again after the terms are accepted, so the panel from the first pass has to
    // be hidden and the wait look brought back.
    if (m_Terms) m_Terms->set_active(false);
    if (m_Wait) m_Wait->set_active(true);
    // Tested before the network state and the stored answers, so a reopened consent depends on
    // neither. The flag stays set here; Panel_GDPR clears it when an answer is given.
    if (s_Ask_Consent) {
        engine::log::info("===>> [GDPR] the player reopened the consent from the settings");
        Show_GDPR();
        return;
    }
    const bool online = Network_State(runtime());
    Game_MGR* game = Game_MGR::Instance;
    const int terms = game ? game->Policy_Load_Term() : 0;
    const int gdpr = game ? game->Policy_Load_GDPR() : 0;
    engine::log::info("===>> [TERMS] Terms_Agree : {} [GDPR] GDPR_Agree : {}", terms, gdpr);
    switch (Next_Startup_Step(terms, gdpr, Korean_Device(runtime()), online)) {
        case Startup_Step::Terms:
            engine::log::info("===>> [TERMS] 한국어면 약관 체크 해야한다!!");
            Show_Panel(m_Terms);
            break;
        case Startup_Step::Lobby:
            LoadingSceneManager::LoadScene("Scene_Main");
            break;
        case Startup_Step::Consent_Check:
            engine::log::info("===>> [GDPR] 동의 정보가 없으면 확인해본다!!");
            // The wait panel stays visible while the request runs, for up to its 10 second
            // timeout.
            start_routine("GDPR_Request", GDPR_Request());
            break;
    }
}

void Scene_Terms::Show_GDPR() { Show_Panel(m_GDPR); }

void Scene_Terms::Show_Panel(engine::SceneObject* Panel) {
    if (m_Wait) m_Wait->set_active(false);
    if (Panel) Panel->set_active(true);
}

engine::Routine Scene_Terms::GDPR_Request() {
    const Online_Settings& settings = runtime().service<Online_Settings>();
    const auto request =
        runtime().service<web::WebService>().client().get_text(settings.consent_status_url, REQUEST_TIMEOUT_SECONDS);
    const web::Response& response = co_await web::answer(request);
    if (!response.transport_error.empty()) {
        engine::log::info("===>> WWW [GDPR] ERROR : {}", response.transport_error);
        Show_GDPR();
        co_return;
    }
    // An answer that is not the service's record (an error page, a broken body) leaves the
    // question open like a failed request: the player is asked, never stuck on an empty screen.
    Json_Data_GDPR answer;
    // Collects either kind of unusable answer, a bad HTTP status or a body that fails to parse, so
    // both take the one exit below. The body of a failed status is not parsed at all.
    std::string problem;
    if (!response.ok()) {
        problem = "HTTP " + std::to_string(response.status);
    } else {
        try {
            engine::from_json_text(response.body, answer);
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }
    if (!problem.empty()) {
        engine::log::info("===>> WWW [GDPR] ERROR : the answer cannot be read ({})", problem);
        Show_GDPR();
        co_return;
    }
    engine::log::info("===>> WWW [GDPR] GDPR_Result : {}[{}]", answer.is_request_in_eea_or_unknown, response.body);
    // Reached only with a readable answer; the error exits above leave the previous value in
    // place.
    Game_MGR::CHK_GDPR = answer.is_request_in_eea_or_unknown;
    if (answer.is_request_in_eea_or_unknown) {
        Show_GDPR();
        co_return;
    }
    // The 1 equals advert_consent::ACCEPTED, so a device reported outside the region counts as a
    // yes and gets personalised adverts.
    if (Game_MGR::Instance) Game_MGR::Instance->Policy_Save_GDPR(1);
    LoadingSceneManager::LoadScene("Scene_Main");
}
