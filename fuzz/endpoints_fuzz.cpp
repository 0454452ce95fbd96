// The service's endpoints with any request target. The first byte picks the endpoint and
// whether the rest is sent as it is or wrapped the way the game sends it (Base64 in q, with a
// valid signature), so the fuzzer gets past the signature to the parsers behind it. Every
// answer is a refusal with a reason or a 200, and no reason names a key the request did not hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "crypto/base64.h"
#include "server/endpoints.h"
#include "server/rank_signature.h"

namespace {

// Stores in memory: the endpoints' logic, not SQLite, is under test here.
class MemoryRankStore final : public server::RankStore {
public:
    server::Ranks submit(const server::RankUpload& upload) override {
        auto [it, fresh] = best_.try_emplace(upload.uid, upload);
        if (!fresh && upload.score > it->second.score) it->second = upload;
        return {static_cast<std::int64_t>(best_.size()), upload.geo.empty() ? 0 : 1};
    }
    std::optional<server::RankUpload> best(std::string_view uid) override {
        auto it = best_.find(std::string(uid));
        if (it == best_.end()) return std::nullopt;
        return it->second;
    }
    std::int64_t player_count() override { return static_cast<std::int64_t>(best_.size()); }
    std::int64_t held_count() override { return 0; }  // the harness holds nothing out of the ranks

private:
    std::map<std::string, server::RankUpload> best_;
};

class MemoryServiceDesk final : public server::ServiceDesk {
public:
    std::optional<std::string> issue_id() override { return "ABCD-EFGH-JKLM"; }
    bool knows(std::string_view csid) override { return csid == "ABCD-EFGH-JKLM"; }
    std::optional<server::Compensation> pay_next(std::string_view csid) override {
        if (paid_ || !knows(csid)) return std::nullopt;
        paid_ = true;
        return server::Compensation{1, std::string(csid), 50, false, "fuzz"};
    }
    std::optional<std::int64_t> book(const server::Compensation&) override { return std::nullopt; }

private:
    bool paid_ = false;
};

const server::ServiceKeys kKeys{"0123456789a", "abcdef01234", "lt_dashorbit", "k3y-for-fuzzing", "fedcba98765"};

bool names_a_key(const std::string& text) {
    for (const std::string* key : {&kKeys.game_id, &kKeys.config_key, &kKeys.rank_signing_key, &kKeys.cs_game_id})
        if (text.find(*key) != std::string::npos) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    MemoryRankStore store;
    MemoryServiceDesk desk;
    server::Answer answer;
    switch (data[0] % 5) {
        case 0:
            answer = server::answer_rank(rest, kKeys, store);
            break;
        case 1: {
            const std::string q = crypto::base64_encode(rest);
            answer = server::answer_rank(
                "/tallyfuse/rank.php?q=" + q + "&hkey=" + server::rank_signature(q, kKeys.rank_signing_key), kKeys,
                store);
            break;
        }
        case 2:
            answer = server::answer_customer_service(rest, kKeys, desk);
            break;
        case 3:
            answer = server::answer_customer_service("/playfuse/cs.php?q=" + crypto::base64_encode(rest), kKeys, desk);
            break;
        default:
            answer = server::answer_config(rest, kKeys, "{\"result\":1}");
            break;
    }
    if (answer.status != 200 && answer.refusal.empty()) std::abort();
    if (names_a_key(answer.refusal) && !names_a_key(rest)) std::abort();
    return 0;
}
