/*
 * Judges an uploaded run with a chain of cheap tests, then replays the survivors and compares. The
 * replay's own score and track go on the board when both agree; otherwise the run is held there
 * with both scores. Counting, holding and ranking all use the run's own date, so a run of
 * yesterday's road stays on yesterday's board.
 */
#include "server/daily_verifier.h"

#include <openssl/crypto.h>

#include <ctime>

#include "crypto/hmac.h"
#include "engine/log.h"
#include "race/run.h"
#include "race/run_check.h"
#include "race/run_store.h"
#include "replay/run_replay.h"

namespace server {

namespace {

constexpr std::size_t kMaxUidBytes = 64;

DailyVerdict refused(int status, std::string reason) {
    DailyVerdict verdict;
    verdict.status = status;
    verdict.reason = std::move(reason);
    return verdict;
}

// The sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both sides; its
// time does not depend on where the bytes differ.
bool same_text(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

std::string daily_run_signature(std::string_view uid, std::string_view run_bytes, std::string_view signing_key) {
    std::string message(uid);
    message += '\n';
    message.append(run_bytes);
    return crypto::hmac_sha256_hex(signing_key, message);
}

int utc_date_today() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // tm_year counts from 1900 and tm_mon from 0, so 9 March 2025 arrives as 125, 2, 9.
    return Run_Date(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
}

DailyVerifier::DailyVerifier(DailyBoard& board, std::string signing_key, std::function<int()> today)
    : board_(board), signing_key_(std::move(signing_key)), today_(std::move(today)) {}

DailyVerdict DailyVerifier::verify(std::string_view uid, std::string_view run_bytes, std::string_view signature) {
    if (uid.empty() || uid.size() > kMaxUidBytes) return refused(400, "no usable player id");
    if (!same_text(signature, daily_run_signature(uid, run_bytes, signing_key_)))
        return refused(403, "wrong signature");
    std::string reason;
    const std::optional<Run> run = Decode_Run(run_bytes, reason);
    if (!run) return refused(400, "unreadable run: " + reason);
    if (std::string problem = Run_Start_Problem(*run); !problem.empty())
        return refused(400, "unplayable run: " + problem);
    const int today = today_();
    const int date = run->Start.Daily_Date;
    // A difference of 0 is today, 1 is yesterday, and a negative one is a date still to come.
    if (date == 0 || Run_Date_Days_Between(date, today) < 0 || Run_Date_Days_Between(date, today) > 1)
        return refused(400, "not a run of today's daily road");
    // Counted only after the tests above, so an unreadable or wrongly dated upload costs the
    // player nothing, while a run that ends up held has used one up.
    if (!board_.count_run(date, uid)) return refused(429, "the player's runs of the day are used up");

    Replay_Result replay;
    {
        // The block releases the lock before the board is called, so other replays don't wait for
        // the board.
        std::lock_guard lock(replay_mutex_);
        const engine::log::Muted_On_This_Thread quiet;  // the game's own lines stay out of the service's log
        replay = Replay_Run(*run);
    }
    DailyVerdict verdict;
    verdict.claimed = run->End.Score;
    verdict.replayed = replay.Finished ? replay.End.Score : 0;
    // This comparison must come before replay.Track is moved from below.
    if (!replay.Matches(*run)) {
        board_.hold(date, uid, verdict.claimed, verdict.replayed);
        verdict.kind = DailyVerdict::Kind::Held;
        verdict.reason = replay.Finished ? "the replay ended otherwise than the run claims" : replay.Error;
        return verdict;
    }
    Run replayed = *run;
    replayed.Track = std::move(replay.Track);  // the ghost drives what the service replayed
    DailyRun kept{std::string(uid), run->Start.Player_Name, replay.End.Score, Encode_Run(replayed)};
    verdict.rank = board_.submit(date, kept);
    verdict.kind = DailyVerdict::Kind::Ranked;
    return verdict;
}

}  // namespace server
