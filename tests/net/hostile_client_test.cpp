// A hostile client speaks raw ENet to the room server: crafted, malformed, oversized and
// forbidden packets are dropped and counted, and they reach nobody.
#include <enet/enet.h>

#include <chrono>

#include "net/wire/enet_library.h"
#include "room_fixture.h"

namespace {

using namespace net;
using net_test::RoomFixture;

// An ENet peer that sends whatever bytes it is given and keeps what comes back.
class RawPeer {
public:
    // A null address makes a host that only connects out. enet_host_connect merely starts the
    // handshake; it completes inside poll(), so `up` stays false until the peer has been polled
    // for a while.
    explicit RawPeer(std::uint16_t port) {
        ensure_enet();
        host_ = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = port;
        peer_ = enet_host_connect(host_, &address, kChannelCount, 0);
    }
    // The reset tells the other side nothing, so the server sees a client fall silent instead of a
    // disconnect. It must precede the destroy, which frees the peer along with its host.
    ~RawPeer() {
        enet_peer_reset(peer_);
        enet_host_destroy(host_);
    }
    // Never waits: it drains the events that are ready and then flushes what send_raw() queued.
    // Nothing reaches the server unless this is called again and again.
    void poll() {
        ENetEvent event;
        while (enet_host_service(host_, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) up = true;
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) up = false;
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                // Decoded before the packet is destroyed, since the bytes belong to the packet. A
                // reply that does not decode is left out, so `received` holds only proper server
                // messages.
                if (auto m = decode_server({event.packet->data, event.packet->dataLength})) received.push_back(*m);
                enet_packet_destroy(event.packet);
            }
        }
        enet_host_flush(host_);
    }
    // ENet copies the bytes, so the caller's vector may go at once, and owns the packet once it is
    // queued. It is sent reliably on either channel, so a lost datagram cannot upset the exact
    // counts the tests expect.
    void send_raw(const std::vector<std::uint8_t>& bytes, std::uint8_t channel = kReliableChannel) {
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
        enet_peer_send(peer_, channel, packet);
    }
    template <class M>
    void send(const M& m, std::uint8_t channel = kReliableChannel) {
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(encode(m, bytes));
        send_raw(bytes, channel);
    }
    // The pointer leads into `received` and may dangle after the next poll(), so copy out any
    // field that is needed later.
    template <class M>
    const M* last() const {
        for (auto it = received.rbegin(); it != received.rend(); ++it)
            if (const M* m = std::get_if<M>(&*it)) return m;
        return nullptr;
    }

    bool up = false;
    std::vector<ServerMessage> received;

private:
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
};

class Hostile : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        ann_ = connect("Ann");
        // Subscribed before Ann has a room, so the counters cover everything her client is told
        // from the start and a zero later means nothing ever reached her.
        subs_.push_back(ann_->events.state.subscribe([this](const msg::State&) { ++ann_states_; }));
        subs_.push_back(ann_->events.call.subscribe([this](const msg::CallDelivery&) { ++ann_calls_; }));
        subs_.push_back(ann_->events.object_created.subscribe([this](const msg::ObjectCreated&) { ++ann_objects_; }));
        subs_.push_back(ann_->events.object_destroyed.subscribe([this](ObjectId) { ++ann_destroyed_; }));
        subs_.push_back(ann_->events.scene_changed.subscribe([this](const std::string&) { ++ann_scenes_; }));
        subs_.push_back(ann_->events.player_entered.subscribe([this](const msg::Player&) { ++ann_entered_; }));
        ann_->create_room(2);
        ASSERT_TRUE(pump_until([&] { return ann_->in_room(); }));
        ann_car_ = ann_->next_object_id();
        ann_->send_instantiate({ann_car_, "Prefabs/Car", {}, {1, 0, 0, 0}, 0});
        pump_for(0.05);
        hostile_ = std::make_unique<RawPeer>(server_->port());
        // The raw peer has to be polled inside the wait, or its handshake would make no progress
        // and `up` would never turn true.
        ASSERT_TRUE(pump_until([&] { return hostile_->up; }, 5.0, [&] { hostile_->poll(); }));
    }
    void pump_hostile(double seconds) {
        pump_for(seconds, [&] { hostile_->poll(); });
    }
    // Greets and joins Ann's room with the schema's own encoder.
    void hostile_joins() {
        // The join can follow without waiting for the Welcome: both go reliably on one channel,
        // which ENet delivers in order, so the server sees the greeting first.
        hostile_->send(msg::Hello{kProtocolVersion, "1", "Mallory"});
        hostile_->send(msg::JoinRandom{});
        ASSERT_TRUE(
            pump_until([&] { return hostile_->last<msg::Joined>() != nullptr; }, 5.0, [&] { hostile_->poll(); }));
        // Ann must have seen the newcomer too, so that this event is not still on its way when a
        // test starts to compare.
        ASSERT_TRUE(pump_until([&] { return ann_entered_ == 1; }));
    }

    std::unique_ptr<RoomClient> ann_;
    std::unique_ptr<RawPeer> hostile_;
    ObjectId ann_car_ = 0;
    int ann_states_ = 0, ann_calls_ = 0, ann_objects_ = 0, ann_destroyed_ = 0, ann_scenes_ = 0, ann_entered_ = 0;
    // Declared last and therefore destroyed first: the callbacks are gone before the counters they
    // write to and before Ann's client.
    std::vector<Subscription> subs_;
};

