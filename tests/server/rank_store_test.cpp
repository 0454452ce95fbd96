// The same store tests against both back ends: the SQLite file with its ranks counted in
// memory, and Redis with its sorted sets (a real redis-server started by the test).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <thread>

#include "redis_fixture.h"
#include "server/redis_rank_store.h"
#include "services_fixture.h"

namespace server_test {
namespace {

// A place for one back end's data that outlives a store object, so a test can open the same
// ranking again as a restarted service would.
class Backend {
public:
    virtual ~Backend() = default;
    virtual std::unique_ptr<server::RankStore> open() = 0;
};

class SqliteBackend final : public Backend {
public:
    std::unique_ptr<server::RankStore> open() override {
        return std::make_unique<server::SqliteRankStore>(folder_.path() / "ranking.sqlite3");
    }

private:
    TempFolder folder_;
};

class RedisBackend final : public Backend {
public:
    std::unique_ptr<server::RankStore> open() override {
        return std::make_unique<server::RedisRankStore>(*server::parse_redis_url(redis_.url()));
    }

private:
    RedisServer redis_;
};

using MakeBackend = std::function<std::unique_ptr<Backend>()>;

struct BackendCase {
    const char* name;
    MakeBackend make;
};

class RankStoreTest : public ::testing::TestWithParam<BackendCase> {
protected:
    void SetUp() override {
        backend_ = GetParam().make();
        store_ = backend_->open();
    }
    server::RankStore& store() { return *store_; }
    void reopen() {
        store_.reset();
        store_ = backend_->open();
    }

    std::unique_ptr<Backend> backend_;
    std::unique_ptr<server::RankStore> store_;
};

// A race-like upload: 3 000 m in sector 3 can give far more than these scores.
server::RankUpload upload(const std::string& uid, std::int32_t score, const std::string& geo, std::int32_t plays = 1) {
    server::RankUpload u;
    u.game = "lt_dashorbit";
    u.uid = uid;
    u.score = score;
    u.play_count = plays;
    u.car = "QZ300 / MUSCLE CAR";
    u.upgrade_rate = "20.0";
    u.log = "0.0";
    u.sectors = 3;
    u.distance = 3000;
    u.os = "A";
    u.version = "0.1.0";
    u.pickups = "F:2,N:5,T:1";
    u.items = "T,F";
    u.geo = geo;
    return u;
}

struct Best {
    std::int32_t score;
    std::string geo;
};

// Ranks by plain counting over every player's best.
server::Ranks counted(const std::map<std::string, Best>& best, const std::string& uid) {
    const Best& mine = best.at(uid);
    server::Ranks ranks{1, mine.geo.empty() ? 0 : 1};
    for (const auto& [other, b] : best) {
        ranks.world += b.score > mine.score;
        if (!mine.geo.empty()) ranks.country += b.geo == mine.geo && b.score > mine.score;
    }
    return ranks;
}

TEST_P(RankStoreTest, RanksOfManyPlayersMatchPlainCounting) {
    std::mt19937 random(11);
    const char* countries[] = {"KR", "US", "DE", ""};
    std::map<std::string, Best> best;
    for (int i = 0; i < 600; ++i) {
        const std::string uid = "p" + std::to_string(random() % 150);  // players come back, some better, some worse
        // Many ties, and now and then a score at the ends of the range.
        const std::int32_t score = i % 50 == 7 ? 0 : static_cast<std::int32_t>(random() % 1000);
        const server::RankUpload u = upload(uid, score, countries[random() % std::size(countries)]);
        const server::Ranks ranks = store().submit(u);

        // A player's first race is kept, a later one when it beats the best; a start-up
        // upload (score 0) of a player without a race is answered as if ranked, not kept.
        auto it = best.find(uid);
        if (it == best.end() ? u.score > 0 : u.score > it->second.score) best[uid] = {u.score, u.geo};
        std::map<std::string, Best> answered = best;
        answered.try_emplace(uid, Best{u.score, u.geo});
        const server::Ranks expected = counted(answered, uid);
        ASSERT_EQ(ranks.world, expected.world) << "upload " << i;
        ASSERT_EQ(ranks.country, expected.country) << "upload " << i;
    }
    EXPECT_EQ(store().player_count(), static_cast<std::int64_t>(best.size()));
    EXPECT_EQ(store().held_count(), 0);
}

TEST_P(RankStoreTest, ConcurrentUploadsLeaveExactRanks) {
    constexpr int kThreads = 8, kEach = 150;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([this, t] {
            std::mt19937 random(static_cast<unsigned>(t) + 100);
            for (int i = 0; i < kEach; ++i)
                store().submit(upload("c" + std::to_string(random() % 60), static_cast<std::int32_t>(random() % 500),
                                      i % 2 ? "KR" : "US"));
        });
    for (auto& t : threads) t.join();

    // Whatever order the uploads met in, each player's best is the highest it sent, and the
    // ranks the store gives agree with counting over those bests.
    std::map<std::string, Best> best;
    for (int p = 0; p < 60; ++p) {
        const std::string uid = "c" + std::to_string(p);
        if (auto stored = store().best(uid)) best[uid] = {stored->score, stored->geo};
    }
    for (const auto& [uid, b] : best) {
        const server::Ranks ranks = store().submit(upload(uid, 0, "KR"));  // asks without changing anything
        const server::Ranks expected = counted(best, uid);
        EXPECT_EQ(ranks.world, expected.world) << uid;
        EXPECT_EQ(ranks.country, expected.country) << uid;
    }
}

TEST_P(RankStoreTest, KeepsTheBestUploadWholeAndItsPlayersAcrossReopening) {
    server::RankUpload first = upload("p1", 900, "KR", 4);
    first.car = "text with 'quotes'; DROP TABLE players; --";
    store().submit(first);
    store().submit(upload("p2", 800, "KR"));
    store().submit(upload("p1", 700, "US", 5));  // lower: the stored best stays, from KR
    reopen();

    std::optional<server::RankUpload> kept = store().best("p1");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->score, 900);
    EXPECT_EQ(kept->geo, "KR");
    EXPECT_EQ(kept->car, first.car);
    EXPECT_EQ(kept->pickups, first.pickups);
    EXPECT_EQ(kept->distance, 3000);
    EXPECT_FALSE(store().best("nobody"));

