// What a griefer tries inside and around a room, against a real room server on loopback: many
// connections from one address, rooms held without ever loading a scene, buffered calls to the
// scene or repeated to grow what later joiners get, and a decided room offered to newcomers.
#include "room_fixture.h"

namespace {

using namespace net;
using net_test::RoomFixture;

class Griefing : public RoomFixture {
protected:
    void SetUp() override {
        rooms::ServerOptions options;
        options.max_clients_per_address = 3;
        options.scene_timeout_ms = 400;
        start_server(options);
    }
    // A room of its own with the stage loaded.
    void own_room(RoomClient& client) {
        ASSERT_TRUE(client.create_room(2));
        ASSERT_TRUE(pump_until([&] { return client.in_room(); }));
        ASSERT_TRUE(client.load_scene("Stage_Battle"));
    }
};

TEST_F(Griefing, OneAddressGetsOnlySoManyConnections) {
    auto a = connect("A"), b = connect("B"), c = connect("C");
    RoomClient fourth;
    std::vector<DisconnectCause> causes;
    Subscription sub = fourth.events.disconnected.subscribe(
        [&](DisconnectCause cause, const std::string&) { causes.push_back(cause); });
    std::string error;
    ASSERT_TRUE(fourth.connect(options_for("D"), error));
    clients_.push_back(&fourth);
    ASSERT_TRUE(pump_until([&] { return !causes.empty(); })) << "the fourth connection was let in";
    forget(&fourth);
    EXPECT_EQ(causes[0], DisconnectCause::Refused);
    EXPECT_EQ(fourth.refusal_reason(), static_cast<std::uint8_t>(msg::RefusedReason::Full));
    EXPECT_EQ(server_->stats().address_refused, 1u);

    // A slot given back can be taken again.
    forget(c.get());
    c.reset();
    ASSERT_TRUE(pump_until([&] { return server_->stats().clients == 2; }));
    auto again = connect("E");
    EXPECT_TRUE(again->connected());
}

TEST_F(Griefing, ARoomThatNeverLoadsASceneIsClosedAndItsSquatterTold) {
    auto squatter = connect("Squat");
    auto player = connect("Real");
    int squatter_left = 0;
    Subscription sub = squatter->events.left_room.subscribe([&] { ++squatter_left; });
    ASSERT_TRUE(squatter->create_room(2));
    ASSERT_TRUE(pump_until([&] { return squatter->in_room(); }));
    ASSERT_TRUE(pump_until([&] { return squatter_left == 1; }, 3.0)) << "the empty-handed room stayed";
    EXPECT_EQ(server_->stats().rooms_closed, 1u);
    EXPECT_EQ(server_->stats().rooms, 0u);

    // A room with its stage stays open and is where the next player is matched.
    own_room(*squatter);
    pump_for(0.6);
    ASSERT_TRUE(player->join_random());
    ASSERT_TRUE(pump_until([&] { return player->in_room(); }));
    EXPECT_EQ(player->room_id(), squatter->room_id());
}

TEST_F(Griefing, BufferedCallsAreOnePerMethodAndObjectAndNeverToTheScene) {
    auto ann = connect("Ann");
    own_room(*ann);
    const ObjectId car = ann->next_object_id();
    ASSERT_TRUE(ann->send_instantiate({car, "Prefabs/Car", {}, {1, 0, 0, 0}, 0}));
    for (int i = 0; i < 200; ++i)  // hundreds of name tags, as a griefer would send them
        ASSERT_TRUE(ann->send_call(
            {car, "RPC_Set_Skin", true, {std::int32_t{i}, std::int32_t{0}, std::string("Ann") + std::to_string(i)}}));
    ASSERT_TRUE(ann->send_call({make_object_id(0, 7), "RPC_Anything", true, {std::int32_t{1}}}));
    pump_for(0.5);
    const std::uint64_t refused = server_->stats().refused;
    EXPECT_GE(refused, 1u) << "a buffered call to the scene was kept";

    auto bo = connect("Bo");
    std::vector<msg::CallDelivery> calls;
    Subscription sub = bo->events.call.subscribe([&](const msg::CallDelivery& m) { calls.push_back(m); });
    ASSERT_TRUE(bo->join_random());
    ASSERT_TRUE(pump_until([&] { return bo->in_room(); }));
    pump_for(0.3);
    ASSERT_EQ(calls.size(), 1u) << "a later joiner got every repeat";
    EXPECT_EQ(calls[0].object, car);
    EXPECT_EQ(std::get<std::string>(calls[0].args[2]), "Ann199") << "the newest repeat is the one kept";
}

TEST_F(Griefing, ARoomWhoseBattleIsDecidedIsNeverMatchedAgain) {
    auto ann = connect("Ann"), bo = connect("Bo"), cy = connect("Cy");
    own_room(*ann);
    ASSERT_TRUE(bo->join_random());
    ASSERT_TRUE(pump_until([&] { return bo->in_room(); }));
    for (RoomClient* c : {ann.get(), bo.get()})
        ASSERT_TRUE(c->send_instantiate({c->next_object_id(), "Prefabs/Car", {}, {1, 0, 0, 0}, 0}));
    ASSERT_TRUE(pump_until([&] { return ann->battle() != 0 && bo->battle() != 0; }));
    pump_for(rooms::RefereeRules{}.start_lead + rooms::RefereeRules{}.countdown + 0.2);  // past GO
    ASSERT_TRUE(bo->leave_room());                                                       // Ann wins by walkover
    ASSERT_TRUE(pump_until([&] { return server_->stats().battles.battles_decided == 1; }));

    int failed = 0;
    Subscription sub = cy->events.join_random_failed.subscribe([&](std::uint8_t, const std::string&) { ++failed; });
    ASSERT_TRUE(cy->join_random());
    ASSERT_TRUE(pump_until([&] { return failed == 1 || cy->in_room(); }));
    EXPECT_EQ(failed, 1) << "a newcomer was matched against a player on a result screen";
}

}  // namespace