TEST_F(Hostile, MalformedAndOversizedPacketsAreDroppedAndCounted) {
    // Each entry fails in decoding for a different reason, and the peer has not greeted yet. The
    // fifth claims 250 characters and brings one; the last is a whole message with a byte left
    // over, so a decoder that ignored the rest would let it through.
    const std::vector<std::vector<std::uint8_t>> malformed = {
        {},                                                        // nothing at all
        {0},                                                       // no such type
        {static_cast<std::uint8_t>(Type::Welcome), 0, 0, 0, 0},    // a server's message
        {static_cast<std::uint8_t>(Type::Hello), 1},               // cut short
        {static_cast<std::uint8_t>(Type::Hello), 1, 0, 250, '1'},  // a text longer than the packet
        {static_cast<std::uint8_t>(Type::JoinRandom), 0},          // a byte too many
    };
    for (const auto& packet : malformed) hostile_->send_raw(packet);
    // Filled with a valid type byte, so its size is what condemns it, and it is counted under
    // `oversized` alone: `malformed` must stay at the six packets above.
    hostile_->send_raw(std::vector<std::uint8_t>(kMaxMessageBytes + 200, static_cast<std::uint8_t>(Type::CallRequest)));
    pump_hostile(0.3);
    EXPECT_EQ(server_->stats().malformed, malformed.size());
    EXPECT_EQ(server_->stats().oversized, 1u);
    EXPECT_TRUE(hostile_->received.empty()) << "garbage earns no answer";

    // The server still serves: a proper greeting after all that works.
    hostile_->send(msg::Hello{kProtocolVersion, "1", "Mallory"});
    ASSERT_TRUE(pump_until([&] { return hostile_->last<msg::Welcome>() != nullptr; }, 5.0, [&] { hostile_->poll(); }));
}

TEST_F(Hostile, NothingButAGreetingBeforeBeingGreeted) {
    hostile_->send(msg::JoinRandom{});
    hostile_->send(msg::CallRequest{make_object_id(0, 1), "RPC_Net_Race_Result", false, {std::int32_t{1}}});
    pump_hostile(0.3);
    // Both messages are well formed, so they count as refused and not as malformed; it is the
    // missing greeting that bars them.
    EXPECT_EQ(server_->stats().refused, 2u);
    EXPECT_EQ(ann_entered_, 0);
    EXPECT_EQ(ann_calls_, 0);
}

