#pragma once
// Whether a ranking upload can have come from a race. The signing key ships inside every copy
// of the game, so a signature proves only that an upload was made by something that has the
// key; a score that no race of the reported distance, sectors and pick-ups can give, or a play
// count that goes backwards for the player, marks an upload that was made up. Such uploads are
// kept for the staff to look at but left out of the ranks.
//
// The bound follows the race's own scoring: the distance with the largest car-collection
// bonus, each pick-up with the largest skin bonus, every sector gate with three stars, the
// super-rush item, and every traffic car that can have been on the road overtaken perfectly in
// one unbroken combo. It is generous on purpose: it catches scores no race can give, not
// skilful ones.
#include <cstdint>
#include <optional>
#include <string_view>

#include "server/rank_store.h"

namespace server {

// The race's scoring rules, as the game ships them.
namespace race_rules {
// Distance score bonus: 5 % for each owned car, nine cars.
constexpr std::int64_t kDistanceBonusPercentMax = 5 * 9;
// Pick-up score bonus: one percent per level of each owned skin (nine cars, six skins, level 9).
constexpr std::int64_t kItemBonusPercentMax = 9 * 6 * 9;
constexpr std::int64_t kNitroOrFuelItemScore = 100;
constexpr std::int64_t kRushItemScore = 300;
// Nitro and fuel items dropped in each sector; the rush item comes once per sector.
constexpr std::int64_t kItemDropsPerSector = 8;
constexpr std::int64_t kBestSectorBonus = 2000;  // a gate passed with three stars
constexpr std::int64_t kSuperRushItemBonus = 5000;
// The first gate stands this far from the start; each next sector is this much longer.
constexpr std::int64_t kFirstSectorLength = 900;
constexpr std::int64_t kSectorLengthIncrease = 100;
// Traffic: rows of at most one car per lane, the closest rows this far apart, a row placed up to
// this far from its distance.
constexpr std::int64_t kLanes = 4;
constexpr std::int64_t kShortestRowGap = 50;
constexpr std::int64_t kRowJitter = 30;
// A car that passes the player after a crash can be overtaken again; allow each car twice.
constexpr std::int64_t kOvertakesPerCar = 2;
constexpr std::int64_t kBestOvertakeScore = 200;
constexpr std::int64_t kComboBonusBase = 100;
constexpr std::int64_t kComboBonusIncrease = 10;
}  // namespace race_rules

struct PickupCounts {
    std::int64_t fuel = 0, nitro = 0, turbo = 0;
};

// The pick-up counts of an upload's "F:n,N:n,T:n"; nothing when the text has another form.
std::optional<PickupCounts> parse_pickups(std::string_view text);

// The distance from the start to the gate that ends this sector (sector 1 ends at the first).
std::int64_t gate_distance(std::int64_t sector);

// The highest final score a race can give that ended in this sector at this distance with
// these pick-ups. Counts the race cannot have reached at that distance (more sectors than
// gates on the way, more pick-ups than were dropped) count only as far as they can.
std::int64_t highest_race_score(std::int32_t distance, std::int32_t sector, const PickupCounts& pickups);

enum class Doubt {
    None,
    ScoreBeyondRace,     // above highest_race_score, or pick-ups that cannot be read
    PlayCountBackwards,  // fewer plays than an earlier upload of the player reported
};

// The upload's score is one a race can give with its distance, sector and pick-ups (the
// start-up upload's score 0 always is).
bool score_within_race(const RankUpload& upload);

// What speaks against the upload, given the most plays the player has reported before
// (nothing for a new player).
Doubt doubt_about(const RankUpload& upload, std::optional<std::int32_t> plays_reported_before);

// A short reason for the log.
std::string_view describe(Doubt doubt);

}  // namespace server
