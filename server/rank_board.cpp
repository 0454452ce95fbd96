#include "server/rank_board.h"

#include <algorithm>
#include <limits>

namespace server {

std::uint32_t RankBoard::country_of(std::string_view geo) {
    if (geo.empty()) return kNoCountry;
    auto [it, added] = country_numbers_.try_emplace(std::string(geo), static_cast<std::uint32_t>(countries_.size()));
    if (added) countries_.emplace_back();
    return it->second;
}

void RankBoard::place(const Player& player) {
    world_.insert({player.score, player.number});
    if (player.country != kNoCountry) countries_[player.country].insert({player.score, player.number});
}

void RankBoard::remove(const Player& player) {
    world_.erase({player.score, player.number});
    if (player.country != kNoCountry) countries_[player.country].erase({player.score, player.number});
}

std::int64_t RankBoard::ahead_of(const Tree& tree, std::int32_t score) const {
    // Entries ordered before (score, largest number) are exactly those with a higher score.
    return static_cast<std::int64_t>(tree.order_of_key({score, std::numeric_limits<std::uint32_t>::max()}));
}

Ranks RankBoard::ranks_of_player(const Player& player) const {
    Ranks ranks;
    ranks.world = ahead_of(world_, player.score) + 1;
    if (player.country != kNoCountry) ranks.country = ahead_of(countries_[player.country], player.score) + 1;
    return ranks;
}

void RankBoard::add_stored(std::string_view uid, std::int32_t score, std::string_view geo, std::int32_t plays,
                           std::int64_t racing_clock) {
    auto [it, added] = players_.try_emplace(std::string(uid));
    if (!added)
        remove(it->second);
    else
        it->second.number = next_number_++;
    it->second.score = score;
    it->second.plays = plays;
    it->second.racing_clock = racing_clock;
    it->second.country = country_of(geo);
    place(it->second);
}

RankBoard::Change RankBoard::judge(const RankUpload& upload, std::int64_t now) const {
    Change change;
    auto it = players_.find(upload.uid);
    const bool known = it != players_.end();
    const std::optional<PlayerHistory> history =
        known ? std::optional(PlayerHistory{it->second.plays, it->second.racing_clock}) : std::nullopt;
    change.doubt = doubt_about(upload, history, now);
    if (change.doubt != Doubt::None) return change;
    change.racing_clock =
        *clock_after(racing_clock(upload, now), known ? std::optional(it->second.racing_clock) : std::nullopt);
    change.new_best = !known || upload.score > it->second.score;
    change.plays_rose = !change.new_best && upload.play_count > it->second.plays;
    return change;
}

std::int32_t RankBoard::apply(const RankUpload& upload, const Change& change) {
    auto it = players_.find(upload.uid);
    if (change.doubt != Doubt::None) return it == players_.end() ? 0 : it->second.plays;
    if (it == players_.end()) {
        it = players_.try_emplace(upload.uid).first;
        it->second = {next_number_++, upload.score, upload.play_count, change.racing_clock, country_of(upload.geo)};
        place(it->second);
        return it->second.plays;
    }
    if (change.new_best) {
        remove(it->second);
        it->second.score = upload.score;
        it->second.country = country_of(upload.geo);
        place(it->second);
    }
    it->second.plays = std::max(it->second.plays, upload.play_count);
    it->second.racing_clock = change.racing_clock;
    return it->second.plays;
}

Ranks RankBoard::ranks_of(const std::string& uid) const {
    auto it = players_.find(uid);
    return it == players_.end() ? Ranks{} : ranks_of_player(it->second);
}

RankBoard::Outcome RankBoard::submit(const RankUpload& upload, std::int64_t now) {
    Outcome outcome;
    outcome.change = judge(upload, now);
    outcome.plays = apply(upload, outcome.change);
    outcome.ranks = ranks_of(upload.uid);
    return outcome;
}

}  // namespace server