TEST_F(Hostile, OutsideTheRoomNothingReachesIt) {
    hostile_->send(msg::Hello{kProtocolVersion, "1", "Mallory"});
    pump_hostile(0.1);
    // The counter runs for the whole life of the server, so each stage takes its own starting
    // value and compares the difference.
    const std::uint64_t before = server_->stats().refused;
    hostile_->send(msg::CallRequest{make_object_id(0, 1), "RPC_Net_Race_Result", false, {std::int32_t{1}}});
    hostile_->send(msg::Instantiate{make_object_id(1, 9), "Prefabs/Car", {}, {1, 0, 0, 0}, 0});
    hostile_->send(msg::State{ann_car_, 1.0, {0, 0, 100}, {1, 0, 0, 0}, {}}, kStateChannel);
    hostile_->send(msg::LoadScene{"Scene_Main"});
    hostile_->send(msg::LeaveRoom{});
    pump_hostile(0.3);
    EXPECT_EQ(server_->stats().refused - before, 5u);

    // From a room of its own, Ann's room is just as far away.
    hostile_->send(msg::CreateRoom{2});
    // The peer has not been in a room before, so the first Joined it holds can only answer this
    // request.
    ASSERT_TRUE(pump_until([&] { return hostile_->last<msg::Joined>() != nullptr; }, 5.0, [&] { hostile_->poll(); }));
    const std::uint64_t in_own_room = server_->stats().refused;
    hostile_->send(msg::State{ann_car_, 1.0, {0, 0, 100}, {1, 0, 0, 0}, {}}, kStateChannel);
    hostile_->send(msg::CallRequest{ann_car_, "RPC_Set_Skin", false, {std::int32_t{0}}});
    hostile_->send(msg::Destroy{ann_car_});
    pump_hostile(0.3);
    EXPECT_EQ(server_->stats().refused - in_own_room, 3u);
    // The counters only go up, so a sum of zero proves that each of them is zero.
    EXPECT_EQ(ann_calls_ + ann_objects_ + ann_states_ + ann_scenes_ + ann_destroyed_, 0);
}

TEST_F(Hostile, InTheRoomOnlyItsOwnObjectsAndTheSceneViews) {
    hostile_joins();
    // Copied out at once, because later polls add to the list that last() points into.
    const std::uint16_t mallory = hostile_->last<msg::Joined>()->actor;
    const std::uint64_t before = server_->stats().refused;

    struct Forbidden {
        const char* what;
        std::function<void()> send;
    };
    const Forbidden forbidden[] = {
        {"move Ann's car",
         [&] {
             hostile_->send(msg::State{ann_car_, 1.0, {0, 0, 100}, {1, 0, 0, 0}, {}}, kStateChannel);
         }},
        {"call Ann's car",
         [&] {
             hostile_->send(msg::CallRequest{ann_car_, "RPC_Set_Skin", true, {std::int32_t{0}}});
         }},
        {"destroy Ann's car", [&] { hostile_->send(msg::Destroy{ann_car_}); }},
        {"make an object in Ann's name",
         [&] {
             hostile_->send(msg::Instantiate{make_object_id(ann_->actor(), 50), "Prefabs/Car", {}, {1, 0, 0, 0}, 0});
         }},
        {"make an object with serial 0",
         [&] {
             hostile_->send(msg::Instantiate{make_object_id(mallory, 0), "Prefabs/Car", {}, {1, 0, 0, 0}, 0});
         }},
        {"move a scene object without being the master",
         [&] {
             hostile_->send(msg::State{make_object_id(0, 1), 1.0, {}, {1, 0, 0, 0}, {}}, kStateChannel);
         }},
        {"load a scene for the room without being the master", [&] { hostile_->send(msg::LoadScene{"Scene_Main"}); }},
        {"call an object that does not exist",
         [&] {
             hostile_->send(msg::CallRequest{make_object_id(mallory, 77), "X", false, {}});
         }},
        {"join a second room", [&] { hostile_->send(msg::CreateRoom{2}); }},
    };
    // All nine go out together, on two channels, so they may arrive interleaved. The test relies
    // only on the total: each must be refused exactly once, and none may change what a later one
    // is refused for.
    for (const Forbidden& f : forbidden) f.send();
    pump_hostile(0.3);
    EXPECT_EQ(server_->stats().refused - before, std::size(forbidden));
    EXPECT_EQ(ann_states_, 0);
    EXPECT_EQ(ann_calls_, 0);
    EXPECT_EQ(ann_objects_, 0);
    EXPECT_EQ(ann_destroyed_, 0);
    EXPECT_EQ(ann_scenes_, 0);

    // What it is allowed to do still works: its own object, and calls on the scene's views.
    const ObjectId own = make_object_id(mallory, 1);
    hostile_->send(msg::Instantiate{own, "Prefabs/Car", {}, {1, 0, 0, 0}, 0});
    hostile_->send(msg::State{own, 1.0, {1, 0, 0}, {1, 0, 0, 0}, {}}, kStateChannel);
    hostile_->send(msg::CallRequest{make_object_id(0, 1), "RPC_Net_Ready", false, {2.0f}});
    // The counters were just shown to be zero, so exactly one of each proves that the allowed
    // messages arrived and that no forbidden one slipped in late.
    ASSERT_TRUE(pump_until([&] { return ann_objects_ == 1 && ann_states_ == 1 && ann_calls_ == 1; }, 5.0,
                           [&] { hostile_->poll(); }));
}

