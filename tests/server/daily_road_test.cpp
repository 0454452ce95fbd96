// The daily road on the game service: the board in SQLite, and the real service program taking
// a run the real game raced, replaying it, ranking the replayed score and holding forged runs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include <httplib.h>

#include "crypto/base64.h"
#include "program_runner.h"
#include "race/run.h"
#include "race/run_store.h"
#include "redis_fixture.h"
#include "server/daily_verifier.h"
#include "server/game_settings.h"
#include "server/redis_daily_board.h"
#include "server/service_commands.h"
#include "server/sqlite_daily_board.h"
#include "services_fixture.h"

namespace server_test {
namespace {

using server::DailyRun;

constexpr int kDay = 20270103;

// Each store of the board, on a fresh place of its own.
struct Board_Case {
    const char* name;
    std::function<std::shared_ptr<server::DailyBoard>()> make;
};

class Daily_Board : public ::testing::TestWithParam<Board_Case> {};

INSTANTIATE_TEST_SUITE_P(
    Stores, Daily_Board,
    ::testing::Values(
        Board_Case{"SQLite",
                   [] {
                       auto folder = std::make_shared<TempFolder>();
                       auto board = std::make_shared<server::SqliteDailyBoard>(folder->path() / "d.sqlite3");
                       // The folder lives as long as the board.
                       return std::shared_ptr<server::DailyBoard>(board.get(), [board, folder](server::DailyBoard*) {});
                   }},
        Board_Case{"Redis",
                   [] {
                       auto redis = std::make_shared<RedisServer>();
                       auto board = std::make_shared<server::RedisDailyBoard>(*server::parse_redis_url(redis->url()));
                       return std::shared_ptr<server::DailyBoard>(board.get(), [board, redis](server::DailyBoard*) {});
                   }}),
    [](const ::testing::TestParamInfo<Board_Case>& store) { return std::string(store.param.name); });

TEST_P(Daily_Board, RanksEachPlayersBestOfTheDayAndBoundsTheirRuns) {
    const std::shared_ptr<server::DailyBoard> store = GetParam().make();
    server::DailyBoard& board = *store;
    EXPECT_EQ(board.submit(kDay, {"a", "Ann", 500, "run-a1"}), 1);
    EXPECT_EQ(board.submit(kDay, {"b", "Bo", 700, "run-b"}), 1);
    EXPECT_EQ(board.submit(kDay, {"a", "Ann", 400, "run-a2"}), 2) << "a worse run keeps the best";
    EXPECT_EQ(board.submit(kDay, {"c", "Cy", 700, "run-c"}), 2) << "an equal score ranks after the earlier";
    EXPECT_EQ(board.submit(kDay + 1, {"a", "Ann", 10, "run-a3"}), 1) << "each day has its own board";
    EXPECT_EQ(board.submit(kDay, {"a", "Ann", 900, "run-a4"}), 1);

    const std::vector<DailyRun> top = board.top(kDay, 2);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].uid, "a");
    EXPECT_EQ(top[0].run, "run-a4");
    EXPECT_EQ(top[1].uid, "b");
    EXPECT_EQ(board.top(kDay, 10).size(), 3u);

    for (int i = 0; i < server::DailyBoard::kRunsPerPlayerAndDay; ++i) EXPECT_TRUE(board.count_run(kDay, "a"));
    EXPECT_FALSE(board.count_run(kDay, "a")) << "the day's runs are used up";
    EXPECT_TRUE(board.count_run(kDay + 1, "a"));
    EXPECT_TRUE(board.count_run(kDay, "b"));

