#include "server/upload_plausibility.h"

#include <algorithm>
#include <charconv>
#include <chrono>

namespace server {
namespace {

using namespace race_rules;

std::int64_t with_bonus(std::int64_t score, std::int64_t percent) { return score + score * percent / 100; }

// Reads "NAME:digits" and then `after` at the front of text and moves past them.
std::optional<std::int64_t> take_count(std::string_view& text, char name, std::string_view after) {
    if (text.size() < 3 || text[0] != name || text[1] != ':') return std::nullopt;
    std::int64_t value = 0;
    const char* begin = text.data() + 2;
    auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (error != std::errc() || end == begin || value < 0) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    if (!text.starts_with(after)) return std::nullopt;
    text.remove_prefix(after.size());
    return value;
}

// The sector a car can be in at this distance: one more than the gates it has passed.
std::int64_t sectors_reachable(std::int64_t distance) {
    std::int64_t sector = 1;
    while (gate_distance(sector) <= distance) ++sector;
    return sector;
}

// Every traffic car placed on the road before the player reached this distance.
std::int64_t cars_on_the_way(std::int64_t distance) {
    const std::int64_t rows = (distance + kRowJitter) / kShortestRowGap + 2;
    return rows * kLanes;
}

constexpr double kTopSpeed = (kMaxSpeedMin + kMaxSpeedPerLevel * kTopSpeedLevel) * (1.0 + kTopSpeedItemRate);
constexpr double kBoosterSpeed = kTopSpeed * kBoosterSpeedRate;
constexpr double kSuperRushSpeed = kTopSpeed * kSuperRushSpeedRate;
constexpr double kFullTank = (kFuelMin + kFuelPerLevel * kTopFuelLevel) * kFuelItemRate;

// The super rushes a race can have had: the turbo item's at the start and one per pick-up,
// at most one pick-up per sector and one more.
double super_rush_seconds(std::int64_t sectors, const PickupCounts& pickups) {
    return kTurboItemSeconds + kSuperRushSeconds * static_cast<double>(std::min(pickups.turbo, sectors + 1));
}

}  // namespace

std::optional<PickupCounts> parse_pickups(std::string_view text) {
    auto fuel = take_count(text, 'F', ",");
    auto nitro = fuel ? take_count(text, 'N', ",") : std::nullopt;
    auto turbo = nitro ? take_count(text, 'T', "") : std::nullopt;
    if (!turbo || !text.empty()) return std::nullopt;
    return PickupCounts{*fuel, *nitro, *turbo};
}

std::int64_t gate_distance(std::int64_t sector) {
    // Sector s is kFirstSectorLength + kSectorLengthIncrease × (s − 1) long.
    const std::int64_t s = std::max<std::int64_t>(sector, 0);
    return s * kFirstSectorLength + kSectorLengthIncrease * s * (s - 1) / 2;
}

std::int64_t highest_race_score(std::int32_t distance, std::int32_t sector, const PickupCounts& pickups) {
    const std::int64_t d = std::max<std::int32_t>(distance, 0);
    const std::int64_t sectors = std::clamp<std::int64_t>(sector, 1, sectors_reachable(d));
    const std::int64_t gates = sectors - 1;

    const std::int64_t dropped = std::min(pickups.fuel + pickups.nitro, kItemDropsPerSector * (sectors + 1));
    const std::int64_t rush = std::min(pickups.turbo, sectors + 1);
    const std::int64_t items =
        with_bonus(dropped * kNitroOrFuelItemScore + rush * kRushItemScore, kItemBonusPercentMax);

    // One unbroken chain of perfect overtakes: the k-th adds its points and a combo of
    // base + k × increase.
    const std::int64_t n = cars_on_the_way(d) * kOvertakesPerCar;
    const std::int64_t overtakes = n * (kBestOvertakeScore + kComboBonusBase) + kComboBonusIncrease * n * (n + 1) / 2;

    return with_bonus(d, kDistanceBonusPercentMax) + items + overtakes + gates * kBestSectorBonus + kSuperRushItemBonus;
}

std::int64_t longest_race_distance(std::int32_t sector, const PickupCounts& pickups) {
    const std::int64_t sectors = std::max<std::int32_t>(sector, 1);
    const std::int64_t fuel_items = std::min(pickups.fuel, kItemDropsPerSector * (sectors + 1));
    const double burn = kFullTank * (1.0 + kGateRefuelRate * static_cast<double>(sectors - 1) +
                                     kFuelPickupRate * static_cast<double>(fuel_items));
    const double rush = super_rush_seconds(sectors, pickups);
    return static_cast<std::int64_t>(kBoosterSpeed * (burn + kCoastSeconds) + (kSuperRushSpeed - kBoosterSpeed) * rush);
}

std::int64_t racing_seconds(const RankUpload& upload) {
    std::optional<PickupCounts> pickups = parse_pickups(upload.pickups);
    // The score-0 upload at start-up carries no race.
    if (!pickups || upload.distance <= 0 || upload.score == 0) return 0;
    // The fastest way over the distance: the super rushes reported, the rest at booster speed.
    const double rush = super_rush_seconds(std::max<std::int32_t>(upload.sectors, 1), *pickups);
    const double rushed = std::min(static_cast<double>(upload.distance), rush * kSuperRushSpeed);
    const double seconds = rushed / kSuperRushSpeed + (upload.distance - rushed) / kBoosterSpeed;
    return static_cast<std::int64_t>(seconds);
}

RacingClock racing_clock(const RankUpload& upload, std::int64_t now) {
    RacingClock rule;
    rule.racing = racing_seconds(upload);
    rule.latest_clock = now - rule.racing;
    rule.floor = now - racing_time::kLongestRaceSeconds;
    rule.first_clock = now - racing_time::kFirstUploadSeconds;
    return rule;
}

std::int64_t unix_seconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::optional<std::int64_t> clock_after(const RacingClock& rule, std::optional<std::int64_t> clock_before) {
    const std::int64_t clock = clock_before.value_or(rule.first_clock);
    if (clock > rule.latest_clock) return std::nullopt;
    return std::max(clock, rule.floor) + rule.racing;
}

bool score_within_race(const RankUpload& upload) {
    // The score-0 upload at start-up carries no race.
    if (upload.score == 0) return true;
    std::optional<PickupCounts> pickups = parse_pickups(upload.pickups);
    return pickups && upload.score <= highest_race_score(upload.distance, upload.sectors, *pickups);
}

Doubt doubt_about_race(const RankUpload& upload) {
    if (!score_within_race(upload)) return Doubt::ScoreBeyondRace;
    if (upload.score == 0) return Doubt::None;
    const PickupCounts pickups = *parse_pickups(upload.pickups);  // read by score_within_race
    // Gates claimed beyond the distance are not counted, as in the score's bound.
    const auto sectors = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(upload.sectors, 1, sectors_reachable(std::max<std::int32_t>(upload.distance, 0))));
    if (upload.distance > longest_race_distance(sectors, pickups)) return Doubt::DistanceBeyondFuel;
    if (racing_seconds(upload) > racing_time::kLongestRaceSeconds) return Doubt::RacingBeyondTime;
    return Doubt::None;
}

Doubt doubt_about(const RankUpload& upload, const std::optional<PlayerHistory>& before, std::int64_t now) {
    if (before && upload.play_count < before->plays) return Doubt::PlayCountBackwards;
    if (const Doubt race = doubt_about_race(upload); race != Doubt::None) return race;
    const std::optional<std::int64_t> clock = before ? std::optional(before->racing_clock) : std::nullopt;
    if (!clock_after(racing_clock(upload, now), clock)) return Doubt::RacingBeyondTime;
    return Doubt::None;
}

std::string_view describe(Doubt doubt) {
    switch (doubt) {
        case Doubt::ScoreBeyondRace:
            return "score above what the race can give";
        case Doubt::PlayCountBackwards:
            return "play count lower than before";
        case Doubt::DistanceBeyondFuel:
            return "distance beyond what the fuel allows";
        case Doubt::RacingBeyondTime:
            return "more racing than the player has had time for";
        case Doubt::None:
            break;
    }
    return "plausible";
}

}  // namespace server
