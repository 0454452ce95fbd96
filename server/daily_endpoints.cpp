/*
 * Answers uploads of daily runs and requests for a day's best runs, and builds the service that
 * owns what those answers need. An upload passes the size and query checks here, then the
 * verifier, whose verdict decides the status and body. A request for the best runs reads the board
 * directly. open_daily_service picks the board's storage and ties board, verifier and endpoints
 * into one object.
 */
#include "server/daily_endpoints.h"

#include <charconv>

#include "crypto/base64.h"
#include "engine/record.h"
#include "server/raw_query.h"
#include "server/redis_daily_board.h"
#include "server/service_commands.h"
#include "server/sqlite_daily_board.h"

namespace server {

namespace {

constexpr const char* kJson = "application/json";

Answer json_answer(int status, const engine::Json& body, std::string refusal = {}) {
    return {status, kJson, body.dump(), std::move(refusal)};
}

// The client's body says only "refused"; the reason travels beside it in the Answer and does not
// reach the JSON.
Answer refuse(int status, std::string reason) {
    return json_answer(status, engine::Json{{"result", "refused"}}, std::move(reason));
}

// Text left over after the digits or an overflow gives nothing. Negative numbers do parse, so both
// callers check the range.
std::optional<int> whole_number(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

Answer answer_daily_run(std::string_view target, std::string_view body, DailyVerifier& verifier) {
    // The size is tested first, so an oversized body costs neither query parsing nor a replay.
    if (body.size() > kMaxRunBytes) return refuse(400, "run too long");
    auto members = raw_query_members(target);
    if (!members) return refuse(400, "malformed query");
    auto uid = members->find("uid"), sig = members->find("sig");
    if (uid == members->end() || sig == members->end()) return refuse(400, "uid or sig missing");
    const DailyVerdict verdict = verifier.verify(uid->second, body, sig->second);
    switch (verdict.kind) {
        case DailyVerdict::Kind::Ranked:
            return json_answer(200, {{"result", "ranked"}, {"score", verdict.replayed}, {"rank", verdict.rank}});
        case DailyVerdict::Kind::Held:
            // A held run is answered with 200 and both scores, yet it also carries a reason text,
            // unlike a ranked one.
            return json_answer(200, {{"result", "held"}, {"score", verdict.replayed}, {"claimed", verdict.claimed}},
                               "held: " + verdict.reason);
        case DailyVerdict::Kind::Refused:
            // Leaves the switch for the shared refusal below, which uses the status the verifier
            // chose.
            break;
    }
    return refuse(verdict.status, verdict.reason);
}

Answer answer_daily_top(std::string_view target, DailyBoard& board) {
    auto members = raw_query_members(target);
    if (!members) return refuse(400, "malformed query");
    auto date_member = members->find("date");
    if (date_member == members->end()) return refuse(400, "date missing");
    const std::optional<int> date = whole_number(date_member->second);
    // The bounds make sure of eight digits: 240101 is refused before the board is asked.
    if (!date || *date < 20000101 || *date > 99991231) return refuse(400, "date is not yyyymmdd");
    int count = kTopMax;
    if (auto count_member = members->find("count"); count_member != members->end()) {
        const std::optional<int> asked = whole_number(count_member->second);
        if (!asked || *asked < 1) return refuse(400, "count is not a positive number");
        // A count above the limit is lowered, not refused: 500 gives 10 and 3 stays 3, while 0 has
        // already been turned away. Without the member the limit itself is used.
        count = std::min(*asked, kTopMax);
    }
    engine::Json runs = engine::Json::array();
    // The run file is raw bytes, which a JSON string cannot carry as they are, hence Base64. The
    // player's uid is left out of the public list.
    for (const DailyRun& run : board.top(*date, count))
        runs.push_back({{"name", run.name}, {"score", run.score}, {"run", crypto::base64_encode(run.run)}});
    return json_answer(200, {{"date", *date}, {"runs", std::move(runs)}});
}

}  // namespace server

namespace server {

namespace {

// The board, the verifier and the endpoints over them, owned together.
class OwnedDailyService final : public DailyService {
public:
    OwnedDailyService(std::unique_ptr<DailyBoard> board, const ServiceKeys& keys)
        : board_(std::move(board)), verifier_(*board_, keys.rank_signing_key, utc_date_today), endpoints_(verifier_) {}
    Answer answer_run(std::string_view target, std::string_view body) override {
        return endpoints_.answer_run(target, body);
    }
    Answer answer_top(std::string_view target) override { return endpoints_.answer_top(target); }

private:
    // The order of these members matters: each is built from the one before it, and they are
    // destroyed in reverse, so the board outlives the verifier and the verifier outlives the
    // endpoints that refer to it.
    std::unique_ptr<DailyBoard> board_;
    DailyVerifier verifier_;
    DailyEndpoints endpoints_;
};

}  // namespace

// store_url must be empty or an address parse_redis_url accepts, since its result is dereferenced
// unchecked. The returned object owns the board.
std::unique_ptr<DailyService> open_daily_service(const std::filesystem::path& data_dir, std::string_view store_url,
                                                 const ServiceKeys& keys) {
    // The command line has checked the address's form.
    std::unique_ptr<DailyBoard> board;
    if (store_url.empty())
        board = std::make_unique<SqliteDailyBoard>(data_dir / kDailyDatabase);
    else
        board = std::make_unique<RedisDailyBoard>(*parse_redis_url(store_url));
    return std::make_unique<OwnedDailyService>(std::move(board), keys);
}

}  // namespace server
