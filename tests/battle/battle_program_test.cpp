// Two real game programs, each played by the autoplayer under its own nickname, and a real room
// server on a free loopback port in this process: matchmaking, the shared start, the skin call
// of the first player reaching the later joiner, one result for both, and a player who drops
// out mid-race ending the battle for the other. Everything is read from the programs' logs.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "server/rooms/room_server.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kGame = std::string(DASH_TEST_BINARY_DIR) + "/dashorbit";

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

// One headless game client in a data folder of its own.
class Game_Client {
public:
    Game_Client(const fs::path& root, const std::string& nickname, std::uint16_t port, int seed)
        : dir_(root / nickname) {
        fs::create_directories(dir_);
        const fs::path config = root / (nickname + ".json");
        std::ofstream(config) << "{ \"room_service_host\": \"127.0.0.1\", \"room_service_port\": " << port << " }\n";
        std::vector<std::string> args{kGame,     "--headless", "--autoplay",  "--battle",           nickname,
                                      "--races", "1",          "--seed",      std::to_string(seed), "--max-seconds",
                                      "240",     "--data-dir", dir_.string(), "--config",           config.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string out = (root / (nickname + ".out")).string();
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        EXPECT_EQ(posix_spawn(&pid_, kGame.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Game_Client() { kill(); }

    std::string log() const {
        std::ifstream in(dir_ / "dashorbit.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Waits until the log matches `pattern`: the match and its groups, or nothing after `seconds`.
    std::optional<std::vector<std::string>> wait_for_log(const std::string& pattern, double seconds) {
        const std::regex re(pattern);
        const auto give_up = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < give_up) {
            const std::string text = log();
            std::smatch match;
            if (std::regex_search(text, match, re)) return std::vector<std::string>(match.begin(), match.end());
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::nullopt;
    }
    // The exit status once it ends, or nothing when it runs past `seconds`.
    std::optional<int> wait_exit(double seconds) {
        const auto give_up = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < give_up && pid_ > 0) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::nullopt;
    }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    fs::path dir_;
    pid_t pid_ = -1;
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
