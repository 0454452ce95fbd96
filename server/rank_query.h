#pragma once
// The ranking query: the game joins its members as name=value with '&', in a fixed order and
// without escaping, then Base64-encodes the text. This reads the decoded text back.
#include <string>
#include <string_view>
#include <variant>

#include "server/rank_store.h"

namespace server {

// Longest value of one member; the game's longest (a car's name) is far below.
constexpr std::size_t kMaxRankValueBytes = 128;

// The upload, or a one-line reason why the text is not a usable ranking query: a member
// missing or named twice, a piece without '=', a number that does not parse, a value that is
// too long or is not plain UTF-8 text, an empty player id. Members the game does not send are
// ignored.
std::variant<RankUpload, std::string> parse_rank_query(std::string_view text);

}  // namespace server
