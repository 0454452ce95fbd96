// A real room server and real clients on loopback, in one thread.
#include <cmath>

#include "room_fixture.h"

namespace {

using net_test::RoomFixture;
using namespace net;

// What a client heard, for the checks.
struct Ears {
    // The handlers capture `this`, so an Ears must stay where it was built. It hears only what
    // happens after its construction; in tests that use connect(), the greeting is already past.
    explicit Ears(RoomClient& c) {
        subs.push_back(
            c.events.join_random_failed.subscribe([this](std::uint8_t, const std::string&) { ++random_failed; }));
        subs.push_back(c.events.joined_room.subscribe([this] { ++joined; }));
        subs.push_back(c.events.left_room.subscribe([this] { ++left; }));
        subs.push_back(
            c.events.player_entered.subscribe([this](const msg::Player& p) { entered.push_back(p.nickname); }));
        subs.push_back(c.events.player_left.subscribe([this](const msg::Player& p) { gone.push_back(p.nickname); }));
        subs.push_back(c.events.master_changed.subscribe([this](std::uint16_t m) { masters.push_back(m); }));
        subs.push_back(
            c.events.object_created.subscribe([this](const msg::ObjectCreated& m) { objects.push_back(m); }));
        subs.push_back(c.events.call.subscribe([this](const msg::CallDelivery& m) { calls.push_back(m); }));
        subs.push_back(c.events.disconnected.subscribe([this](DisconnectCause cause, const std::string& text) {
            causes.push_back(cause);
            reason = text;
        }));
    }
    int random_failed = 0, joined = 0, left = 0;
    std::vector<std::string> entered, gone;
    std::vector<std::uint16_t> masters;
    std::vector<msg::ObjectCreated> objects;
    std::vector<msg::CallDelivery> calls;
    // A list rather than the last value, so a test can check that the disconnection was reported
    // exactly once.
    std::vector<DisconnectCause> causes;
    std::string reason;
    // Declared last and so destroyed first, while the counters and lists the handlers write to
    // still exist.
    std::vector<Subscription> subs;
};

class Rooms : public RoomFixture {
protected:
    // Joins a random room, creating one when there is none, as the game's panel does.
    void join_or_create(RoomClient& client, Ears& ears) {
        // An Ears may have counted earlier joins, so the waits compare with the counts from before
        // the call. When Ann joins for the second time, `joined` starts at 1 and the wait ends at
        // 2.
        const int failed_before = ears.random_failed, joined_before = ears.joined;
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(client.join_random());
        ASSERT_TRUE(pump_until([&] { return ears.random_failed > failed_before || ears.joined > joined_before; }));
        // The wait ended without a join, so it was the failure that ended it.
        if (ears.joined == joined_before) {
            ASSERT_TRUE(client.create_room(2));
            ASSERT_TRUE(pump_until([&] { return ears.joined > joined_before; }));
        }
    }
};

TEST_F(Rooms, SecondPlayerJoinsAtRandomAndTheMasterHandsOver) {
    auto ann = connect("Ann");
    auto bo = connect("Bo");
    // Declared after the clients, so destroyed before them.
    Ears a(*ann), b(*bo);

    join_or_create(*ann, a);
    EXPECT_EQ(a.random_failed, 1) << "no open room yet: Ann creates one";
    EXPECT_TRUE(ann->is_master());
    EXPECT_EQ(ann->players().size(), 1u);

    join_or_create(*bo, b);
    EXPECT_EQ(b.random_failed, 0) << "Bo finds Ann's room at random";
    EXPECT_EQ(bo->room_id(), ann->room_id());
    EXPECT_FALSE(bo->is_master());
    EXPECT_EQ(bo->master(), ann->actor());
    // Bo can know that he is in the room before Ann's client has read the news, so her side needs
    // its own wait.
    ASSERT_TRUE(pump_until([&] { return a.entered.size() == 1; }));
    EXPECT_EQ(a.entered[0], "Bo");
    EXPECT_EQ(ann->players().size(), 2u);

    // A full room is not offered to a third player.
    auto cy = connect("Cy");
    Ears c(*cy);
    ASSERT_TRUE(cy->join_random());
    ASSERT_TRUE(pump_until([&] { return c.random_failed == 1; }));

    // The master leaves the room but stays connected; Bo becomes the master.
    ASSERT_TRUE(ann->leave_room());
    // Checked before any polling: leaving takes effect in the client at once, while the left_room
    // event is awaited below.
    EXPECT_FALSE(ann->in_room());
    ASSERT_TRUE(pump_until([&] { return a.left == 1 && b.gone.size() == 1; }));
    EXPECT_EQ(b.gone[0], "Ann");
    // `b` has listened since before Bo joined, so a single entry means that joining raised no
    // master change and the handover raised one.
    ASSERT_EQ(b.masters.size(), 1u);
    EXPECT_TRUE(bo->is_master());
    EXPECT_EQ(bo->players().size(), 1u);
    EXPECT_TRUE(ann->connected());

    // The room is open again, and Ann can join it again without connecting anew.
    join_or_create(*ann, a);
    EXPECT_EQ(ann->room_id(), bo->room_id());
    EXPECT_FALSE(ann->is_master());
}

TEST_F(Rooms, BufferedCallsReachLaterJoinersUntilTheirObjectOrOwnerGoes) {
    auto ann = connect("Ann");
    Ears a(*ann);
    join_or_create(*ann, a);
    const ObjectId car = ann->next_object_id();
    ASSERT_TRUE(ann->send_instantiate({car, "Prefabs/Car", {-1.23f, 0, 0}, {1, 0, 0, 0}, 0}));
    const ObjectId spare = ann->next_object_id();
    ASSERT_TRUE(ann->send_instantiate({spare, "Prefabs/Car", {5, 0, 0}, {1, 0, 0, 0}, 0}));
    ASSERT_TRUE(ann->send_call({car, "RPC_Set_Skin", true, {std::int32_t{3}, std::int32_t{1}, std::string("Ann")}}));
    ASSERT_TRUE(ann->send_call({spare, "RPC_Set_Skin", true, {std::int32_t{0}, std::int32_t{0}, std::string("x")}}));
    ASSERT_TRUE(ann->send_call({make_object_id(0, 1), "RPC_Net_Ready", false, {1.5f}}));  // not buffered
    ASSERT_TRUE(ann->send_destroy(spare));  // takes its buffered call along
    // Lets the server handle all of this before Bo joins, so what he receives comes from the
    // buffer and not from live delivery.
    pump_for(0.2);

    auto bo = connect("Bo");
    Ears b(*bo);
    join_or_create(*bo, b);
    ASSERT_TRUE(pump_until([&] { return !b.calls.empty(); }));
    // The first call has arrived; an unwanted second one gets time to show up before the counts
    // are checked.
    pump_for(0.1);
    ASSERT_EQ(b.objects.size(), 1u);
    EXPECT_EQ(b.objects[0].object, car);
    EXPECT_EQ(object_actor(b.objects[0].object), ann->actor()) << "owned by the sender";
    EXPECT_EQ(b.objects[0].resource, "Prefabs/Car");
    // Three calls were sent. The one for `spare` went with its object and the unbuffered one was
    // not kept, which leaves the one for `car`.
    ASSERT_EQ(b.calls.size(), 1u);
    EXPECT_EQ(b.calls[0].method, "RPC_Set_Skin");
    EXPECT_EQ(b.calls[0].sender, ann->actor());
    EXPECT_EQ(std::get<std::string>(b.calls[0].args[2]), "Ann");

    // Once Ann has gone, a new player hears nothing of her car.
    ASSERT_TRUE(ann->leave_room());
    // Bo's news of the departure shows that the server has handled it before Cy asks for a room.
    // Bo stays, so the room outlives Ann.
    ASSERT_TRUE(pump_until([&] { return b.gone.size() == 1; }));
    auto cy = connect("Cy");
    Ears c(*cy);
    join_or_create(*cy, c);
    pump_for(0.2);
    EXPECT_TRUE(c.objects.empty());
    EXPECT_TRUE(c.calls.empty());
}

TEST_F(Rooms, NetworkTimeAgreesBetweenClients) {
    auto ann = connect("Ann");
    auto bo = connect("Bo");
    pump_for(1.0);  // the quick round trips after greeting
    ASSERT_TRUE(ann->clock().synced());
    ASSERT_TRUE(bo->clock().synced());
    for (int i = 0; i < 5; ++i) {
        pump_for(0.05);
        // The three clocks are read one after another, so the tolerance of 5 ms also has to cover
        // the time between the readings.
        const double server = server_->now();
        EXPECT_NEAR(ann->network_time(), bo->network_time(), 0.005);
        EXPECT_NEAR(ann->network_time(), server, 0.005);
    }
}

TEST_F(Rooms, AnotherGameVersionIsRefusedWithItsReason) {
    // Set up by hand because connect() of the fixture expects a greeting, which a refused client
    // does not get.
    RoomClient old;
    Ears ears(old);
    ClientOptions options = options_for("Old");
    options.game_version = "0.9";
    std::string error;
    // Succeeds even for a refused version: the refusal is the server's answer and arrives later as
    // a disconnected event.
    ASSERT_TRUE(old.connect(options, error)) << error;
    clients_.push_back(&old);
    ASSERT_TRUE(pump_until([&] { return !ears.causes.empty(); }));
    // `clients_` holds plain pointers, so a local client is taken out before it goes out of scope.
    forget(&old);
    EXPECT_EQ(ears.causes[0], DisconnectCause::Refused);
    EXPECT_NE(ears.reason.find("game version 0.9"), std::string::npos) << ears.reason;
    EXPECT_NE(ears.reason.find("runs game version 1"), std::string::npos) << ears.reason;
    EXPECT_FALSE(old.connected());
}

TEST_F(Rooms, UnusableConnectOptionsAreRefusedBeforeSending) {
    RoomClient client;
    std::string error;
    // The empty nickname is refused by connect() itself; nothing is polled in this test.
    EXPECT_FALSE(client.connect(options_for(""), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(client.join_random()) << "not connected";
}

TEST_F(Rooms, AServiceThatNeverAnswersEndsInConnectFailed) {
    RoomClient client;
    Ears ears(client);
    // Must come before the server is reset, since options_for() asks it for the port.
    ClientOptions options = options_for("Ann");
    server_.reset();  // nobody listens on the port any more
    options.connect_timeout_ms = 500;
    std::string error;
    ASSERT_TRUE(client.connect(options, error));
    clients_.push_back(&client);
    // pump_until() would poll the server, which no longer exists, so this loop polls the client
    // alone.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ears.causes.empty() && std::chrono::steady_clock::now() < deadline) client.poll();
    forget(&client);
    ASSERT_EQ(ears.causes.size(), 1u);
    EXPECT_EQ(ears.causes[0], DisconnectCause::ConnectFailed);
}

class RoomsWithShortTimeOut : public Rooms {
protected:
    // Replaces the base SetUp() without calling it, so only the server with the short time-out is
    // started.
    void SetUp() override {
        rooms::ServerOptions options;
        options.timeout_ms = 800;
        start_server(options);
    }
};

TEST_F(RoomsWithShortTimeOut, AClientThatStopsAnsweringIsDroppedAndItsRoomTold) {
    auto ann = connect("Ann");
    auto bo = connect("Bo");
    Ears a(*ann), b(*bo);
    join_or_create(*bo, b);  // Bo is the master
    join_or_create(*ann, a);
    // Bo must have heard of Ann before his polling stops, or this wait could not end.
    ASSERT_TRUE(pump_until([&] { return b.entered.size() == 1; }));

    // The client object lives on, so the server meets silence rather than a goodbye.
    forget(bo.get());  // Bo's program hangs: it polls nothing any more
    ASSERT_TRUE(pump_until([&] { return a.gone.size() == 1; }, 6.0)) << "the room was not told";
    EXPECT_EQ(a.gone[0], "Bo");
    // Ann joined second, so she can be master only through the handover.
    EXPECT_TRUE(ann->is_master());
    EXPECT_EQ(server_->stats().timed_out, 1u);
    // The room survives the loss of its master because Ann is still in it.
    EXPECT_EQ(server_->stats().rooms, 1u);
}

}  // namespace