    board.hold(kDay, "a", 99999, 900);
    EXPECT_EQ(board.held_count(), 1);
    EXPECT_EQ(board.top(kDay, 1)[0].score, 900) << "a held run changes no rank";
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Daily_Service : public ::testing::Test {
protected:
    // One daily-road race of the real game, headless, by the autoplayer: its run file. With
    // `online` the game reaches this service through the settings file the service wrote.
    ::Run Race_Daily_Road(const std::string& player = "game", int seed = 3, bool online = false, int races = 1) {
        const std::filesystem::path game = m_Folder.path() / player;
        const std::string config =
            online ? " --config '" + (m_Folder.path() / "service" / server::kGameSettingsFile).string() + "'" : "";
        const std::string command = std::string(DASH_TEST_BINARY_DIR) +
                                    "/dashorbit --headless --autoplay --daily --max-seconds 900 --races " +
                                    std::to_string(races) + " --seed " + std::to_string(seed) + config +
                                    " --data-dir '" + game.string() + "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::string reason;
        std::optional<::Run> run = Decode_Run(Read(game / "runs" / "last.run"), reason);
        EXPECT_TRUE(run) << reason;
        return run.value_or(::Run{});
    }

    httplib::Result Send(httplib::Client& client, const std::string& uid, const ::Run& run, std::string sig = {}) {
        const std::string bytes = Encode_Run(run);
        if (sig.empty()) sig = server::daily_run_signature(uid, bytes, Signing_Key());
        return client.Post("/dailyfuse/run.php?uid=" + uid + "&sig=" + sig, bytes, "application/octet-stream");
    }

    std::string Signing_Key() const { return m_Service.settings["rank_signing_key"].get<std::string>(); }

    TempFolder m_Folder;
    StartedService m_Service = start(m_Folder.path() / "service");
};

TEST_F(Daily_Service, RanksTheReplayedScoreOfARaceAndHoldsForgedRuns) {
    ::Run honest = Race_Daily_Road();
    ASSERT_NE(honest.Start.Daily_Date, 0);
    ASSERT_GT(honest.Events.size(), 20u);
    httplib::Client client("127.0.0.1", m_Service.port);
    client.set_read_timeout(60);

    // Sent without the track: the service drives its own.
    ::Run sent = honest;
    sent.Track.clear();
    auto ranked = Send(client, "player-one", sent);
    ASSERT_TRUE(ranked);
    ASSERT_EQ(ranked->status, 200) << ranked->body;
    const engine::Json answer = engine::Json::parse(ranked->body);
    EXPECT_EQ(answer["result"], "ranked");
    EXPECT_EQ(answer["score"], honest.End.Score);
    EXPECT_EQ(answer["rank"], 1);

    std::size_t middle = honest.Events.size() / 2;
    while (honest.Events[middle].Channel != Run_Channel::Left && honest.Events[middle].Channel != Run_Channel::Right)
        ++middle;
    ::Run score_edited = sent;
    score_edited.End.Score += 5000;
    ::Run input_changed = sent;
    input_changed.Events[middle].Value = 1 - input_changed.Events[middle].Value;
    ::Run step_dropped = sent;
    step_dropped.Events.erase(step_dropped.Events.begin() + static_cast<std::ptrdiff_t>(middle));
    for (const ::Run* forged : {&score_edited, &input_changed, &step_dropped}) {
        auto held = Send(client, "cheat", *forged);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->status, 200) << held->body;
        EXPECT_EQ(engine::Json::parse(held->body)["result"], "held") << held->body;
    }
    EXPECT_EQ(engine::Json::parse(Send(client, "cheat", score_edited)->body)["score"], honest.End.Score)
        << "the held answer names the score the race really made";

    auto unsigned_run = Send(client, "player-two", sent, std::string(64, '0'));
    ASSERT_TRUE(unsigned_run);
    EXPECT_EQ(unsigned_run->status, 403);
    auto not_a_run =
        client.Post("/dailyfuse/run.php?uid=x&sig=" + server::daily_run_signature("x", "junk", Signing_Key()), "junk",
                    "application/octet-stream");
    ASSERT_TRUE(not_a_run);
    EXPECT_EQ(not_a_run->status, 400);

    // The day's board has the honest run only, with the track the service replayed.
    auto top = client.Get("/dailyfuse/top.php?date=" + std::to_string(honest.Start.Daily_Date) + "&count=5");
    ASSERT_TRUE(top);
    ASSERT_EQ(top->status, 200) << top->body;
    const engine::Json board = engine::Json::parse(top->body);
    ASSERT_EQ(board["runs"].size(), 1u);
    EXPECT_EQ(board["runs"][0]["score"], honest.End.Score);
    std::string reason;
    const std::optional<::Run> ghost =
        Decode_Run(crypto::base64_decode(board["runs"][0]["run"].get<std::string>()).value_or(""), reason);
    ASSERT_TRUE(ghost) << reason;
    EXPECT_EQ(ghost->Track, honest.Track) << "the service's replay drove the race's own track";

    server::SqliteDailyBoard stored(m_Folder.path() / "service" / server::kDailyDatabase);
    EXPECT_EQ(stored.held_count(), 4);

    // Another player's game fetches the day's leader on its ready screen and races beside it
    // (twice: a headless race is over faster than the service answers).
    const ::Run second = Race_Daily_Road("second", 8, true, 2);
    const std::filesystem::path second_runs = m_Folder.path() / "second" / "runs";
    const std::optional<::Run> kept =
        Decode_Run(Read(second_runs / Run_Store::Leader_Name(honest.Start.Daily_Date)), reason);
    ASSERT_TRUE(kept) << reason;
    // The leader when its ready screen last asked: the honest run, or this player's own first run
    // once the service had ranked it above.
    EXPECT_EQ(kept->Start.Daily_Date, honest.Start.Daily_Date);
    EXPECT_GE(kept->End.Score, honest.End.Score);
    const std::string log = Read(m_Folder.path() / "second" / "dashorbit.log");
    EXPECT_NE(log.find("[GHOST] leader's run of " + std::to_string(honest.End.Score) + " points"), std::string::npos)
        << log;
    EXPECT_NE(second.End.Frames, 0u);

    // And its game sent its first run when that race ended: the service replayed it onto the board.
    EXPECT_NE(log.find("[DAILY] the service ranked the run: score "), std::string::npos) << log;
    auto both = client.Get("/dailyfuse/top.php?date=" + std::to_string(honest.Start.Daily_Date));
    ASSERT_TRUE(both);
    EXPECT_EQ(engine::Json::parse(both->body)["runs"].size(), 2u) << both->body;
}

}  // namespace
}  // namespace server_test