TEST_F(Hostile, AFloodIsCutToTheRateLimit) {
    hostile_->send(msg::Hello{kProtocolVersion, "1", "Mallory"});
    // The greeting must be handled first, or the requests would be refused for want of one and not
    // measured against the rate limit.
    pump_hostile(0.1);
    const int flood = 2000;
    for (int i = 0; i < flood; ++i) hostile_->send(msg::TimeRequest{double(i)});
    const auto& stats = server_->stats();
    std::size_t replies = 0;
    // Every request is either answered or counted as limited, so the wait ends when the two add up
    // to 2000, for instance 300 replies and 1700 limited. The replies are counted anew each time
    // because the whole list is scanned again.
    auto count_replies = [&] {
        replies = 0;
        for (const auto& m : hostile_->received) replies += std::holds_alternative<msg::TimeReply>(m);
        return replies + stats.rate_limited == std::size_t(flood);
    };
    ASSERT_TRUE(pump_until(count_replies, 5.0, [&] { hostile_->poll(); }));
    EXPECT_LT(replies, std::size_t(flood) / 2) << "most of the flood earned nothing";
    EXPECT_GE(replies, 240u) << "the burst a client may send at once";
}

TEST_F(Hostile, APeerThatNeverGreetsIsDropped) {
    rooms::ServerOptions options;
    options.hello_timeout_ms = 300;
    // Replaces the server from SetUp with one that allows 300 ms for a greeting. Ann and the first
    // raw peer belonged to the old one, so `silent` is the only client counted below.
    start_server(options);
    RawPeer silent(server_->port());
    ASSERT_TRUE(pump_until([&] { return silent.up; }, 5.0, [&] { silent.poll(); }));
    // Polling goes on during the wait, so ENet's own connection stays alive and it is the missing
    // greeting that gets the peer dropped.
    ASSERT_TRUE(pump_until([&] { return server_->stats().clients == 0 && server_->stats().timed_out == 1; }, 5.0,
                           [&] { silent.poll(); }));
}

// The other way round: a server that sends garbage cannot harm the client either.
TEST(HostileServer, GarbageFromTheServerIsDroppedAndCounted) {
    ensure_enet();
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    // Port 0 lets the system pick a free port; it is read back from the socket below so the client
    // knows where to connect.
    address.port = 0;
    ENetHost* fake = enet_host_create(&address, 4, kChannelCount, 0, 0);
    ASSERT_NE(fake, nullptr);
    ENetAddress bound{};
    enet_socket_get_address(fake->socket, &bound);

    RoomClient client;
    ClientOptions options;
    options.port = bound.port;
    options.nickname = "Ann";
    std::string error;
    ASSERT_TRUE(client.connect(options, error));
    auto send = [](ENetPeer* peer, std::vector<std::uint8_t> bytes) {
        enet_peer_send(peer, kReliableChannel,
                       enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    };
    // Fake server and client share this thread and take turns in the loop, so the deadline is what
    // ends the test if they never get as far as a greeting.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!client.connected() && std::chrono::steady_clock::now() < deadline) {
        ENetEvent event;
        while (enet_host_service(fake, &event, 1) > 0) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                enet_packet_destroy(event.packet);
                // The garbage is queued before the Welcome on the same reliable channel. By the
                // time the client counts as connected it has already handled both bad packets, so
                // the count of 2 below needs no further wait.
                send(event.peer, {static_cast<std::uint8_t>(Type::Joined), 1, 2});         // cut short
                send(event.peer, {static_cast<std::uint8_t>(Type::Hello), 1, 0, 1, '1'});  // a client's message
                std::vector<std::uint8_t> welcome;
                encode(msg::Welcome{1, 0.0}, welcome);
                send(event.peer, welcome);
            }
        }
        client.poll();
    }
    EXPECT_TRUE(client.connected());
    EXPECT_EQ(client.malformed_received(), 2u);
    // The truncated Joined must leave no trace: had it been half applied, the client would believe
    // it was in a room.
    EXPECT_FALSE(client.in_room());
    enet_host_destroy(fake);
}

}  // namespace