    const server::Ranks ranks = store().submit(upload("p2", 0, "KR"));
    EXPECT_EQ(ranks.world, 2);
    EXPECT_EQ(ranks.country, 2);
    EXPECT_EQ(store().player_count(), 2);
    // The play count of 5 reported after the best was remembered too.
    store().submit(upload("p1", 950, "KR", 4));
    EXPECT_EQ(store().best("p1")->score, 900) << "4 plays after 5 cannot be a new race";
}

TEST_P(RankStoreTest, AMoveToAnotherCountryLeavesTheOldOne) {
    store().submit(upload("a", 500, "KR"));
    store().submit(upload("b", 400, "KR"));
    EXPECT_EQ(store().submit(upload("a", 600, "US")).country, 1);
    EXPECT_EQ(store().submit(upload("b", 0, "KR")).country, 1) << "a no longer counts in KR";
    const server::Ranks nowhere = store().submit(upload("c", 100, ""));
    EXPECT_EQ(nowhere.world, 3);
    EXPECT_EQ(nowhere.country, 0) << "no country, no country rank";
}

TEST_P(RankStoreTest, ImplausibleUploadsAreKeptApartCountedAndChangeNoRank) {
    store().submit(upload("honest", 20000, "KR", 10));
    store().submit(upload("rival", 15000, "KR", 3));

    server::RankUpload impossible = upload("cheat", 2000000000, "KR");
    impossible.distance = 100;
    impossible.sectors = 1;
    const server::Ranks refused = store().submit(impossible);
    EXPECT_EQ(refused.world, 0) << "a new player held out has no rank";
    EXPECT_FALSE(store().best("cheat"));

    // A known player going back in plays keeps the ranks of the earlier best.
    const server::Ranks backwards = store().submit(upload("honest", 30000, "KR", 9));
    EXPECT_EQ(backwards.world, 1);
    EXPECT_EQ(store().best("honest")->score, 20000);

    EXPECT_EQ(store().held_count(), 2);
    EXPECT_EQ(store().player_count(), 2);
    EXPECT_EQ(store().submit(upload("rival", 0, "KR", 3)).world, 2) << "the held scores are not ahead of anyone";
    reopen();
    EXPECT_EQ(store().held_count(), 2) << "held uploads are stored";
}

TEST_P(RankStoreTest, UploadsClaimNoMoreRacingThanThePlayerHasHadTime) {
    // 130 km of perfect overtakes reach the top score; no new player has raced for 17 minutes.
    server::RankUpload forged = upload("forger", 2147483647, "KR");
    forged.distance = 130000;
    forged.sectors = 44;
    forged.pickups = "F:0,N:0,T:0";
    EXPECT_EQ(store().submit(forged).world, 0);
    EXPECT_FALSE(store().best("forger"));
    EXPECT_EQ(store().held_count(), 1);

    // Nine races of 100 s fit the quarter of an hour a new player has in hand; the tenth does
    // not, and the clock is kept with the player.
    server::RankUpload race = upload("racer", 1000, "KR");
    race.distance = 12290;
    race.sectors = 6;
    race.pickups = "F:0,N:0,T:0";
    for (int i = 0; i < 9; ++i) {
        race.score += 1000;
        ASSERT_EQ(store().submit(race).world, 1) << "race " << i;
    }
    reopen();
    race.score += 1000;
    store().submit(race);
    EXPECT_EQ(store().best("racer")->score, 10000) << "the tenth race is held";
    EXPECT_EQ(store().held_count(), 2);
    race.score = 0;
    race.distance = 0;
    EXPECT_EQ(store().submit(race).world, 1) << "the score-0 upload claims no racing";
    EXPECT_EQ(store().held_count(), 2);
}

TEST_P(RankStoreTest, StartUpUploadsWithoutARaceAreAnsweredButNotKept) {
    store().submit(upload("racer", 500, "KR"));
    for (int i = 0; i < 100; ++i) {
        const server::Ranks ranks = store().submit(upload("newcomer-" + std::to_string(i), 0, i % 2 ? "KR" : "JP"));
        EXPECT_EQ(ranks.world, 2);
        EXPECT_EQ(ranks.country, i % 2 ? 2 : 1);
    }
    EXPECT_EQ(store().submit(upload("nowhere", 0, "")).country, 0);
    EXPECT_EQ(store().player_count(), 1) << "a flood of start-up uploads fills no store";
    EXPECT_FALSE(store().best("newcomer-1"));
    EXPECT_EQ(store().submit(upload("newcomer-1", 300, "KR")).world, 2) << "its first race ranks it";
    EXPECT_EQ(store().player_count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, RankStoreTest,
                         ::testing::Values(BackendCase{"Sqlite", [] { return std::make_unique<SqliteBackend>(); }},
                                           BackendCase{"Redis", [] { return std::make_unique<RedisBackend>(); }}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace server_test
