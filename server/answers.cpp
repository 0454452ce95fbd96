/*
 * Builds the server's replies as JSON text. Rank and service answers are base64-encoded before
 * they are returned, while a config refusal stays plain JSON, so a caller must not treat them
 * alike.
 */
#include "server/answers.h"

#include <algorithm>
#include <limits>

#include "crypto/base64.h"
#include "engine/record.h"

namespace server {
namespace {

// The game reads ranks as 32-bit numbers.
int as_game_int(std::int64_t value) {
    // Limits large ranks before narrowing: 3000000000 becomes 2147483647 instead of turning
    // negative.
    return static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max()));
}

}  // namespace

std::string rank_answer(int result, const Ranks& ranks) {
    engine::Json answer = engine::Json::object();
    answer["result"] = result;
    answer["wrank"] = as_game_int(ranks.world);
    answer["lrank"] = as_game_int(ranks.country);
    return crypto::base64_encode(answer.dump());
}

std::string service_answer(int result, std::string_view csid, const Compensation* paid) {
    engine::Json answer = engine::Json::object();
    answer["result"] = result;
    answer["csid"] = csid;
    // A null payment gives noad 0 and jewel 0, so the fields are present in either case.
    answer["noad"] = paid && paid->noad ? 1 : 0;
    answer["jewel"] = paid ? paid->jewel : 0;
    answer["end"] = engine::Json::array();
    return crypto::base64_encode(answer.dump());
}

std::string config_refusal(int result) {
    engine::Json answer = engine::Json::object();
    answer["result"] = result;
    return answer.dump();
}

}  // namespace server
