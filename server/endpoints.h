#pragma once
// What the service answers to each request, apart from the HTTP plumbing: each takes the
// request target as sent (path and query, unescaped by nobody) and gives the answer.
#include <functional>
#include <string>
#include <string_view>

#include "server/rank_store.h"
#include "server/service_desk.h"
#include "server/service_keys.h"

namespace server {

struct Answer {
    int status = 200;
    std::string content_type;
    std::string body;
    std::string refusal;  // why a request was refused, for the log (never holds a key)
};

// Longest request target any endpoint accepts; the game's longest (a ranking upload) is
// about a fifth of it.
constexpr std::size_t kMaxTargetBytes = 2048;

// "/tallyfuse/rank.php?q=Q&hkey=H": 403 for a wrong signature, 400 for anything unusable,
// else the player's ranks.
Answer answer_rank(std::string_view target, const ServiceKeys& keys, RankStore& store);

// The status of a request refused because its client address sent too many.
constexpr int kTooManyRequests = 429;

// "/playfuse/cs.php?q=Q": a new service id, the next booked compensation, or nothing.
// may_issue_id is asked before a new id is issued (a limit per client address); a 429
// refusal when it says no. Left empty, ids are always issued.
Answer answer_customer_service(std::string_view target, const ServiceKeys& keys, ServiceDesk& desk,
                               const std::function<bool()>& may_issue_id = {});

// "/playfuse/?cfg=GAMEID_KEY": the published configuration answer.
Answer answer_config(std::string_view target, const ServiceKeys& keys, const std::string& published_answer);

// The refusal an endpoint gives with this status, in the form its client reads.
Answer refusal_for(std::string_view path, int status, std::string reason);

}  // namespace server
