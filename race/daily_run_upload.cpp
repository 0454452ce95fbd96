/*
 * Sends a finished daily run to the rank service once. on_frame polls the tape for a finished
 * recording and hands a copy to the Upload routine, which encodes, signs and posts it, then logs
 * the answer. Failures are only logged, and the run is not sent again.
 */
#include "race/daily_run_upload.h"

#include "crypto/hmac.h"
#include "engine/log.h"
#include "engine/record.h"
#include "engine/runtime.h"
#include "race/run_tape.h"
#include "services/online_settings.h"
#include "services/rank_mgr.h"
#include "web/web_service.h"

namespace {

constexpr double REQUEST_TIMEOUT_SECONDS = 20.0;

}  // namespace

void Daily_Run_Upload::on_frame() {
    const Run_Tape* tape = runtime().find_service<Run_Tape>();
    const Run* run = tape ? tape->Finished_Recording() : nullptr;
    if (!run || run->Start.Daily_Date == 0 || m_Sent == run->End) return;
    // Marked before the upload starts, so later frames skip this run even while the request is
    // pending or after it fails.
    m_Sent = run->End;
    // The routine owns this copy while it waits, independent of the tape; the track is dropped
    // before encoding.
    Run sent = *run;
    sent.Track.clear();
    start_routine("Upload", Upload(std::move(sent)));
}

engine::Routine Daily_Run_Upload::Upload(Run run) {
    const Online_Settings& settings = runtime().service<Online_Settings>();
    const std::string uid = runtime().settings().get_string(Rank_MGR::UUID_SETTING, Rank_MGR::UUID_NONE);
    if (!runtime().application().internet_reachable || settings.rank_signing_key.empty() ||
        uid == Rank_MGR::UUID_NONE) {
        engine::log::info("===>> [DAILY] the run stays home (offline, or no player id or signing key)");
        co_return;
    }
    const std::string bytes = Encode_Run(run);
    // The signature covers the player id, a newline and the exact bytes posted, so encode once and
    // use the same bytes for both.
    const std::string signature = crypto::hmac_sha256_hex(settings.rank_signing_key, uid + "\n" + bytes);
    const std::shared_ptr<web::Request> request = runtime().service<web::WebService>().client().post_text(
        settings.daily_run_url + "?uid=" + uid + "&sig=" + signature, bytes, "application/octet-stream",
        REQUEST_TIMEOUT_SECONDS);
    const web::Response response = co_await web::answer(request);
    if (!response.ok()) {
        engine::log::info(
            "===>> [DAILY] the service did not take the run: {}",
            response.transport_error.empty() ? "HTTP " + std::to_string(response.status) : response.transport_error);
        co_return;
    }
    const engine::Json answer = engine::Json::parse(response.body, nullptr, false);
    // A body that is not a JSON object only skips the log line below.
    if (!answer.is_object()) co_return;
    engine::log::info("===>> [DAILY] the service {} the run: score {}, rank {}", answer.value("result", "?"),
                      answer.value("score", 0), answer.value("rank", 0));
}
