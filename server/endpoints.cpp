/*
 * Answers the ranking, customer-service and configuration requests. Each handler takes the raw
 * target apart and checks the shared key, id or signature before it touches the store, the desk or
 * the published answer. Failures go through refusal_for, which words the status for the path's
 * client and keeps the reason beside the body, for the log.
 */
#include "server/endpoints.h"

#include <optional>
#include <variant>

#include "crypto/base64.h"
#include "engine/record.h"
#include "server/answers.h"
#include "server/game_settings.h"
#include "server/rank_query.h"
#include "server/rank_signature.h"
#include "server/raw_query.h"
#include "server/text_checks.h"

namespace server {
namespace {

constexpr const char* kBase64Text = "text/plain; charset=utf-8";
constexpr const char* kJson = "application/json";

// The query member, or nothing when the query is malformed or lacks it.
std::optional<std::string> member(std::string_view target, std::string_view name) {
    auto members = raw_query_members(target);
    if (!members) return std::nullopt;
    auto it = members->find(name);
    if (it == members->end()) return std::nullopt;
    return it->second;
}

// The Base64 member decoded to plain text, or nothing.
std::optional<std::string> decoded_text(const std::string& base64) {
    std::optional<std::string> text = crypto::base64_decode(base64);
    // Bad Base64 and decoded bytes that aren't plain text both come back as nothing, so callers
    // give one reason for the two.
    if (!text || !is_plain_text(*text)) return std::nullopt;
    return text;
}

}  // namespace

// The path is compared whole, so it must come without its query: "/tallyfuse/rank.php?q=x" would
// get the plain form. In that form the body is just the status, such as "404" and a line break.
Answer refusal_for(std::string_view path, int status, std::string reason) {
    if (path == paths::kRank) return {status, kBase64Text, rank_answer(status), std::move(reason)};
    if (path == paths::kCustomerService) return {status, kBase64Text, service_answer(status), std::move(reason)};
    if (path == paths::kConfig) return {status, kJson, config_refusal(status), std::move(reason)};
    return {status, "text/plain; charset=utf-8", std::to_string(status) + "\n", std::move(reason)};
}

Answer answer_rank(std::string_view target, const ServiceKeys& keys, RankStore& store) {
    auto refuse = [](int status, std::string reason) { return refusal_for(paths::kRank, status, std::move(reason)); };
    auto members = raw_query_members(target);
    if (!members) return refuse(400, "malformed query");
    auto q = members->find("q"), hkey = members->find("hkey");
    if (q == members->end() || hkey == members->end()) return refuse(400, "q or hkey missing");
    // The signature covers q as it was sent, still in Base64, so it is checked before anything is
    // decoded or parsed.
    if (!same_secret(hkey->second, rank_signature(q->second, keys.rank_signing_key)))
        return refuse(403, "wrong signature");
    std::optional<std::string> text = decoded_text(q->second);
    if (!text) return refuse(400, "q is not Base64 of plain text");
    auto parsed = parse_rank_query(*text);
    // The parser gives either a reason or an upload; returning here on a reason keeps the std::get
    // below from throwing.
    if (auto* reason = std::get_if<std::string>(&parsed)) return refuse(400, *reason);
    const RankUpload& upload = std::get<RankUpload>(parsed);
    if (upload.game != keys.rank_game_key) return refuse(400, "another game's upload");
    return {200, kBase64Text, rank_answer(200, store.submit(upload)), {}};
}

Answer answer_customer_service(std::string_view target, const ServiceKeys& keys, ServiceDesk& desk,
                               const std::function<bool()>& may_issue_id) {
    auto refuse = [](int status, std::string reason) {
        return refusal_for(paths::kCustomerService, status, std::move(reason));
    };
    std::optional<std::string> q = member(target, "q");
    if (!q) return refuse(400, "q missing");
    std::optional<std::string> text = decoded_text(*q);
    if (!text) return refuse(400, "q is not Base64 of plain text");
    // The last argument turns exceptions off: malformed text gives a discarded value, which is no
    // object and so meets the same refusal as an array or a number.
    engine::Json request = engine::Json::parse(*text, nullptr, false);
    if (!request.is_object()) return refuse(400, "q is not a JSON object");
    auto gid = request.find("gid"), csid = request.find("csid");
    // The types are checked along with the presence, since get<std::string>() on a number would
    // throw.
    if (gid == request.end() || csid == request.end() || !gid->is_string() || !csid->is_string())
        return refuse(400, "gid or csid missing");
    if (!same_secret(gid->get<std::string>(), keys.cs_game_id)) return refuse(403, "another game's request");

    const std::string id = csid->get<std::string>();
    auto answer = [](std::string body) { return Answer{200, kBase64Text, std::move(body), {}}; };
    // An empty csid asks for a new id. The limit is consulted before the desk, so a refused
    // address takes no id, and an empty may_issue_id is tested first because calling it would
    // throw.
    if (id.empty()) {
        if (may_issue_id && !may_issue_id())
            return refuse(kTooManyRequests, "too many new service ids for one address");
        const std::optional<std::string> issued = desk.issue_id();
        if (!issued) return refuse(503, "the desk holds as many service ids as it may");
        return answer(service_answer(kServiceIdIssued, *issued));
    }
    // From here on the HTTP status stays 200 and the outcome travels as a code in the body. The
    // form of the id is tested first, so a malformed one never reaches the desk.
    if (!is_service_id(id) || !desk.knows(id)) return answer(service_answer(kUnknownServiceId, ""));
    // One request pays at most one compensation; a player with three booked needs three requests.
    std::optional<Compensation> paid = desk.pay_next(id);
    if (!paid) return answer(service_answer(kNothingBooked, id));
    return answer(service_answer(kCompensationPaid, id, &*paid));
}

Answer answer_config(std::string_view target, const ServiceKeys& keys, const std::string& published_answer) {
    std::optional<std::string> cfg = member(target, "cfg");
    if (!cfg) return refusal_for(paths::kConfig, 400, "cfg missing");
    // The expected text is joined and compared whole instead of splitting cfg: id "ab" and key
    // "c_d" expect "ab_c_d", so an underscore in either part does no harm.
    if (!same_secret(*cfg, keys.game_id + "_" + keys.config_key))
        return refusal_for(paths::kConfig, 403, "unknown game id or configuration key");
    return {200, kJson, published_answer, {}};
}

}  // namespace server
