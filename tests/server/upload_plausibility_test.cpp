// The rule that keeps made-up ranking uploads out of the ranks, and its agreement with the
// race's shipped tables and tuning.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/record.h"
#include "server/upload_plausibility.h"

namespace server_test {
namespace {

using server::Doubt;
using server::PickupCounts;
namespace rules = server::race_rules;

// Builds an upload with a fixed player, so that a case states just the race figures; plays matters
// only to the cases about play counts.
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
    // A case without counts is a text the parser must refuse as a whole, with no partial result.
    struct Case {
        const char* text;
        std::optional<PickupCounts> counts;
    };
    // The refused texts each break the form once: nothing at all, a missing part, a changed order,
    // a sign, a trailing comma, a trailing letter and a name without digits.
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
        ASSERT_EQ(counts.has_value(), c.counts.has_value()) << c.text;
        // The assertion above has shown that both sides agree, so past this line both hold counts.
        if (!counts) continue;
        EXPECT_EQ(counts->fuel, c.counts->fuel) << c.text;
        EXPECT_EQ(counts->nitro, c.counts->nitro) << c.text;
        EXPECT_EQ(counts->turbo, c.counts->turbo) << c.text;
    }
}

TEST(ServerUploadPlausibility, TheBoundGrowsWithTheRaceAndIgnoresClaimsTheRoadCannotBack) {
    // Each sector is 100 m longer than the one before: 900, then 1900 - 900 = 1000, then 3000 -
    // 1900 = 1100.
    EXPECT_EQ(server::gate_distance(1), 900);
    EXPECT_EQ(server::gate_distance(2), 1900);
    EXPECT_EQ(server::gate_distance(3), 3000);

    const PickupCounts few{2, 3, 1};
    std::int64_t previous = 0;
    // 899 and 900 lie on either side of the first gate, and the last value is the largest 32-bit
    // distance, where the bound must still grow and not wrap. Starting from 0 also requires a
    // positive bound for a race of no distance.
    for (std::int32_t distance : {0, 100, 899, 900, 3000, 20000, 2147483647}) {
        const std::int64_t bound = server::highest_race_score(distance, 99, few);
        EXPECT_GT(bound, previous) << distance;
        previous = bound;
    }
    // 500 m cannot lie past the first gate, nor hold more than the items of two sectors.
    EXPECT_EQ(server::highest_race_score(500, 40, {1000, 1000, 1000}), server::highest_race_score(500, 1, {16, 0, 2}));
    // 3000 m is exactly the third gate, so a claim of sector 4 is still believed there and must
    // raise the bound over sector 3.
    EXPECT_GT(server::highest_race_score(3000, 4, few), server::highest_race_score(3000, 3, few))
        << "a gate passed adds its bonus";
}

TEST(ServerUploadPlausibility, DoubtsAboutUploads) {
    // The bound is for the same distance, sector and pick-ups as the cases below that test its
    // edge.
    const std::int64_t bound = server::highest_race_score(3000, 3, {2, 5, 1});
    // Strictly less, so that top + 1 in the cases still fits a 32-bit score.
    ASSERT_LT(bound, 2147483647);
    const std::int32_t top = static_cast<std::int32_t>(bound);
    struct Case {
        const char* what;
        server::RankUpload upload;
        // Empty when no earlier play count is known; the play count then gives no reason for
        // doubt.
        std::optional<std::int32_t> plays_before;
        Doubt doubt;
    };
    // The limits are inclusive on the honest side: a score equal to the bound passes and one more
    // does not, and 7 plays after 7 pass while 6 after 7 do not. Unreadable pick-ups are doubted
    // even with a modest score of 500.
    const Case cases[] = {
        {"a race's score", race_upload(24000, 3000, 3, "F:2,N:5,T:1"), 6, Doubt::None},
        {"the highest the race allows", race_upload(top, 3000, 3, "F:2,N:5,T:1"), std::nullopt, Doubt::None},
        {"one above it", race_upload(top + 1, 3000, 3, "F:2,N:5,T:1"), std::nullopt, Doubt::ScoreBeyondRace},
        {"a huge score from a short drive", race_upload(2000000000, 120, 1, "F:0,N:0,T:0"), 1, Doubt::ScoreBeyondRace},
        {"pick-ups that cannot be read", race_upload(500, 3000, 3, "lots"), 1, Doubt::ScoreBeyondRace},
        {"the start-up upload", race_upload(0, 0, 0, "F:0,N:0,T:0"), 3, Doubt::None},
        {"the same plays again", race_upload(24000, 3000, 3, "F:2,N:5,T:1", 7), 7, Doubt::None},
        {"fewer plays than before", race_upload(24000, 3000, 3, "F:2,N:5,T:1", 6), 7, Doubt::PlayCountBackwards},
    };
    for (const Case& c : cases) EXPECT_EQ(server::doubt_about(c.upload, c.plays_before), c.doubt) << c.what;
}

// --- the rule against the game's own data ---

std::string read(const std::string& file) {
    // A file that cannot be opened gives an empty text here, not an error; for the spawn table the
    // row count at the end catches it.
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
    // The rule may allow more per overtake than the tuning gives, but not less, or an honest race
    // could exceed its bound.
    EXPECT_LE(tuning.at("m_OverTake_Score_Max").get<int>(), rules::kBestOvertakeScore);

    // Rows of "NPC_Spawn_Info": name, distance from the previous row, one cell per lane.
    std::istringstream table(read("Text/NPC_Spawn_Info.txt"));
    std::string line;
    std::getline(table, line);  // the header
    int rows = 0;
    while (std::getline(table, line)) {
        // In a file with CRLF line ends getline leaves the '\r', so a blank line arrives as that
        // one character.
        if (line.empty() || line == "\r") continue;
        std::istringstream cells(line);
        std::string name, cell;
        int distance = 0, lanes = 0;
        cells >> name >> distance;
        while (cells >> cell) ++lanes;
        // Closer rows or more lanes would put more traffic on the road than the rule reckons with,
        // so a change to the table that does so must fail here.
        EXPECT_GE(distance, rules::kShortestRowGap) << name;
        EXPECT_LE(lanes, rules::kLanes) << name;
        ++rows;
    }
    // Without this an empty or misread table would pass, as the loop would have checked nothing.
    EXPECT_GT(rows, 10);
}

}  // namespace
}  // namespace server_test
