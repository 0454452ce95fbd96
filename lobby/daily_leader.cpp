/*
 * Asks the online service for the day's leading run and keeps it in the run store under the data
 * folder. The coroutine waits for the web answer, then Leader_Of unwraps JSON, Base64 and the run
 * format in turn. A failed request, an unusable answer or another day's run is logged and nothing
 * is stored.
 */
#include "lobby/daily_leader.h"

#include <optional>
#include <string>

#include "crypto/base64.h"
#include "engine/log.h"
#include "engine/record.h"
#include "engine/runtime.h"
#include "race/run.h"
#include "race/run_store.h"
#include "race/run_tape.h"
#include "services/online_settings.h"
#include "web/web_service.h"

namespace {

constexpr double REQUEST_TIMEOUT_SECONDS = 10.0;

// The first run of a top.php answer, or nothing with the reason.
std::optional<Run> Leader_Of(const std::string& body, std::string& reason) {
    // With exceptions off, broken JSON gives a discarded value, which is no object and so ends in
    // the first refusal below.
    const engine::Json answer = engine::Json::parse(body, nullptr, false);
    const auto runs = answer.is_object() ? answer.find("runs") : answer.end();
    if (runs == answer.end() || !runs->is_array()) {
        reason = "the answer is not a list of runs";
        return std::nullopt;
    }
    if (runs->empty()) {
        reason = "no runs yet";
        return std::nullopt;
    }
    const engine::Json& first = runs->front();
    const auto file = first.is_object() ? first.find("run") : first.end();
    // A missing or non-string member and undecodable text both end as nullopt, sharing one reason.
    const std::optional<std::string> bytes =
        file != first.end() && file->is_string() ? crypto::base64_decode(file->get<std::string>()) : std::nullopt;
    if (!bytes) {
        reason = "the leader's run is not Base64";
        return std::nullopt;
    }
    return Decode_Run(*bytes, reason);
}

}  // namespace

engine::Routine Fetch_Daily_Leader(engine::Runtime& runtime) {
    // Offline, or with no folder to keep the run in, it ends without a request or a log line.
    if (!runtime.application().internet_reachable || runtime.data_folder().root().empty()) co_return;
    // Taken once before the wait, so an answer arriving after the day changes is still checked
    // against the day asked for.
    const int today = Run_Tape::Today(runtime);
    const std::string url =
        runtime.service<Online_Settings>().daily_top_url + "?date=" + std::to_string(today) + "&count=1";
    const std::shared_ptr<web::Request> request =
        runtime.service<web::WebService>().client().get_text(url, REQUEST_TIMEOUT_SECONDS);
    const web::Response response = co_await web::answer(request);
    if (!response.ok()) {
        engine::log::info(
            "===>> [GHOST] no leader from the service: {}",
            response.transport_error.empty() ? "HTTP " + std::to_string(response.status) : response.transport_error);
        co_return;
    }
    std::string reason;
    const std::optional<Run> leader = Leader_Of(response.body, reason);
    // The null test comes first, as the date can only be read from a decoded run.
    if (!leader || leader->Start.Daily_Date != today) {
        engine::log::info("===>> [GHOST] no leader from the service: {}", leader ? "another day's run" : reason);
        co_return;
    }
    Run_Store(runtime.data_folder().root()).Keep_Leader(*leader);
    engine::log::info("===>> [GHOST] the day's leader scored {}", leader->End.Score);
}
