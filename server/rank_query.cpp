/*
 * Turns the text of a ranking query into a RankUpload, or into the reason it was refused. The text
 * is first split into name and value views, then a table of expected members drives the checks and
 * says which field each value fills. The first failure ends the parse, so no partly filled upload
 * gets out.
 */
#include "server/rank_query.h"

#include <array>
#include <map>
#include <optional>

#include "server/text_checks.h"

namespace server {
namespace {

using TextField = std::string RankUpload::*;
using CountField = std::int32_t RankUpload::*;

// The kind of member pointer decides how a value is read: text is copied, a count has to parse as
// a number.
struct Member {
    std::string_view name;
    std::variant<TextField, CountField> field;
};

// In the order the game sends them.
const std::array<Member, 14> kMembers{{
    {"gid", &RankUpload::game},
    {"uid", &RankUpload::uid},
    {"score", &RankUpload::score},
    {"playCnt", &RankUpload::play_count},
    {"player", &RankUpload::car},
    {"s1", &RankUpload::upgrade_rate},
    {"log", &RankUpload::log},
    {"i1", &RankUpload::sectors},
    {"i2", &RankUpload::distance},
    {"os", &RankUpload::os},
    {"ver", &RankUpload::version},
    {"s2", &RankUpload::pickups},
    {"playerItems", &RankUpload::items},
    {"geo", &RankUpload::geo},
}};

using Values = std::map<std::string_view, std::string_view>;

// Cuts at each '&' and at the first '=' of a piece, so "a=1&b=x=y" gives a as "1" and b as "x=y".
// Empty text or a trailing '&' leaves a piece without '=' and is refused. Nothing is decoded, and
// the views stay valid only as long as the text behind them.
std::variant<Values, std::string> split_members(std::string_view text) {
    Values values;
    while (true) {
        std::size_t amp = text.find('&');
        std::string_view piece = text.substr(0, amp);
        std::size_t equals = piece.find('=');
        if (equals == std::string_view::npos) return "a query piece without '=': the text is not name=value pairs";
        std::string_view name = piece.substr(0, equals);
        // emplace leaves an existing entry alone and returns false, so a repeated name is an error
        // and neither value silently wins.
        if (!values.emplace(name, piece.substr(equals + 1)).second) return "member '" + std::string(name) + "' twice";
        if (amp == std::string_view::npos) return values;
        text = text.substr(amp + 1);
    }
}

}  // namespace

std::variant<RankUpload, std::string> parse_rank_query(std::string_view text) {
    auto split = split_members(text);
    if (auto* reason = std::get_if<std::string>(&split)) return *reason;
    const Values& values = std::get<Values>(split);

    RankUpload upload;
    // Goes by the table, not by the query: members may arrive in any order, and names the table
    // lacks are ignored.
    for (const Member& member : kMembers) {
        const std::string name(member.name);
        auto it = values.find(member.name);
        if (it == values.end()) return "member '" + name + "' missing";
        std::string_view value = it->second;
        if (value.size() > kMaxRankValueBytes) return "member '" + name + "' too long";
        if (!is_plain_text(value)) return "member '" + name + "' is not plain text";
        if (auto* text_field = std::get_if<TextField>(&member.field)) {
            upload.*(*text_field) = value;
        } else {
            std::optional<std::int32_t> count = parse_count(value);
            if (!count) return "member '" + name + "' is not a whole number";
            upload.*std::get<CountField>(member.field) = *count;
        }
    }
    // RankBoard files players under their uid, so uploads without one would all share a single
    // entry.
    if (upload.uid.empty()) return "member 'uid' empty";
    return upload;
}

}  // namespace server
