// Two service processes sharing one Redis: one leaderboard, whichever process a player reaches.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <filesystem>
#include <map>

#include "program_runner.h"
#include "redis_fixture.h"
#include "services_fixture.h"

namespace server_test {
namespace {

// Each player uploads through one process and is then ranked through both, so the ranks agree only
// if the scores live in the shared Redis and not in a process.
TEST(ServerSharedRedis, TwoServiceProcessesGiveTheSamePlayerTheSameRanks) {
    RedisServer redis;
    TempFolder first_dir, second_dir;
    StartedService first = start(first_dir.path(), {"--store", redis.url()});
    // Both processes sign with the same keys, as instances behind one address do.
    std::filesystem::copy_file(first_dir.path() / "service-keys.json", second_dir.path() / "service-keys.json");
    // The key file has to be in the second folder before this start. The assertion below stops the
    // test if the keys differ, since each upload is signed with the first service's key.
    StartedService second = start(second_dir.path(), {"--store", redis.url()});
    const std::string key = first.settings["rank_signing_key"];
    ASSERT_EQ(second.settings["rank_signing_key"], key);

    // Sends one signed upload to the given process and returns the ranks from its answer.
    auto upload_to = [&](const StartedService& service, const std::string& uid, int score, const std::string& geo) {
        httplib::Client client("127.0.0.1", service.port);
        // The Base64 text may hold '+', '/' and '=', and the signature covers it as written, so
        // the client must not escape it.
        client.set_url_encode(false);
        const std::string q = game_query(game_upload(uid, score, geo));
        auto answer = client.Get(game_rank_target(q, game_hkey(q, key)));
        EXPECT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        return read_rank_answer(answer ? answer->body : "");
    };

    // Players arrive at either process.
    const std::map<std::string, std::pair<int, std::string>> players = {
        {"p1", {900, "KR"}}, {"p2", {700, "KR"}}, {"p3", {800, "US"}}, {"p4", {700, "US"}}, {"p5", {100, "KR"}}};
    // The map runs in key order, so p1, p3 and p5 go to the first process and p2 and p4 to the
    // second. Each country then has players on both sides.
    bool to_first = true;
    for (const auto& [uid, best] : players) {
        upload_to(to_first ? first : second, uid, best.first, best.second);
        to_first = !to_first;
    }

    // A score of 0 serves as a question: it must leave the stored best alone, as p4's expected
    // rank with 700 shows.
    for (const auto& [uid, best] : players) {
        const GameRanks via_first = upload_to(first, uid, 0, best.second);
        const GameRanks via_second = upload_to(second, uid, 0, best.second);
        EXPECT_EQ(via_first.wrank, via_second.wrank) << uid;
        EXPECT_EQ(via_first.lrank, via_second.lrank) << uid;
    }
    EXPECT_EQ(upload_to(second, "p4", 0, "US").wrank, 3) << "p2 and p4 share rank 3 behind 900 and 800";
    // Among US players only p3's 800 is above p4's 700, which gives local rank 2.
    EXPECT_EQ(upload_to(first, "p4", 0, "US").lrank, 2);

    // A new best at one process counts at the other at once.
    EXPECT_EQ(upload_to(first, "p5", 1000, "KR").wrank, 1);
    // p5's 1000 went to the first process, yet p1 with 900 must already be second when asked
    // through the other.
    EXPECT_EQ(upload_to(second, "p1", 0, "KR").wrank, 2);

    EXPECT_EQ(first.program->signal_and_wait(SIGTERM), 0);
    EXPECT_EQ(second.program->signal_and_wait(SIGTERM), 0);
}

TEST(ServerSharedRedis, AServiceThatCannotReachItsRedisSaysSoAndExits) {
    TempFolder dir;
    // The port has no listener, so the store's connection is refused and the start has to end with
    // status 1.
    const int nobody = free_loopback_port();
    EXPECT_EQ(run({"--port", "0", "--data-dir", dir.path().string(), "--store",
                   "redis://127.0.0.1:" + std::to_string(nobody)}),
              1);
}

}  // namespace
}  // namespace server_test
