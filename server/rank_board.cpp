/*
 * Ranks players by keeping each one in a hash map and mirroring the score as an entry in the world
 * tree and, when a country is known, in that country's tree. The entries are built from the
 * player's score, number and country, so a change to score or country goes remove, assign, place.
 * judge only reads, apply writes what judge found, and answer reads the ranks afterwards; submit
 * runs the three in that order.
 */
#include "server/rank_board.h"

#include <algorithm>
#include <limits>

namespace server {

// A new country's number is the index its tree is about to get: with only slot 0 present the size
// is 1, so the first country is 1 and emplace_back makes slot 1.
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

// Needs the values the player was placed with. erase looks for that exact pair, so with a score
// already changed the old entry would stay and be counted for ever.
void RankBoard::remove(const Player& player) {
    world_.erase({player.score, player.number});
    if (player.country != kNoCountry) countries_[player.country].erase({player.score, player.number});
}

std::int64_t RankBoard::ahead_of(const Tree& tree, std::int32_t score) const {
    // Entries ordered before (score, largest number) are exactly those with a higher score.
    return static_cast<std::int64_t>(tree.order_of_key({score, std::numeric_limits<std::uint32_t>::max()}));
}

Ranks RankBoard::ranks_at(std::int32_t score, std::uint32_t country) const {
    Ranks ranks;
    // Equal scores share a rank, and the next rank skips: 90, 80, 80, 70 are ranked 1, 2, 2, 4.
    ranks.world = ahead_of(world_, score) + 1;
    if (country != kNoCountry) ranks.country = ahead_of(countries_[country], score) + 1;
    return ranks;
}

void RankBoard::add_stored(std::string_view uid, std::int32_t score, std::string_view geo, std::int32_t plays,
                           std::int64_t racing_clock) {
    // A uid given twice keeps its number and takes the later values, once its old entries are out
    // of the trees.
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
    // The rest of the change keeps its defaults, so changes() is false for a doubted upload.
    if (change.doubt != Doubt::None) return change;
    change.racing_clock =
        *clock_after(racing_clock(upload, now), known ? std::optional(it->second.racing_clock) : std::nullopt);
    // A player becomes known with a race: the start-up upload of score 0 is answered, not kept,
    // so uploads without a race cannot fill the board.
    change.new_best = known ? upload.score > it->second.score : upload.score > 0;
    // At most one of the two flags is set: with 40 plays stored, an upload of 42 sets this one
    // only if its score is no new best.
    change.plays_rose = known && !change.new_best && upload.play_count > it->second.plays;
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
    // The country follows the upload only with a new best, so the stored country is the one the
    // best score was sent from.
    if (change.new_best) {
        remove(it->second);
        it->second.score = upload.score;
        it->second.country = country_of(upload.geo);
        place(it->second);
    }
    // The stored count never falls: with 40 stored, an upload of 38 leaves 40.
    it->second.plays = std::max(it->second.plays, upload.play_count);
    it->second.racing_clock = change.racing_clock;
    return it->second.plays;
}

Ranks RankBoard::ranks_of(const std::string& uid) const {
    auto it = players_.find(uid);
    return it == players_.end() ? Ranks{} : ranks_at(it->second.score, it->second.country);
}

Ranks RankBoard::answer(const RankUpload& upload, const Change& change) const {
    auto it = players_.find(upload.uid);
    // Ranks the stored best, not the score just sent: a player with 90 who sends 70 is answered
    // with the ranks of 90.
    if (it != players_.end()) return ranks_at(it->second.score, it->second.country);
    if (change.doubt != Doubt::None) return {};
    // A geo no ranked player has: first in that country.
    auto country = upload.geo.empty() ? country_numbers_.end() : country_numbers_.find(upload.geo);
    Ranks ranks = ranks_at(upload.score, country == country_numbers_.end() ? kNoCountry : country->second);
    if (!upload.geo.empty() && country == country_numbers_.end()) ranks.country = 1;
    return ranks;
}

RankBoard::Outcome RankBoard::submit(const RankUpload& upload, std::int64_t now) {
    Outcome outcome;
    outcome.change = judge(upload, now);
    outcome.plays = apply(upload, outcome.change);
    // Comes after apply, so a new best is already in the trees when its ranks are read.
    outcome.ranks = answer(upload, outcome.change);
    return outcome;
}

}  // namespace server
