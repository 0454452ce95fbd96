// The rule that keeps made-up ranking uploads out of the ranks, and its agreement with the
// race's shipped tables and tuning.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/record.h"
#include "server/upload_plausibility.h"

namespace server_test {
namespace {

using server::Doubt;
using server::PickupCounts;
namespace rules = server::race_rules;

// Checks the rule that judges whether a ranking upload could come from a real race. The first
// tests probe its parts with chosen numbers: reading the pick-ups, the score bound, the fuel bound
// and the racing clock, as well as doubt_about, which gives the verdict on a whole upload. The
// time is passed in as a fixed number, so results do not depend on when the tests run. The last
// test compares the race_rules constants with the game's tuning and traffic table, so that the two
// cannot drift apart unnoticed.
server::RankUpload race_upload(std::int32_t score, std::int32_t distance, std::int32_t sector, std::string pickups,
                               std::int32_t plays = 7) {
    server::RankUpload upload;
    upload.uid = "p";
    upload.score = score;
    upload.play_count = plays;
    upload.distance = distance;
    upload.sectors = sector;
    upload.pickups = std::move(pickups);
    return upload;
}

TEST(ServerUploadPlausibility, PickupCountsAreReadInTheGamesFormOnly) {
    struct Case {
        const char* text;
        // Empty when the text has to be refused as a whole; a partly readable text yields no
        // counts.
        std::optional<PickupCounts> counts;
    };
    const Case cases[] = {
        {"F:2,N:5,T:1", PickupCounts{2, 5, 1}},
        {"F:0,N:0,T:0", PickupCounts{0, 0, 0}},
        {"F:12,N:140,T:3", PickupCounts{12, 140, 3}},
        {"", std::nullopt},
        {"F:2,N:5", std::nullopt},
        {"N:5,F:2,T:1", std::nullopt},
        {"F:-1,N:0,T:0", std::nullopt},
        {"F:2,N:5,T:1,", std::nullopt},
        {"F:2,N:5,T:1x", std::nullopt},
        {"F:,N:5,T:1", std::nullopt},
    };
    for (const Case& c : cases) {
        auto counts = server::parse_pickups(c.text);
        // Stops on a mismatch, because the lines below read both values once the parsed one is
        // present.
        ASSERT_EQ(counts.has_value(), c.counts.has_value()) << c.text;
        if (!counts) continue;
        EXPECT_EQ(counts->fuel, c.counts->fuel) << c.text;
        EXPECT_EQ(counts->nitro, c.counts->nitro) << c.text;
        EXPECT_EQ(counts->turbo, c.counts->turbo) << c.text;
    }
}

TEST(ServerUploadPlausibility, TheBoundGrowsWithTheRaceAndIgnoresClaimsTheRoadCannotBack) {
    // The sectors are 900, 1000 and 1100 m long, which puts the third gate at 900 + 1000 + 1100 =
    // 3000.
    EXPECT_EQ(server::gate_distance(1), 900);
    EXPECT_EQ(server::gate_distance(2), 1900);
    EXPECT_EQ(server::gate_distance(3), 3000);

    const PickupCounts few{2, 3, 1};
    // Starting from 0 also demands a bound above 0 for a distance of 0.
    std::int64_t previous = 0;
    // The claimed sector stays at 99 while the distance grows. 899 and 900 lie on either side of
    // the first gate, and the last value is the largest a signed 32-bit distance can hold.
    for (std::int32_t distance : {0, 100, 899, 900, 3000, 20000, 2147483647}) {
        const std::int64_t bound = server::highest_race_score(distance, 99, few);
        EXPECT_GT(bound, previous) << distance;
        previous = bound;
    }
    // 500 m cannot lie past the first gate, nor hold more than the items of two sectors.
    EXPECT_EQ(server::highest_race_score(500, 40, {1000, 1000, 1000}), server::highest_race_score(500, 1, {16, 0, 2}));
    // At 3000 m the third gate has just been reached. Sector 4 means three gates passed and sector
    // 3 only two, at the same distance.
    EXPECT_GT(server::highest_race_score(3000, 4, few), server::highest_race_score(3000, 3, few))
        << "a gate passed adds its bonus";
}

TEST(ServerUploadPlausibility, DoubtsAboutUploads) {
    // Uses the distance, sector and pick-ups of the cases below, so that top is exactly their
    // limit.
    const std::int64_t bound = server::highest_race_score(3000, 3, {2, 5, 1});
    // Keeps the cast below from losing anything and leaves room for top + 1 in 32 bits.
    ASSERT_LT(bound, 2147483647);
    const std::int32_t top = static_cast<std::int32_t>(bound);
    constexpr std::int64_t kNow = 1'800'000'000;
    // A player who uploaded an hour ago, and one whose racing clock has run up to the present.
    const server::PlayerHistory idle{7, kNow - 3600}, busy{7, kNow};
    const server::PlayerHistory six_plays{6, kNow - 3600}, one_play{1, kNow - 3600}, three_plays{3, kNow};
    struct Case {
        const char* what;
        server::RankUpload upload;
        // Empty for a player without an earlier upload.
        std::optional<server::PlayerHistory> before;
        Doubt doubt;
    };
    // The 130 km pair differs only in its history. At about 123 m/s the drive takes roughly 1,000
    // seconds, more than the 900 a new player has in hand but well within the hour that has passed
    // for the idle one. The 40 km case fails on fuel because the first tank lasts for less than 25
    // km.
    const Case cases[] = {
        {"a race's score", race_upload(24000, 3000, 3, "F:2,N:5,T:1"), six_plays, Doubt::None},
        {"the highest the race allows", race_upload(top, 3000, 3, "F:2,N:5,T:1"), std::nullopt, Doubt::None},
        {"one above it", race_upload(top + 1, 3000, 3, "F:2,N:5,T:1"), std::nullopt, Doubt::ScoreBeyondRace},
        {"a huge score from a short drive", race_upload(2000000000, 120, 1, "F:0,N:0,T:0"), one_play,
         Doubt::ScoreBeyondRace},
        {"pick-ups that cannot be read", race_upload(500, 3000, 3, "lots"), one_play, Doubt::ScoreBeyondRace},
        {"the start-up upload", race_upload(0, 0, 0, "F:0,N:0,T:0"), three_plays, Doubt::None},
        {"the same plays again", race_upload(24000, 3000, 3, "F:2,N:5,T:1", 7), idle, Doubt::None},
        {"fewer plays than before", race_upload(24000, 3000, 3, "F:2,N:5,T:1", 6), idle, Doubt::PlayCountBackwards},
        // 130 km in sector 44 with every gate's three stars: the score bound alone lets 2^31 - 1 pass.
        {"130 km from a new player", race_upload(2147483647, 130000, 44, "F:0,N:0,T:0"), std::nullopt,
         Doubt::RacingBeyondTime},
        {"130 km an hour after the last upload", race_upload(2147483647, 130000, 44, "F:0,N:0,T:0"), idle, Doubt::None},
        {"a race right after the clock ran up", race_upload(24000, 3000, 3, "F:2,N:5,T:1"), busy,
         Doubt::RacingBeyondTime},
        {"the start-up upload right after it", race_upload(0, 0, 0, "F:0,N:0,T:0"), busy, Doubt::None},
        {"farther than the tank of the first sector", race_upload(24000, 40000, 1, "F:0,N:0,T:0"), idle,
         Doubt::DistanceBeyondFuel},
        {"the distance of the whole top score", race_upload(2147483647, 2147483647, 2000000, "F:0,N:0,T:0"), idle,
         Doubt::DistanceBeyondFuel},
    };
    for (const Case& c : cases) EXPECT_EQ(server::doubt_about(c.upload, c.before, kNow), c.doubt) << c.what;
}

TEST(ServerUploadPlausibility, TheRacingClockAllowsNoMoreRacingThanTimeHasPassed) {
    constexpr std::int64_t kNow = 1'800'000'000;
    // 12290 m in 100 s is 122.9 m/s. With sectors growing by 100 m, gate 9 lies at 11700 m and
    // gate 10 at 13500 m, so sector 10 fits the distance.
    const server::RankUpload race = race_upload(24000, 12290, 10, "F:0,N:0,T:0");  // 100 s at booster speed
    const std::int64_t racing = server::racing_seconds(race);
    EXPECT_GE(racing, 95);
    EXPECT_LE(racing, 100);
    EXPECT_EQ(server::racing_seconds(race_upload(0, 12290, 10, "F:0,N:0,T:0")), 0) << "score 0 carries no race";

    // A new player has a quarter of an hour in hand: nine such races at once, not ten.
    std::optional<std::int64_t> clock;
    int taken = 0;
    // An empty result means the race does not fit into the time that has passed, which ends the
    // loop. The clock then still holds the value after the last race taken.
    while (auto next = server::clock_after(server::racing_clock(race, kNow), clock)) {
        clock = next;
        ++taken;
    }
    // Whole-number division: 900 seconds at 95 to 100 a race gives 9.
    EXPECT_EQ(taken, static_cast<int>(server::racing_time::kFirstUploadSeconds / racing));
    // Time passing gives racing back, one second for each.
    const std::int64_t wait = *clock + racing - kNow;
    // If the wait were not positive, a tenth race would already fit and the two checks below would
    // test nothing. With 98 seconds a race, nine races leave the clock at kNow - 18, and a tenth
    // needs a wait of 80 seconds.
    ASSERT_GT(wait, 0);
    // One second short is refused and the exact second is accepted. Neither result is stored, so
    // both checks start from the same clock.
    EXPECT_FALSE(server::clock_after(server::racing_clock(race, kNow + wait - 1), clock));
    EXPECT_TRUE(server::clock_after(server::racing_clock(race, kNow + wait), clock));
    // Idle time banks no more than one longest race.
    const auto after_a_year = server::clock_after(server::racing_clock(race, kNow + 365 * 86400), clock);
    ASSERT_TRUE(after_a_year);
    // The clock had fallen a year behind. It is first brought up to one longest race before the
    // present, and then this race is added.
    EXPECT_EQ(*after_a_year, kNow + 365 * 86400 - server::racing_time::kLongestRaceSeconds + racing);
}

TEST(ServerUploadPlausibility, TheFuelBoundGrowsWithGatesAndFuelPickups) {
    // Sector 1 without pick-ups leaves only the fuel the race starts with, which makes it the base
    // for the comparisons below.
    const std::int64_t first = server::longest_race_distance(1, {0, 0, 0});
    EXPECT_GT(first, 20000) << "a full tank at booster speed";
    EXPECT_LT(first, 25000);
    EXPECT_GT(server::longest_race_distance(2, {0, 0, 0}), first) << "a gate refuels";
    EXPECT_GT(server::longest_race_distance(1, {3, 0, 0}), first) << "fuel pick-ups refuel";
    // The limit of 16 fuel pick-ups in sector 1 is the same one the score bound uses above.
    EXPECT_EQ(server::longest_race_distance(1, {16, 0, 0}), server::longest_race_distance(1, {1000, 0, 0}))
        << "no more fuel pick-ups than the sectors dropped count";
}

// --- the rule against the game's own data ---

std::string read(const std::string& file) {
    // A file that cannot be opened gives an empty text and no error here. For the traffic table,
    // the row count at the end of the test catches that.
    std::ifstream in(std::string(DASH_TEST_ASSETS_DIR) + "/" + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ServerUploadPlausibility, TheRulesMatchTheShippedTuningAndTrafficTable) {
    const engine::Json tuning = engine::Json::parse(read("tuning/edit_mgr.json")).at("Edit_MGR");
    EXPECT_EQ(tuning.at("m_Station_Stand_Distance"), rules::kFirstSectorLength);
    EXPECT_EQ(tuning.at("m_Station_Increase_Distance"), rules::kSectorLengthIncrease);
    EXPECT_EQ(tuning.at("m_Item_Drop_Total"), rules::kItemDropsPerSector);
    // Not an equality: the rule may allow more than the game gives for overtaking, but a smaller
    // value would turn down scores the game can award.
    EXPECT_LE(tuning.at("m_OverTake_Score_Max").get<int>(), rules::kBestOvertakeScore);

    // The fastest car and the largest tank any car reaches, and the items that raise them.
    double top_speed_level = 0, top_fuel_level = 0;
    // The two maxima are taken separately and may come from different cars, so together they cover
    // each single car in the list.
    for (const auto& limit : tuning.at("m_Ability_Lv_Limit")) {
        top_speed_level = std::max(top_speed_level, limit.at("m_Lv_Max_Speed").get<double>());
        top_fuel_level = std::max(top_fuel_level, limit.at("m_Lv_Max_Fuel").get<double>());
    }
    EXPECT_EQ(top_speed_level, rules::kTopSpeedLevel);
    EXPECT_EQ(top_fuel_level, rules::kTopFuelLevel);
    // Compared for equality, because the constants are copies kept in the code: a change in the
    // tuning has to be carried over to race_rules by hand.
    EXPECT_EQ(tuning.at("m_fMax_Speed_Min"), rules::kMaxSpeedMin);
    EXPECT_EQ(tuning.at("m_fMax_Speed_Rate"), rules::kMaxSpeedPerLevel);
    EXPECT_EQ(tuning.at("m_fMax_Fuel_Min"), rules::kFuelMin);
    EXPECT_EQ(tuning.at("m_fMax_Fuel_Rate"), rules::kFuelPerLevel);
    EXPECT_EQ(tuning.at("m_fItem_Max_Speed_Rate").get<double>(), rules::kTopSpeedItemRate);
    EXPECT_EQ(tuning.at("m_fItem_Max_Fuel_Rate"), rules::kFuelItemRate);
    EXPECT_EQ(tuning.at("m_fItem_Super_Rush_Rate"), rules::kTurboItemSeconds);
    EXPECT_EQ(tuning.at("m_fBooster_Rate"), rules::kBoosterSpeedRate);
    EXPECT_EQ(tuning.at("m_fSuper_Rush_Rate"), rules::kSuperRushSpeedRate);
    EXPECT_EQ(tuning.at("m_fSuper_Rush_Item_Time"), rules::kSuperRushSeconds);
    EXPECT_EQ(tuning.at("m_fStation_Rate_Fuel"), rules::kGateRefuelRate);
    EXPECT_EQ(tuning.at("m_fCharge_Rate_Fuel").get<double>(), rules::kFuelPickupRate);

    // Rows of "NPC_Spawn_Info": name, distance from the previous row, one cell per lane.
    std::istringstream table(read("Text/NPC_Spawn_Info.txt"));
    std::string line;
    std::getline(table, line);  // the header
    int rows = 0;
    while (std::getline(table, line)) {
        // getline leaves the "\r" of a CRLF line ending in place, so an empty line may arrive as
        // that one character.
        if (line.empty() || line == "\r") continue;
        std::istringstream cells(line);
        std::string name, cell;
        int distance = 0, lanes = 0;
        // Cells are split at white space. What follows the name and the distance is counted as
        // lanes, whatever it contains.
        cells >> name >> distance;
        while (cells >> cell) ++lanes;
        // The gap is a lower limit and the lane count an upper one. A closer or wider row would
        // put more cars on the same stretch of road than the two constants describe.
        EXPECT_GE(distance, rules::kShortestRowGap) << name;
        EXPECT_LE(lanes, rules::kLanes) << name;
        ++rows;
    }
    // Without this, a missing or empty table would pass, as the loop would have checked nothing.
    EXPECT_GT(rows, 10);
}

}  // namespace
}  // namespace server_test
