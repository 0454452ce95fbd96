#pragma once
// Query members read from the request target as sent. The game appends Base64 text to its
// addresses without escaping, so a '+' in it is a plus, not a space as form decoding would
// make it; %XX escapes are still undone for clients that do escape.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// Each member name with its value; nothing when the query is malformed (a bad %XX escape or a
// member named twice).
std::optional<std::map<std::string, std::string, std::less<>>> raw_query_members(std::string_view target);

}  // namespace server
