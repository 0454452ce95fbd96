#include "server/upload_plausibility.h"

#include <algorithm>
#include <charconv>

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

bool score_within_race(const RankUpload& upload) {
    // The score-0 upload at start-up carries no race.
    if (upload.score == 0) return true;
    std::optional<PickupCounts> pickups = parse_pickups(upload.pickups);
    return pickups && upload.score <= highest_race_score(upload.distance, upload.sectors, *pickups);
}

Doubt doubt_about(const RankUpload& upload, std::optional<std::int32_t> plays_reported_before) {
    if (plays_reported_before && upload.play_count < *plays_reported_before) return Doubt::PlayCountBackwards;
    return score_within_race(upload) ? Doubt::None : Doubt::ScoreBeyondRace;
}

std::string_view describe(Doubt doubt) {
    switch (doubt) {
        case Doubt::ScoreBeyondRace:
            return "score above what the race can give";
        case Doubt::PlayCountBackwards:
            return "play count lower than before";
        case Doubt::None:
            break;
    }
    return "plausible";
}

}  // namespace server
