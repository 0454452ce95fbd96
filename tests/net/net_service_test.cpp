// Two game runtimes, each with its room service, and a real server: networked objects made by
// resource name, remote calls into components, scene synchronisation and synchronised transforms.
#include <thread>

#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "net/net_service.h"
#include "net/network_view.h"
#include "net/synced_transform.h"
#include "room_fixture.h"

namespace {

using namespace net;
using net_test::RoomFixture;

// The battle's car in miniature: it takes its skin and name by a buffered remote call.
struct SkinProbe : engine::Component {
    // -1 marks that no call has arrived, as 0 is a skin the tests really send.
    int car = -1, skin = -1;
    std::string nickname;
    std::uint16_t sender = 0;
    // Looks up the view on its own object, so the NetworkView has to be added before the probe, as
    // add_content does. The lambda's parameter types are the signature a call must match, and the
    // sender is read inside the handler, while the call is being delivered.
    void on_created() override {
        object().get<NetworkView>()->on_call<std::int32_t, std::int32_t, std::string>(
            "RPC_Set_Skin", [this](std::int32_t c, std::int32_t s, const std::string& n) {
                car = c, skin = s, nickname = n;
                sender = object().get<NetworkView>()->call_sender();
            });
    }
};

// The stage's manager, a view placed in the scene with number 1.
struct ReadyProbe : engine::Component {
    // Keeps each time received rather than the last one, so a test can tell that a second,
    // mismatched call never got through.
    std::vector<float> times;
    void on_created() override {
        object().get<NetworkView>()->on_call<float>("RPC_Net_Ready", [this](float t) { times.push_back(t); });
    }
};

// Each runtime gets the same scenes and template under the same names, because only names cross
// the network and each side builds its own objects from them.
void add_content(engine::Runtime& runtime) {
    runtime.register_scene("Scene_Main", [](engine::Runtime& r) { r.create_object("Lobby"); });
    runtime.register_scene("Stage_Battle", [](engine::Runtime& r) {
        auto& manager = r.create_object("Network_MGR");
        // Both runtimes build the stage with this function, so number 1 names the manager's view
        // on either side and a call from one finds its counterpart on the other.
        manager.add<NetworkView>(std::uint16_t{1});
        manager.add<ReadyProbe>();
    });
    runtime.resources().add_template("Prefabs/Test_Car", [](engine::Runtime& r) {
        auto& car = r.create_object("Test_Car");
        car.add<NetworkView>();
        car.add<SyncedTransform>();
        car.add<SkinProbe>();
        return &car;
    });
}

class Service : public RoomFixture {
protected:
    struct Game {
        engine::Runtime runtime;
        // Bound from runtime, so it must stay declared after it: members are initialised in
        // declaration order.
        NetService& net = runtime.service<NetService>();
        Game() {
            add_content(runtime);
            runtime.load_scene_now("Scene_Main");
            net.set_follow_room_scene(true);
        }
    };

    // Each tick advances a game by a fixed 1/60 s however long the real step took. Only games
    // passed to connect() are in the list.
    void tick_all() {
        for (Game* g : games_) g->runtime.tick(1.0f / 60.0f);
    }
    // Ticks the games while waiting, so a condition that depends on a runtime, such as a scene
    // having loaded, can come true.
    bool run_until(const std::function<bool()>& done, double seconds = 5.0) {
        return pump_until(done, seconds, [&] { tick_all(); });
    }
    // The game joins the list before connecting, since run_until ticks only listed games. A failed
    // ASSERT leaves just this helper, and the test body carries on.
    void connect(Game& game, const std::string& nickname) {
        games_.push_back(&game);
        std::string error;
        ASSERT_TRUE(game.net.client().connect(options_for(nickname), error)) << error;
        ASSERT_TRUE(run_until([&] { return game.net.client().connected(); }));
    }
    // Gives null both for a missing object and for a missing component, so it can be polled until
    // the whole object is there.
    template <class T>
    static T* find(Game& g, const std::string& name) {
        engine::SceneObject* o = g.runtime.find(name);
        return o ? o->get<T>() : nullptr;
    }

