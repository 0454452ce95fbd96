#pragma once
// The bodies the game reads. Every answer to a ranking or customer-service request, refusals
// included, is Base64 of a JSON object whose "result" says what happened, so a client that
// reads the body without looking at the HTTP status still sees a result that changes nothing.
#include <string>
#include <string_view>

#include "server/rank_store.h"
#include "server/service_desk.h"

namespace server {

// Results of the customer-service answer that the game acts on.
constexpr int kServiceIdIssued = 100;
constexpr int kCompensationPaid = 200;
// Anything else is "nothing to do" for the game; these say why.
constexpr int kNothingBooked = 300;
constexpr int kUnknownServiceId = 404;

// Base64 of {"result":..,"wrank":..,"lrank":..}.
std::string rank_answer(int result, const Ranks& ranks = {});

// Base64 of {"result":..,"csid":..,"noad":..,"jewel":..,"end":[]}. The game reads "jewel"
// and "noad" again by taking the digits from the member's name up to the first ']' of the
// text, so the numbers come in that order and the empty list right after them ends the scan:
// "jewel" reads exactly, and "noad" (which also takes the jewel digits) is positive exactly
// when it or the jewels are, which is all the game asks of it, since jewels win.
std::string service_answer(int result, std::string_view csid = "", const Compensation* paid = nullptr);

// {"result":..}: read by the game as a configuration it has no use for (ranking off, no
// banners), the same as having no answer.
std::string config_refusal(int result);

}  // namespace server
