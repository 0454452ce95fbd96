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
//
// The distance is bounded twice by the same rules. Fuel is the race's clock (a litre a second):
// a race lasts at most the best car's full tank, the refuel of every gate it passed and every
// fuel item it reports, and it covers at most that time at the best car's booster speed with the
// top-speed item, plus the super rushes it reports. And the racing an upload claims (its
// distance at that speed) must fit the time the player has had: each player has a racing clock
// that an upload's racing moves on and that may not pass the present. A player the service has
// not seen starts with some racing in hand (a game sends its score-0 upload at start, and a
// test may race faster than real time), and idle time banks at most one longest race.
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

// The best car with every upgrade: the highest ability levels any car reaches.
constexpr double kTopSpeedLevel = 91;
constexpr double kTopFuelLevel = 86;
constexpr double kMaxSpeedMin = 29.0, kMaxSpeedPerLevel = 0.5;  // metres a second
constexpr double kFuelMin = 30.0, kFuelPerLevel = 0.5;          // litres, burnt one a second
// Pre-race items: the top speed times 1 + this, the tank times this, a super rush at the start.
constexpr double kTopSpeedItemRate = 0.1;
constexpr double kFuelItemRate = 2.0;
constexpr double kTurboItemSeconds = 4.0;
// The booster's speed and a super rush's, as factors of the top speed; a super-rush pick-up
// lasts this long.
constexpr double kBoosterSpeedRate = 1.5;
constexpr double kSuperRushSpeedRate = 1.75;
constexpr double kSuperRushSeconds = 2.0;
// A gate refuels this share of the tank, a fuel item this share.
constexpr double kGateRefuelRate = 0.5;
constexpr double kFuelPickupRate = 0.1;
// An empty tank lets the car roll on: at most this long at booster speed.
constexpr double kCoastSeconds = 30.0;
}  // namespace race_rules

// How much racing a player may claim: a player never seen has this much in hand, and time
// without racing banks at most this much (no race lasts longer).
namespace racing_time {
constexpr std::int64_t kFirstUploadSeconds = 15 * 60;
constexpr std::int64_t kLongestRaceSeconds = 60 * 60;
}  // namespace racing_time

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

// The longest distance a race can cover that ended in this sector with these pick-ups (fuel,
// refuels per gate, the best car's booster speed, the super rushes).
std::int64_t longest_race_distance(std::int32_t sector, const PickupCounts& pickups);

// The least racing, in whole seconds, that covers the upload's distance (0 for the start-up
// upload and for pick-ups that cannot be read, which are refused anyway).
std::int64_t racing_seconds(const RankUpload& upload);

// What a player's racing clock allows: an upload's racing fits when the clock, moved on by
// it, does not pass the present. For a store that keeps the clock itself (a Redis script):
// plausible when the stored clock (or first_clock for a new player) is at most latest_clock;
// the clock then becomes max(that, floor) + racing.
struct RacingClock {
    std::int64_t racing = 0;
    std::int64_t latest_clock = 0;  // now − racing
    std::int64_t floor = 0;         // now − the longest race: idle time banks no more
    std::int64_t first_clock = 0;   // now − what a new player has in hand
};
RacingClock racing_clock(const RankUpload& upload, std::int64_t now);

// The player's clock after the upload, or nothing when the upload claims more racing than the
// player has had time for. clock_before is nothing for a new player.
std::optional<std::int64_t> clock_after(const RacingClock& rule, std::optional<std::int64_t> clock_before);

// The present for the racing clock: Unix seconds, the same on every service process.
std::int64_t unix_seconds();

// What the service knows of a player before an upload.
struct PlayerHistory {
    std::int32_t plays = 0;         // the most plays reported
    std::int64_t racing_clock = 0;  // see RacingClock (Unix seconds)
};

enum class Doubt {
    None,
    ScoreBeyondRace,     // above highest_race_score, or pick-ups that cannot be read
    PlayCountBackwards,  // fewer plays than an earlier upload of the player reported
    DistanceBeyondFuel,  // farther than longest_race_distance
    RacingBeyondTime,    // more racing than the player's racing clock allows
};

// The upload's score is one a race can give with its distance, sector and pick-ups (the
// start-up upload's score 0 always is).
bool score_within_race(const RankUpload& upload);

// What speaks against the upload from the upload alone: its score, its distance.
Doubt doubt_about_race(const RankUpload& upload);

// What speaks against the upload, given what is known of the player (nothing for a new
// player), at now (Unix seconds). Checked in this order: the play count, the race, the time.
Doubt doubt_about(const RankUpload& upload, const std::optional<PlayerHistory>& before, std::int64_t now);

// A short reason for the log.
std::string_view describe(Doubt doubt);

}  // namespace server
