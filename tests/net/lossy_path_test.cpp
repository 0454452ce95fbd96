// Over a path that loses, delays and reorders packets, the opponent's car, shown 100 ms of
// network time behind through the interpolation buffer, still follows the owner's true path.
#include <algorithm>
#include <cmath>
#include <thread>

#include "lossy_relay.h"
#include "net/interpolation_buffer.h"
#include "room_fixture.h"

namespace {

using namespace net;
using net_test::LossyRelay;
using net_test::PathQuality;
using net_test::RoomFixture;

// The owner's car: 25 units/s down the road, weaving across two lanes every 4 s.
glm::vec3 true_position(double t) { return {2.5f * float(std::sin(1.6 * t)), 0.0f, float(25.0 * t)}; }
glm::vec3 true_velocity(double t) { return {2.5f * 1.6f * float(std::cos(1.6 * t)), 0.0f, 25.0f}; }

struct PathCase {
    const char* name;
    PathQuality quality;
    double median_error;  // units; at 25 units/s a frame moves the car 0.4
    double worst_error;   // over the frames not held
    double held_share;    // of the frames, shown held after a gap longer than extrapolation covers
    float correction;     // units across: the jump back onto the path when states resume after a
                          // straight extrapolation through the weave
};

class LossyPath : public RoomFixture, public ::testing::WithParamInterface<PathCase> {};

TEST_P(LossyPath, TheOpponentMovesSmoothlyAlongTheTruePath) {
    const PathCase& path = GetParam();
    LossyRelay relay(server_->port(), path.quality);
    auto pump_relay = [&] { relay.pump(); };
    auto connect_through = [&](const std::string& name) {
        auto client = std::make_unique<RoomClient>();
        std::string error;
        EXPECT_TRUE(client->connect(options_for(name, relay.port()), error));
        clients_.push_back(client.get());
        EXPECT_TRUE(pump_until([&] { return client->connected(); }, 10.0, pump_relay));
        return client;
    };
    auto owner = connect_through("Ann");
    auto viewer = connect_through("Bo");
    ASSERT_TRUE(owner->create_room(2));
    ASSERT_TRUE(pump_until([&] { return owner->in_room(); }, 10.0, pump_relay));
    ASSERT_TRUE(viewer->join_random());
    ASSERT_TRUE(pump_until([&] { return viewer->in_room(); }, 10.0, pump_relay));
    const ObjectId car = owner->next_object_id();
    ASSERT_TRUE(owner->send_instantiate({car, "Prefabs/Car", {}, {1, 0, 0, 0}, 0}));
    pump_for(1.0, pump_relay);  // the clocks settle over the bad path too

    InterpolationBuffer buffer;
    Subscription sub = viewer->events.state.subscribe([&](const msg::State& s) {
        if (s.object == car) buffer.push({s.time, s.position, s.rotation, s.velocity});
    });

    // Frames of ~16 ms for 4 s: the owner sends at 20 Hz, the viewer shows its car each frame.
    const double start = owner->network_time();
    double next_send = start;
    std::vector<double> errors;
    struct Shown {
        double time;
        glm::vec3 position;
        bool held;
    };
    std::vector<Shown> shown;
    int held = 0;
    while (owner->network_time() - start < 4.0) {
        const double now = owner->network_time();
        if (now >= next_send) {
            owner->send_state({car, now, true_position(now), {1, 0, 0, 0}, true_velocity(now)});
            next_send += 0.05;
        }
        pump_once(pump_relay);
        const double show_at = viewer->network_time() - 0.1;
        const Pose pose = buffer.sample(show_at);
        if (show_at > start + 0.5 && pose.kind != Pose::Kind::Empty) {
            // A held car falls behind by design; the error counts where the buffer had
            // something to go on.
            const bool is_held = pose.kind == Pose::Kind::Held;
            if (is_held)
                ++held;
            else
                errors.push_back(glm::length(pose.position - true_position(show_at)));
            shown.push_back({show_at, pose.position, is_held});
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }

    ASSERT_GT(errors.size(), 50u) << "enough frames to judge (a busy machine runs fewer)";
    EXPECT_GT(relay.lost(), 0u) << "the path did lose packets";
    std::sort(errors.begin(), errors.end());
    const double median = errors[errors.size() / 2];
    const double worst = errors.back();
    // A stale or jumping pose would be off by a frame's travel or more. The residue is mostly
    // the two clocks' disagreement (a few ms), which grows with the path's jitter.
    EXPECT_LT(median, path.median_error) << "median error";
    EXPECT_LT(worst, path.worst_error) << "largest error";
    EXPECT_LE(double(held), path.held_share * double(shown.size())) << "frames held after a long gap";

    // Smooth: from frame to frame the car never moves backwards, and never faster than the
    // true car can (25 units/s ahead, 4 units/s across), give or take half again. Frames are
    // measured by the time shown, as a busy machine stretches some of them.
    for (std::size_t i = 1; i < shown.size(); ++i) {
        if (shown[i].held || shown[i - 1].held) continue;  // a held car catches up by design
        const glm::vec3 step = shown[i].position - shown[i - 1].position;
        const float dt = float(shown[i].time - shown[i - 1].time);
        EXPECT_GE(step.z, -0.01f) << "frame " << i;
        EXPECT_LE(step.z, 25.0f * 1.5f * dt + 0.05f) << "frame " << i;
        EXPECT_LE(std::abs(step.x), 4.0f * 1.5f * dt + path.correction) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, LossyPath,
                         ::testing::Values(
                             // 10 % lost each way, 30–50 ms each way: every gap is bridged. On a busy machine a frame
                             // can stretch past two lost states, so the car may extrapolate briefly and be corrected
                             // by as much as after a short gap on the worse path.
                             PathCase{"TenPercentLost", {0.10, 0.030, 0.020}, 0.1, 0.35, 0.0, 0.2f},
                             // A quarter lost each way and 10–70 ms with reordering: now and then five states in a row
                             // go missing, and the car waits where the extrapolation stopped rather than run off; a
                             // straight extrapolation of 250 ms through the weave (6.4 units/s² across) ends up to
                             // 0.2 units off, corrected when the next state arrives. How many frames are held
                             // depends on how the losses fall in real time: room for a busy machine.
                             PathCase{"QuarterLostWithJitter", {0.25, 0.010, 0.060}, 0.2, 1.0, 0.12, 0.25f}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
