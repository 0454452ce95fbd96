// The battle's faults as a table, each against real programs: the room service as a process of
// its own, two headless games played by the autoplayer and, where the case says, a relay that
// loses, delays and reorders their packets. Every case ends with one result that both games
// were told (or, with no service left to decide, no winner at all), or with a cancelled battle.
#include <atomic>
#include <functional>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "net/room_client.h"
#include "program_harness.h"
#include "tests/net/lossy_relay.h"

namespace {

using namespace battle_test;

constexpr const char* kCountdown = "countdown at network time";
constexpr const char* kOver = R"(battle over: (won|lost)( \(connection lost\))?)";
constexpr const char* kDecided = R"(the room service decided battle (\d+): winner actor (\d+))";

// The relay, pumped in a thread of its own for the case's life.
class Relay_Thread {
public:
    Relay_Thread(std::uint16_t server_port, net_test::PathQuality quality) : relay_(server_port, quality) {
        thread_ = std::thread([this] {
            while (!stop_) {
                relay_.pump();
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
        });
    }
    ~Relay_Thread() {
        stop_ = true;
        thread_.join();
    }
    std::uint16_t port() const { return relay_.port(); }

private:
    net_test::LossyRelay relay_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Room holders that never load a scene, heartbeating from a thread of their own.
class Squatters {
public:
    Squatters(std::uint16_t port, int count) {
        for (int i = 0; i < count; ++i) {
            auto client = std::make_unique<net::RoomClient>();
            net::ClientOptions options;
            options.port = port;
            options.nickname = "Squat" + std::to_string(i);
            std::string error;
            EXPECT_TRUE(client->connect(options, error)) << error;
            clients_.push_back(std::move(client));
        }
        thread_ = std::thread([this] {
            while (!stop_) {
                for (auto& c : clients_) {
                    c->poll();
                    if (c->connected() && !c->in_room() && !asked_[c.get()]) asked_[c.get()] = c->create_room(2);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~Squatters() {
        stop_ = true;
        thread_.join();
    }

private:
    std::vector<std::unique_ptr<net::RoomClient>> clients_;
    std::map<net::RoomClient*, bool> asked_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// What a case does once both countdowns ran (or, for a leaver, once the start is confirmed).
enum class Fault { None, KillService, StallFirst, LeaverInCountdown, LeaverInRace };
enum class Ending { OneResult, NoWinner, Cancelled };

struct Fault_Case {
    const char* name;
    Fault fault;
    Ending ending;
    double loss = 0.0;
    double jitter = 0.0;
    int squatters = 0;
};

class Battle_Faults : public ::testing::TestWithParam<Fault_Case> {
protected:
    void SetUp() override {
        engine::log::set_quiet(true);
        root_ = fs::temp_directory_path() /
                ("dashorbit-battle-faults-" + std::to_string(::getpid()) + "-" + GetParam().name);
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

std::optional<std::string> decided(const Game_Client& client) {
    const std::string log = client.log();
    std::smatch match;
    if (!std::regex_search(log, match, std::regex(kDecided))) return std::nullopt;
    return match[1].str() + "/" + match[2].str();
}

TEST_P(Battle_Faults, EndsWithOneResultBothWereToldOrACancel) {
    const Fault_Case& c = GetParam();
    Rooms_Process rooms(root_, {"--scene-timeout-ms", "1500"});
    ASSERT_NE(rooms.port(), 0);
    std::optional<Relay_Thread> relay;
    if (c.loss > 0.0) relay.emplace(rooms.port(), net_test::PathQuality{c.loss, 0.03, c.jitter});
    const std::uint16_t port = relay ? relay->port() : rooms.port();
    std::optional<Squatters> squatters;
    if (c.squatters > 0) {
        squatters.emplace(rooms.port(), c.squatters);
        std::this_thread::sleep_for(std::chrono::seconds(2));  // their rooms exist, and the first have closed
    }

    Game_Client ayla(root_, "Ayla", port, 1);
    ASSERT_TRUE(ayla.wait_for_log("Stage_Battle entered", 60)) << ayla.log();
    Game_Client bruno(root_, "Bruno", port, 2);
    if (c.fault == Fault::LeaverInCountdown) {
        ASSERT_TRUE(bruno.wait_for_log("start confirmed", 60)) << bruno.log();
        bruno.kill();
        ASSERT_TRUE(ayla.wait_for_log("cancelled before the start", 15)) << "the battle was not cancelled";
        std::this_thread::sleep_for(std::chrono::seconds(5));
        EXPECT_EQ(ayla.log().find("battle over"), std::string::npos) << "a battle cancelled before GO had a result";
        EXPECT_EQ(ayla.log().find("Race_Start"), std::string::npos);
        return;
    }
    ASSERT_TRUE(ayla.wait_for_log(kCountdown, 60)) << ayla.log();
    ASSERT_TRUE(bruno.wait_for_log(kCountdown, 60)) << bruno.log();
    if (c.squatters > 0) {
        const auto a = ayla.wait_for_log(R"(joined room (\d+))", 1), b = bruno.wait_for_log(R"(joined room (\d+))", 1);
        ASSERT_TRUE(a && b);
        EXPECT_EQ((*a)[1], (*b)[1]) << "the two players were not matched with each other";
    }
    std::this_thread::sleep_for(std::chrono::seconds(5));  // into the race
    switch (c.fault) {
        case Fault::KillService:
            rooms.kill();
            break;
        case Fault::StallFirst:
            ayla.pause();
            std::this_thread::sleep_for(std::chrono::seconds(7));
            ayla.resume();
            break;
        case Fault::LeaverInRace:
            bruno.kill();
            break;
        default:
            break;
    }

    auto a_over = ayla.wait_for_log(kOver, 120);
    ASSERT_TRUE(a_over) << "Ayla's battle never ended";
    int winners = (*a_over)[1] == "won";
    if (c.fault == Fault::LeaverInRace) {
        EXPECT_EQ((*a_over)[1], "won") << "the one who stayed did not get the race";
        return;
    }
    auto b_over = bruno.wait_for_log(kOver, 120);
    ASSERT_TRUE(b_over) << "Bruno's battle never ended";
    winners += (*b_over)[1] == "won";
    if (c.ending == Ending::NoWinner) {
        EXPECT_EQ(winners, 0) << "a win with no service to decide it";
        EXPECT_FALSE((*a_over)[2].empty()) << "Ayla was not told the connection was lost";
        EXPECT_FALSE((*b_over)[2].empty()) << "Bruno was not told the connection was lost";
        return;
    }
    EXPECT_LE(winners, 1) << "two winners";
    // Both were told one result, unless one of them lost the service (a stalled program is
    // dropped): then only the other was told, and it alone may have won.
    const auto a = decided(ayla), b = decided(bruno);
    ASSERT_TRUE(a || b) << "nobody was told a result";
    if (a && b) {
        EXPECT_EQ(*a, *b) << "the two were told different results";
    }
    if (!a) {
        EXPECT_FALSE((*a_over)[2].empty()) << "Ayla was told nothing and did not lose the service";
    }
    if (!b) {
        EXPECT_FALSE((*b_over)[2].empty()) << "Bruno was told nothing and did not lose the service";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Battle_Faults,
    ::testing::Values(Fault_Case{"ServiceKilledMidRace", Fault::KillService, Ending::NoWinner},
                      Fault_Case{"ClientStalledSevenSeconds", Fault::StallFirst, Ending::OneResult},
                      Fault_Case{"LeaverInTheCountdown", Fault::LeaverInCountdown, Ending::Cancelled},
                      Fault_Case{"SquattersHoldRooms", Fault::LeaverInRace, Ending::OneResult, 0.0, 0.0, 12},
                      Fault_Case{"FivePercentLost", Fault::LeaverInRace, Ending::OneResult, 0.05, 0.03},
                      Fault_Case{"TenPercentLost", Fault::LeaverInRace, Ending::OneResult, 0.10, 0.06},
                      Fault_Case{"TwentyPercentLostWholeBattle", Fault::None, Ending::OneResult, 0.20, 0.2}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