    // Points at games local to the test body, which are gone by the time the fixture is torn down;
    // nothing may tick them after that.
    std::vector<Game*> games_;
};

TEST_F(Service, TheSecondPlayerFollowsTheSceneAndSeesTheOwnersCar) {
    Game ann, bo;
    connect(ann, "Ann");
    ASSERT_TRUE(ann.net.client().create_room(2));
    ASSERT_TRUE(run_until([&] { return ann.net.client().in_room(); }));
    ann.net.load_level("Stage_Battle");
    ASSERT_TRUE(run_until([&] { return ann.runtime.scene_name() == "Stage_Battle"; }));

    // The owner's copy is returned at once, so it can be used below without waiting for the
    // server.
    engine::SceneObject* mine = ann.net.instantiate("Prefabs/Test_Car", {-1.23f, 0, 0}, {1, 0, 0, 0});
    ASSERT_NE(mine, nullptr);
    auto* my_view = mine->get<NetworkView>();
    EXPECT_TRUE(my_view->owned_here());
    EXPECT_EQ(my_view->owner(), ann.net.client().actor());
    my_view->call("RPC_Set_Skin", CallReach::MembersAndLaterJoiners,
                  {std::int32_t{4}, std::int32_t{2}, std::string("Ann")});
    EXPECT_EQ(mine->get<SkinProbe>()->nickname, "Ann") << "a call to all runs on the sender too, at once";

    // Bo joins later: he loads the master's scene, then gets the car and its buffered call.
    connect(bo, "Bo");
    ASSERT_TRUE(bo.net.client().join_random());
    // Waits for the car itself rather than for in_room(), as the stage has to load first. The
    // checks below follow with no further wait, so the buffered call must be handled together with
    // the creation.
    ASSERT_TRUE(run_until([&] { return find<SkinProbe>(bo, "Test_Car(Clone)") != nullptr; }));
    EXPECT_EQ(bo.runtime.scene_name(), "Stage_Battle");
    engine::SceneObject* copy = bo.runtime.find("Test_Car(Clone)");
    auto* probe = copy->get<SkinProbe>();
    EXPECT_EQ(probe->car, 4);
    EXPECT_EQ(probe->skin, 2);
    EXPECT_EQ(probe->nickname, "Ann");
    EXPECT_EQ(probe->sender, ann.net.client().actor());
    EXPECT_FALSE(copy->get<NetworkView>()->owned_here()) << "owned by the sender";
    EXPECT_NEAR(copy->transform().position().x, -1.23f, 1e-5f);

    // The owner drives; the copy follows, about 100 ms behind.
    for (int i = 0; i < 90; ++i) {
        // The last position is 0.5 × 89 = 44.5, so the wait below for more than 40 leaves room for
        // a copy that trails the owner.
        mine->transform().set_position({-1.23f, 0, 0.5f * float(i)});
        pump_once([&] { tick_all(); });
        // The copy trails by a span of time, so real time has to pass between positions.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    ASSERT_TRUE(run_until([&] { return copy->transform().position().z > 40.0f; }, 2.0));
    EXPECT_NEAR(copy->transform().position().x, -1.23f, 0.01f);

    // A call on the scene's manager view from Bo reaches Ann; one with the wrong arguments
    // reaches no handler.
    auto* bo_manager = bo.runtime.find("Network_MGR")->get<NetworkView>();
    bo_manager->call("RPC_Net_Ready", CallReach::Members, {2.5f});
    // Sent after the good call, so once that one has arrived, the extra 0.1 s of pumping gives
    // this one its chance to show up wrongly.
    bo_manager->call("RPC_Net_Ready", CallReach::Members, {std::string("soon")});
    auto* ann_ready = find<ReadyProbe>(ann, "Network_MGR");
    ASSERT_TRUE(run_until([&] { return ann_ready->times.size() == 1; }));
    pump_for(0.1, [&] { tick_all(); });
    EXPECT_EQ(ann_ready->times, std::vector<float>{2.5f});

    // Ann leaves: her car goes from Bo's scene and Bo becomes the master.
    ASSERT_TRUE(ann.net.client().leave_room());
    ASSERT_TRUE(run_until([&] { return bo.runtime.find("Test_Car(Clone)") == nullptr; }));
    EXPECT_TRUE(bo.net.client().is_master());
    // Uses the pointer taken before Ann left, so Bo's scene must not be rebuilt when the master
    // changes.
    EXPECT_TRUE(bo_manager->owned_here()) << "the master moves the scene's own objects";
}

TEST_F(Service, TheMastersNextSceneIsFollowedAndUnknownTemplatesAreSkipped) {
    Game ann, bo;
    connect(ann, "Ann");
    connect(bo, "Bo");
    ASSERT_TRUE(ann.net.client().create_room(2));
    ASSERT_TRUE(run_until([&] { return ann.net.client().in_room(); }));
    ASSERT_TRUE(bo.net.client().join_random());
    ASSERT_TRUE(run_until([&] { return bo.net.client().in_room(); }));

    ann.net.load_level("Stage_Battle");
    ASSERT_TRUE(run_until([&] { return bo.runtime.scene_name() == "Stage_Battle"; }));
    bo.net.load_level("Scene_Main");  // not the master: only Bo goes
    ASSERT_TRUE(run_until([&] { return bo.runtime.scene_name() == "Scene_Main"; }));
    // Nothing should happen here, so the test allows 0.2 s in which a wrong scene change could
    // still reach Ann.
    pump_for(0.2, [&] { tick_all(); });
    EXPECT_EQ(ann.runtime.scene_name(), "Stage_Battle");

    EXPECT_EQ(ann.net.instantiate("Prefabs/Missing", {}, {1, 0, 0, 0}), nullptr);
    // Registered in Ann's runtime alone: she can make the object, while Bo cannot resolve the name
    // and counts it as unknown.
    ann.runtime.resources().add_template("Prefabs/Only_Here", [](engine::Runtime& r) { return &r.create_object("X"); });
    ASSERT_NE(ann.net.instantiate("Prefabs/Only_Here", {}, {1, 0, 0, 0}), nullptr);
    ASSERT_TRUE(run_until([&] { return bo.net.unknown_targets() == 1; }));
    EXPECT_EQ(bo.runtime.find("X(Clone)"), nullptr);
}

TEST_F(Service, RoomMessagesWaitForTheRoomsSceneAndForgetALeaver) {
    Game ann, bo;
    connect(ann, "Ann");
    ASSERT_TRUE(ann.net.client().create_room(2));
    ASSERT_TRUE(run_until([&] { return ann.net.client().in_room(); }));
    ann.net.load_level("Stage_Battle");
    ASSERT_TRUE(run_until([&] { return ann.runtime.scene_name() == "Stage_Battle"; }));
    auto* car = ann.net.instantiate("Prefabs/Test_Car", {-1.23f, 0, 0}, {1, 0, 0, 0});
    car->get<NetworkView>()->call("RPC_Set_Skin", CallReach::MembersAndLaterJoiners,
                                  {std::int32_t{1}, std::int32_t{0}, std::string("Ann")});

    // Bo's loading screen takes its time: the scene loads only when the test says so.
    std::string asked;
    // Records the name instead of loading. It is set before Bo connects, so the request that comes
    // with joining cannot slip past it.
    bo.net.set_scene_loader([&](const std::string& scene) { asked = scene; });
    connect(bo, "Bo");
    ASSERT_TRUE(bo.net.client().join_random());
    ASSERT_TRUE(run_until([&] { return asked == "Stage_Battle"; }));
    // Time enough for the car's message to arrive, so that its absence means it was held back and
    // not merely late.
    pump_for(0.3, [&] { tick_all(); });
    EXPECT_EQ(bo.runtime.find("Test_Car(Clone)"), nullptr) << "nothing lands in the scene that is about to go";

    ASSERT_TRUE(ann.net.client().leave_room());
    // Bo has to learn that Ann is gone before his scene loads; loading first would let the waiting
    // car appear and test another order of events.
    ASSERT_TRUE(run_until([&] { return bo.net.client().players().size() == 1; }));
    bo.runtime.load_scene(asked);
    pump_for(0.3, [&] { tick_all(); });
    EXPECT_EQ(bo.runtime.scene_name(), "Stage_Battle");
    EXPECT_EQ(bo.runtime.find("Test_Car(Clone)"), nullptr) << "the leaver's car does not come back";
    // The car's buffered call must be dropped along with the car. Delivered alone, it would find
    // no target and be counted here.
    EXPECT_EQ(bo.net.unknown_targets(), 0u);
}

TEST_F(Service, NothingIsMadeOutsideARoom) {
    Game ann;
    connect(ann, "Ann");
    // The template is registered and the client connected, so being outside a room is the one
    // reason left for null.
    EXPECT_EQ(ann.net.instantiate("Prefabs/Test_Car", {}, {1, 0, 0, 0}), nullptr);
}

}  // namespace
