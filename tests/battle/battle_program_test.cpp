// Two real game programs, each played by the autoplayer under its own nickname, and a real room
// server on a free loopback port in this process: matchmaking, the shared start, the skin call
// of the first player reaching the later joiner, one result for both, and a player who drops
// out mid-race ending the battle for the other. Everything is read from the programs' logs.
#include <atomic>
#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "program_harness.h"
#include "server/rooms/room_server.h"

namespace {

using namespace battle_test;

// A room server polled in its own thread for the test's life.
class Server_Thread {
public:
    explicit Server_Thread(rooms::ServerOptions options) : server_(std::move(options)) {
        std::string error;
        started_ = server_.start(error);
        EXPECT_TRUE(started_) << error;
        if (started_)
            thread_ = std::thread([this] {
                while (!stop_) server_.poll(2);
            });
    }
    ~Server_Thread() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    std::uint16_t port() const { return server_.port(); }

private:
    rooms::RoomServer server_;
    bool started_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

double number(const std::smatch& match, std::size_t group) { return std::stod(match[group].str()); }

class Battle_Program : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::set_quiet(true);
        root_ = fs::temp_directory_path() / ("dashorbit-battle-test-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
    }
    void TearDown() override {
        if (!HasFailure())
            fs::remove_all(root_);
        else
            std::cerr << "logs kept in " << root_ << "\n";
    }
    fs::path root_;
};

TEST_F(Battle_Program, TwoPlayersMeetStartTogetherAndAgreeOnOneResult) {
    Server_Thread server({});
    Game_Client first(root_, "Ayla", server.port(), 1);
    // The first player finds no open room, creates one and waits alone in the stage.
    auto created = first.wait_for_log(R"(joined room (\d+) \(1 of 2 players\))", 60);
    ASSERT_TRUE(created) << "the first player made no room";
    ASSERT_TRUE(first.wait_for_log("Stage_Battle entered", 30));

    Game_Client second(root_, "Bruno", server.port(), 2);
    auto joined = second.wait_for_log(R"(joined room (\d+) \(2 of 2 players\))", 60);
    ASSERT_TRUE(joined) << "the second player did not join at random";
    EXPECT_EQ((*joined)[1], (*created)[1]) << "the second player joined another room";

    ASSERT_EQ(first.wait_exit(150), 0) << first.log();
    ASSERT_EQ(second.wait_exit(30), 0) << second.log();

    int winners = 0;
    double countdown[2] = {0.0, 0.0};
    Game_Client* clients[2] = {&first, &second};
    const char* names[2] = {"Ayla", "Bruno"};
    for (int i = 0; i < 2; ++i) {
        const std::string log = clients[i]->log();
        SCOPED_TRACE(names[i]);
        // Both name tags: the own, and the opponent's (for the later joiner a buffered call).
        EXPECT_NE(log.find(std::string("own car: ") + names[i]), std::string::npos);
        EXPECT_NE(log.find(std::string("opponent's car: ") + names[1 - i]), std::string::npos);

        // The countdown starts at the time the service set once both cars were in: 1.5 s ahead.
        std::smatch second_car, start;
        ASSERT_TRUE(std::regex_search(
            log, second_car,
            std::regex(R"(car of player \d+ in the stage \(2 of 2 players\) at network time ([\d.]+))")));
        ASSERT_TRUE(std::regex_search(log, start, std::regex(R"(countdown at network time ([\d.]+))")));
        const double delay = number(start, 1) - number(second_car, 1);
        EXPECT_GT(delay, 1.0);
        EXPECT_LT(delay, 2.5);
        countdown[i] = number(start, 1);
        const std::regex countdowns("countdown at network time");
        EXPECT_EQ(std::distance(std::sregex_iterator(log.begin(), log.end(), countdowns), std::sregex_iterator()), 1)
            << "the countdown started more than once";

        std::smatch over;
        ASSERT_TRUE(std::regex_search(log, over, std::regex(R"(battle over: (won|lost))")));
        if (over[1] == "won") ++winners;
        EXPECT_NE(log.find("left the room: back to the lobby"), std::string::npos);
    }
    // Both countdowns start at the same network moment (one start time for the room).
    EXPECT_NEAR(countdown[0], countdown[1], 0.05);
    EXPECT_LE(winners, 1) << "both clients think they won";
}

TEST_F(Battle_Program, APlayerDroppingOutMidRaceEndsTheBattleForTheOther) {
    rooms::ServerOptions options;
    options.timeout_ms = 1500;  // the dropped client is noticed quickly
    Server_Thread server(options);
    Game_Client stays(root_, "Ayla", server.port(), 1);
    ASSERT_TRUE(stays.wait_for_log("Stage_Battle entered", 60));
    Game_Client drops(root_, "Bruno", server.port(), 2);
    ASSERT_TRUE(drops.wait_for_log("countdown at network time", 60));
    std::this_thread::sleep_for(std::chrono::seconds(6));  // into the race
    ASSERT_FALSE(drops.log().find("battle over") != std::string::npos) << "the race ended before the drop";
    drops.kill();

    ASSERT_TRUE(stays.wait_for_log("Bruno left the room", 20)) << stays.log();
    auto over = stays.wait_for_log(R"(battle over: (won|lost))", 10);
    ASSERT_TRUE(over) << "the player left alone got no result";
    EXPECT_EQ((*over)[1], "won") << "the room service hands the race to the one who stayed";
    EXPECT_EQ(stays.wait_exit(60), 0) << stays.log();
    EXPECT_NE(stays.log().find("left the room: back to the lobby"), std::string::npos);
}

}  // namespace
