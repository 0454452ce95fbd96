#pragma once
// The signature ("hkey") of a ranking query. With m the MD5 of the signing key written as 32
// lower-case hex digits, it is the MD5 of m[21, 28) + query + m[3, 14). MD5 is what the game
// uses; it only tells that the sender knows the key shared with the game.
#include <string>
#include <string_view>

namespace server {

std::string rank_signature(std::string_view query, std::string_view signing_key);

}  // namespace server
