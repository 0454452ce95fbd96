// A whole battle between two clients through a relay that loses, delays and reorders packets:
// the start the service sets begins both countdowns at the same moment, nobody still sending
// is dropped, and both are told the same one result soon after the first finish.
#include <cmath>
#include <optional>
#include <thread>

#include "lossy_relay.h"
#include "room_fixture.h"

namespace {

using namespace net;
using net_test::LossyRelay;
using net_test::PathQuality;
using net_test::RoomFixture;

constexpr float kFinishZ = 60.0f;

struct BadPath {
    const char* name;
    PathQuality quality;
};

class BadPathBattle : public RoomFixture, public ::testing::WithParamInterface<BadPath> {
protected:
    void SetUp() override {
        rooms::ServerOptions options;
        options.referee.finish_z = kFinishZ;
        start_server(options);
    }
};

// One member as its game would be: it makes its car, streams it at 20 Hz once GO has passed,
// reports its finish at the line and remembers when its countdown began and what it was told.
struct Member {
    std::unique_ptr<RoomClient> client;
    float speed = 0.0f;
    ObjectId car = 0;
    std::optional<double> start_time;
    std::optional<double> countdown_at;  // local seconds its network clock reached the start
    std::optional<msg::BattleResult> result;
    std::optional<double> reported_at, told_at;  // local seconds
    double next_state = 0.0;
    std::vector<Subscription> subs;

    void listen() {
        subs.push_back(client->events.start_armed.subscribe([this](std::uint32_t, double t) { start_time = t; }));
        subs.push_back(client->events.battle_result.subscribe([this](const msg::BattleResult& r) {
            result = r;
            told_at = local_seconds();
        }));
    }
    void frame() {
        const double now = client->network_time();
        if (start_time && !countdown_at && now >= *start_time) countdown_at = local_seconds();
        if (!start_time || now < next_state) return;
        next_state = now + 0.05;
        const double go = *start_time + rooms::RefereeRules{}.countdown;
        const float z = now < go ? 0.0f : static_cast<float>(now - go) * speed;
        client->send_state({car, now, {0, 0, z}, {1, 0, 0, 0}, {0, 0, now < go ? 0.0f : speed}});
        if (z >= kFinishZ && !reported_at) {
            client->report_finish(FinishKind::Line, now, {0, 0, z});
            reported_at = local_seconds();
        }
    }
};

TEST_P(BadPathBattle, BothStartTogetherAndAreToldTheSameOneResult) {
    LossyRelay relay(server_->port(), GetParam().quality);
    Member ann, bo;
    ann.speed = 40.0f;  // Ann is faster: she wins
    bo.speed = 30.0f;
    auto pump_all = [&] {
        relay.pump();
        ann.frame();
        bo.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    for (Member* m : {&ann, &bo}) {
        m->client = std::make_unique<RoomClient>();
        std::string error;
        ASSERT_TRUE(m->client->connect(options_for(m == &ann ? "Ann" : "Bo", relay.port()), error));
        clients_.push_back(m->client.get());
        m->listen();
    }
    ASSERT_TRUE(pump_until([&] { return ann.client->connected() && bo.client->connected(); }, 20.0, pump_all));
    ASSERT_TRUE(ann.client->create_room(2));
    ASSERT_TRUE(pump_until([&] { return ann.client->in_room(); }, 10.0, pump_all));
    ASSERT_TRUE(ann.client->load_scene("Stage_Battle"));  // as the game does (a room without one is closed)
    ASSERT_TRUE(bo.client->join_random());
    ASSERT_TRUE(pump_until([&] { return bo.client->in_room(); }, 10.0, pump_all));
    pump_for(2.0, pump_all);  // as long as a stage takes to load: the clocks settle meanwhile
    for (Member* m : {&ann, &bo}) {
        m->car = m->client->next_object_id();
        ASSERT_TRUE(m->client->send_instantiate({m->car, "Prefabs/Car", {}, {1, 0, 0, 0}, 0}));
    }

    ASSERT_TRUE(pump_until([&] { return ann.countdown_at && bo.countdown_at; }, 10.0, pump_all))
        << "a countdown never began";
    EXPECT_EQ(*ann.start_time, *bo.start_time);
    EXPECT_NEAR(*ann.countdown_at, *bo.countdown_at, 0.05) << "the two countdowns began apart";

    ASSERT_TRUE(pump_until([&] { return ann.result && bo.result; }, 15.0, pump_all))
        << "no result for both: Ann told " << ann.result.has_value() << ", Bo told " << bo.result.has_value()
        << ", Ann connected " << ann.client->connected() << " in room " << ann.client->in_room() << ", Ann reported "
        << ann.reported_at.has_value() << ", Bo reported " << bo.reported_at.has_value() << "; the service decided "
        << server_->stats().battles.battles_decided << ", refused " << server_->stats().battles.finishes_refused
        << " finishes, dropped " << server_->stats().timed_out;
    EXPECT_EQ(ann.result->winner, ann.client->actor());
    EXPECT_EQ(bo.result->winner, ann.client->actor()) << "the two were told different results";
    EXPECT_LT(*bo.told_at - *ann.reported_at, 1.5) << "the result was slow to reach the loser";
    EXPECT_EQ(server_->stats().timed_out, 0u) << "a member still sending was dropped";
    EXPECT_EQ(server_->stats().battles.battles_decided, 1u);
    EXPECT_GT(relay.lost(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Paths, BadPathBattle,
                         ::testing::Values(BadPath{"FivePercentLost", {0.05, 0.020, 0.030}},
                                           BadPath{"TenPercentLost", {0.10, 0.030, 0.060}},
                                           BadPath{"TwentyPercentLostWithJitter", {0.20, 0.030, 0.200}}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
