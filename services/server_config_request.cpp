/*
 * Fetches the configuration over the web in a coroutine and hands it to the game. The installer
 * places the routine in a runtime service, from which it can be started. The routine builds the
 * address from the settings, suspends until the answer arrives, parses it, stores it in the game
 * and then wakes the ranking client. Each failure on the way is logged and ends the routine early.
 */
#include "services/server_config_request.h"

#include <exception>
#include <memory>
#include <string>

#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "services/online_settings.h"
#include "services/rank_mgr.h"
#include "web/web_service.h"

namespace {

constexpr double REQUEST_TIMEOUT_SECONDS = 10.0;

}  // namespace

void Install_Server_Config_Request(engine::Runtime& runtime) {
    runtime.service<Server_Config_Request_Starter>().Sever_WaitForRequest = Sever_WaitForRequest;
}

engine::Routine Sever_WaitForRequest(Game_MGR& game) {
    const Online_Settings& settings = game.runtime().service<Online_Settings>();
    if (settings.game_id.empty() || settings.config_key.empty()) {
        engine::log::info("===>> [CS] no game id and configuration key are set up: ranking and banners stay off");
        co_return;
    }
    // The address carries the configuration key, so only the prefix is logged.
    engine::log::info("===>> [CS] configuration request to {}", settings.config_request_prefix);
    // With game id "12" and key "ab", the prefix is followed by "12_ab".
    const std::shared_ptr<web::Request> request = game.runtime().service<web::WebService>().client().get_text(
        settings.config_request_prefix + settings.game_id + "_" + settings.config_key, REQUEST_TIMEOUT_SECONDS);
    const web::Response response = co_await web::answer(request);
    if (!response.transport_error.empty()) {
        engine::log::info("===>> WWW [CS] ERROR : {}", response.transport_error);
        co_return;
    }

    // Parsing fills a local, so an exception halfway through leaves no partly read configuration
    // in the game.
    Json_Data_Server answer;
    answer.rankServerUrl = settings.rank_request_prefix;  // kept when the answer names none
    try {
        engine::from_json_text(response.body, answer);
    } catch (const std::exception& e) {
        engine::log::error("===>> WWW [CS] the answer (HTTP {}) is not a configuration: {}", response.status, e.what());
        co_return;
    }
    game.m_Config.m_JDS = std::move(answer);
    engine::log::info("===>> WWW [CS] configuration received (HTTP {})", response.status);
    // Reached only with the configuration stored; without a ranking instance the call is skipped.
    if (Rank_MGR::Instance) Rank_MGR::Instance->Rank_Init();
}
