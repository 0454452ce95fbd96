// The rank tallies against plain counting.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "server/rank_tally.h"
#include "services_fixture.h"

namespace server_test {
namespace {

using server::rank_tally::kSlots;
using server::rank_tally::nodes_covering;
using server::rank_tally::nodes_summing_to;
using server::rank_tally::slot_of;

// A tree kept in a map, as the rows are kept in the database.
struct TallyInMemory {
    std::map<std::int64_t, std::int64_t> nodes;
    void add(std::int32_t score, int change) {
        for (auto node : nodes_covering(slot_of(score))) nodes[node] += change;
    }
    std::int64_t ahead_of(std::int32_t score) const {
        std::int64_t sum = 0;
        for (auto node : nodes_summing_to(slot_of(score) - 1))
            if (auto it = nodes.find(node); it != nodes.end()) sum += it->second;
        return sum;
    }
};

TEST(ServerRankTally, CountsThePlayersWithAHigherScoreAtEveryEdge) {
    const std::int32_t edges[] = {0, 1, 2, 3, 1023, 1024, 1025, 65535, 65536, 2147483646, 2147483647};
    TallyInMemory tally;
    for (auto score : edges) tally.add(score, +1);
    for (std::size_t i = 0; i < std::size(edges); ++i)
        EXPECT_EQ(tally.ahead_of(edges[i]), static_cast<std::int64_t>(std::size(edges) - 1 - i)) << edges[i];

    EXPECT_EQ(slot_of(2147483647), 1);
    EXPECT_EQ(slot_of(0), kSlots);
    EXPECT_LE(nodes_covering(1).size(), server::rank_tally::kMaxNodes);
    EXPECT_LE(nodes_summing_to(kSlots - 1).size(), server::rank_tally::kMaxNodes);
}

TEST(ServerRankTally, MatchesPlainCountingWhilePlayersComeAndMove) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> any_score(0, 2147483647), small_score(0, 50);
    std::vector<std::int32_t> scores;
    TallyInMemory tally;
    for (int step = 0; step < 2000; ++step) {
        std::int32_t score = step % 3 ? small_score(random) : any_score(random);  // many ties
        if (!scores.empty() && step % 4 == 0) {
            std::size_t who = random() % scores.size();
            tally.add(scores[who], -1);
            scores[who] = score;
        } else {
            scores.push_back(score);
        }
        tally.add(score, +1);
        std::int32_t probe = scores[random() % scores.size()];
        std::int64_t ahead = std::count_if(scores.begin(), scores.end(), [&](auto s) { return s > probe; });
        ASSERT_EQ(tally.ahead_of(probe), ahead) << "step " << step;
    }
}

TEST(ServerRankStore, RanksOfManyPlayersMatchPlainCounting) {
    TempFolder folder;
    server::SqliteRankStore store(folder.path() / "ranking.sqlite3");
    std::mt19937 random(11);
    const char* countries[] = {"KR", "US", "DE", ""};
    struct Best {
        std::int32_t score;
        std::string geo;
    };
    std::map<std::string, Best> best;
    for (int i = 0; i < 400; ++i) {
        std::string uid = "p" + std::to_string(random() % 150);  // players come back, some better, some worse
        server::RankUpload upload;
        upload.game = "lt_dashorbit";
        upload.uid = uid;
        upload.score = static_cast<std::int32_t>(random() % 1000);
        upload.geo = countries[random() % std::size(countries)];
        server::Ranks ranks = store.submit(upload);

        auto it = best.find(uid);
        if (it == best.end() || upload.score > it->second.score) best[uid] = {upload.score, upload.geo};
        const Best& mine = best[uid];
        std::int64_t world = 1, country = 1;
        for (const auto& [other, b] : best) {
            world += b.score > mine.score;
            country += b.geo == mine.geo && b.score > mine.score;
        }
        ASSERT_EQ(ranks.world, world) << "upload " << i;
        ASSERT_EQ(ranks.country, mine.geo.empty() ? 0 : country) << "upload " << i;
    }
    EXPECT_EQ(store.player_count(), static_cast<std::int64_t>(best.size()));
}

TEST(ServerRankStore, KeepsItsPlayersAcrossReopening) {
    TempFolder folder;
    server::RankUpload upload;
    upload.game = "lt_dashorbit";
    upload.uid = "p1";
    upload.score = 900;
    upload.geo = "KR";
    {
        server::SqliteRankStore store(folder.path() / "ranking.sqlite3");
        store.submit(upload);
        upload.uid = "p2";
        upload.score = 800;
        store.submit(upload);
    }
    server::SqliteRankStore reopened(folder.path() / "ranking.sqlite3");
    EXPECT_EQ(reopened.best("p1")->score, 900);
    upload.score = 0;
    server::Ranks ranks = reopened.submit(upload);
    EXPECT_EQ(ranks.world, 2);
    EXPECT_EQ(ranks.country, 2);
}

}  // namespace
}  // namespace server_test
