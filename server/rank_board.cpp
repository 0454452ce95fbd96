#include "server/rank_board.h"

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

Ranks RankBoard::ranks_of(const Player& player) const {
    Ranks ranks;
    ranks.world = ahead_of(world_, player.score) + 1;
    if (player.country != kNoCountry) ranks.country = ahead_of(countries_[player.country], player.score) + 1;
    return ranks;
}

void RankBoard::add_stored(std::string_view uid, std::int32_t score, std::string_view geo, std::int32_t plays) {
    auto [it, added] = players_.try_emplace(std::string(uid));
    if (!added) remove(it->second);
    else it->second.number = next_number_++;
    it->second.score = score;
    it->second.plays = plays;
    it->second.country = country_of(geo);
    place(it->second);
}

RankBoard::Outcome RankBoard::submit(const RankUpload& upload) {
    Outcome outcome;
    auto it = players_.find(upload.uid);
    const bool known = it != players_.end();
    outcome.doubt = doubt_about(upload, known ? std::optional(it->second.plays) : std::nullopt);
    if (outcome.doubt != Doubt::None) {
        if (known) outcome.ranks = ranks_of(it->second);
        return outcome;
    }
    if (!known) {
        it = players_.try_emplace(upload.uid).first;
        it->second = {next_number_++, upload.score, upload.play_count, country_of(upload.geo)};
        place(it->second);
        outcome.new_best = true;
    } else if (upload.score > it->second.score) {
        remove(it->second);
        it->second.score = upload.score;
        it->second.country = country_of(upload.geo);
        place(it->second);
        outcome.new_best = true;
    }
    if (upload.play_count > it->second.plays) {
        it->second.plays = upload.play_count;
        outcome.plays_rose = !outcome.new_best;
    }
    outcome.plays = it->second.plays;
    outcome.ranks = ranks_of(it->second);
    return outcome;
}

}  // namespace server
