// The battle stage in a real game runtime, in a room of a real room server on loopback, with
// the other player scripted on a bare room client: the opponent opens the room and its car and
// skin call are there before this game joins, so what this game sees is what a later joiner
// sees. Checks the grid, the buffered skin call, the start the service sets, the result the
// service decides (a loss, since the opponent finishes first) shown and paid once, a leaver in
// the countdown cancelling the battle, and a lost connection ending it at once.
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "battle/net_car.h"
#include "battle/net_load_mgr.h"
#include "battle/net_player.h"
#include "battle/net_stale_car.h"
#include "battle/net_ui_main.h"
#include "battle/network_mgr.h"
#include "battle/panel_net_access.h"
#include "core/game_mgr.h"
#include "core/text_rows.h"
#include "engine/config.h"
#include "engine/log.h"
#include "engine/render_data.h"
#include "engine/runtime.h"
#include "localisation/language_mgr.h"
#include "net/net_service.h"
#include "net/network_view.h"
#include "net/room_client.h"
#include "physics/box_collider.h"
#include "physics/rigidbody.h"
#include "race/hud_text.h"
#include "scenes/scenes.h"
#include "scenes/stage_battle.h"
#include "server/rooms/room_server.h"
#include "ui/button.h"
#include "ui/input_field.h"
#include "ui/text.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kCarResource = "Net/Prefabs/SportCar03_A_U";
// The line the test's room service judges finishes against: nearer than the stage's, so the
// scripted opponent gets there in a few seconds at a speed a car can reach.
constexpr float kRefereeFinishZ = 400.0f;
constexpr float kOpponentSpeed = 140.0f;

class Battle_Room : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::set_quiet(true);
        data_ = fs::temp_directory_path() / ("dash-battle-room-" + std::to_string(::getpid()));
        fs::remove_all(data_);
        fs::create_directories(data_);
        rooms::ServerOptions server_options;
        server_options.referee.finish_z = kRefereeFinishZ;
        server_ = std::make_unique<rooms::RoomServer>(server_options);
        std::string error;
        ASSERT_TRUE(server_->start(error)) << error;

        engine::RuntimeOptions options;
        options.data_dir = data_;
        options.asset_roots = {DASH_TEST_GENERATED_ASSETS_DIR, DASH_TEST_ASSETS_DIR};
        game_ = std::make_unique<engine::Runtime>(options);
        scenes::register_all(*game_);
        ASSERT_TRUE(game_->load_scene_now(scenes::kFirstScene));
        game_->tick(kFrame);  // the managers start
        ASSERT_NE(Game_MGR::Instance, nullptr);
        game_->service<Race_Session>().Set_Mode(GAME_MODE::BATTLE);
    }
    void TearDown() override {
        subscriptions_.clear();
        game_.reset();
        opponent_.reset();
        server_.reset();
        fs::remove_all(data_);
    }

    net::ClientOptions options_for(const std::string& nickname) const {
        net::ClientOptions o;
        o.port = server_->port();
        o.nickname = nickname;
        return o;
    }
    // Turns the server, the opponent and the game (one frame) until `done` or `seconds` pass.
    bool pump_until(const std::function<bool()>& done, double seconds, const std::function<void()>& extra = {}) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < give_up) {
            if (server_) server_->poll(0);
            if (extra) extra();
            if (opponent_) opponent_->poll();
            game_->tick(kFrame);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    Net_UI_Main* hud() const {
        engine::SceneObject* canvas = game_->find("Canvas");
        return canvas ? canvas->get<Net_UI_Main>() : nullptr;
    }
    Network_MGR* manager() const {
        engine::SceneObject* object = game_->find("Network_MGR");
        return object ? object->get<Network_MGR>() : nullptr;
    }
    // The opponent's call to the stage's scene view (Network_MGR).
    void opponent_calls_manager(const std::string& method, std::vector<net::Value> args) {
        ASSERT_TRUE(
            opponent_->send_call({net::make_object_id(0, Network_MGR::SCENE_VIEW_NUMBER), method, false, args}));
    }

    // The opponent opens the room, loads the stage for it, makes its car and sends its skin
    // call (buffered), all before this game connects; then this game joins at random.
    void opponent_waits_then_game_joins() {
        opponent_ = std::make_unique<net::RoomClient>();
        std::string error;
        ASSERT_TRUE(opponent_->connect(options_for("Rival"), error)) << error;
        ASSERT_TRUE(pump_until([&] { return opponent_->connected(); }, 5));
        ASSERT_TRUE(opponent_->create_room(2));
        ASSERT_TRUE(pump_until([&] { return opponent_->in_room(); }, 5));
        ASSERT_TRUE(opponent_->load_scene(scenes::kStageBattle));
        opponent_car_ = opponent_->next_object_id();
        ASSERT_TRUE(opponent_->send_instantiate({opponent_car_, kCarResource, {-1.23f, 0.0f, 0.0f}, {1, 0, 0, 0}, 0}));
        ASSERT_TRUE(opponent_->send_call(
            {opponent_car_, "RPC_Set_Skin", true, {std::int32_t{0}, std::int32_t{2}, std::string("Rival")}}));
        subscriptions_.push_back(
            opponent_->events.start_armed.subscribe([this](std::uint32_t, double start) { opponent_start_ = start; }));
        subscriptions_.push_back(opponent_->events.battle_result.subscribe(
            [this](const net::msg::BattleResult& result) { opponent_result_ = result; }));
        pump_until([] { return false; }, 0.2);

        net().set_follow_room_scene(true);
        ASSERT_TRUE(net().client().connect(options_for("Local"), error)) << error;
        ASSERT_TRUE(pump_until([&] { return net().client().connected(); }, 5));
        ASSERT_TRUE(net().client().join_random());
        ASSERT_TRUE(
            pump_until([&] { return game_->scene_name() == scenes::kStageBattle && Net_Player::Local_Player(); }, 10))
            << "the game did not follow the room into the stage";
    }
    Net_Player* opponent_player() const {
        auto* view = net().find_view(opponent_car_);
        return view ? view->get<Net_Player>() : nullptr;
    }
    net::NetService& net() const { return game_->service<net::NetService>(); }
    // The opponent's car drives from the grid at GO straight down its lane, streamed as its
    // owner would; once over the service's line it reports its finish.
    void opponent_drives() {
        const double go = opponent_start_ + rooms::RefereeRules{}.countdown;
        const double now = opponent_->network_time();
        if (opponent_start_ == 0.0 || now < go || now < next_state_) return;
        next_state_ = now + 0.05;
        const float z = static_cast<float>(now - go) * kOpponentSpeed;
        opponent_->send_state({opponent_car_, now, {-1.23f, 0.0f, z}, {1, 0, 0, 0}, {0.0f, 0.0f, kOpponentSpeed}});
        if (z >= kRefereeFinishZ) opponent_->report_finish(net::FinishKind::Line, now, {-1.23f, 0.0f, z});
    }

    fs::path data_;
    std::unique_ptr<rooms::RoomServer> server_;
    std::unique_ptr<engine::Runtime> game_;
    std::unique_ptr<net::RoomClient> opponent_;
    net::ObjectId opponent_car_ = 0;
    double opponent_start_ = 0.0;
    double next_state_ = 0.0;
    std::optional<net::msg::BattleResult> opponent_result_;
    std::vector<net::Subscription> subscriptions_;
};

TEST_F(Battle_Room, ALaterJoinerGetsTheGridTheNameTagAndTheSharedStart) {
    opponent_waits_then_game_joins();
    engine::SceneObject* mine = Net_Player::Local_Player();
    ASSERT_NE(mine, nullptr);
    EXPECT_FLOAT_EQ(mine->transform().position().x, Network_MGR::OTHER_START.x)
        << "not the master: the right of the grid";

    // The opponent's car and its skin call, sent before this game was in the room.
    ASSERT_TRUE(pump_until([&] { return opponent_player() && !opponent_player()->m_NickName.empty(); }, 5));
    Net_Player& rival = *opponent_player();
    EXPECT_EQ(rival.m_NickName, "Rival");
    engine::Transform* tag = rival.transform().find("Net_Name(Clone)");
    ASSERT_NE(tag, nullptr) << "no name tag over the opponent's car";
    ASSERT_NE(tag->child(0), nullptr);
    EXPECT_EQ(tag->child(0)->object().get<ui::Text>()->text, "Rival");
    EXPECT_NEAR(tag->local_position().y, 1.5f, 1e-5f);
    auto* rival_body = rival.get<physics::Rigidbody>();
    ASSERT_NE(rival_body, nullptr);
    pump_until([] { return false; }, 0.1);
    EXPECT_TRUE(rival_body->kinematic()) << "the opponent's copy is placed by its stream, not by physics";

    // Both cars are in: the service sets the start a little ahead and confirms it to both.
    Network_MGR* room = manager();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(pump_until([&] { return room->m_Net_Ready == 1; }, 5)) << "no start time arrived";
    const float armed_at = room->Network_Time();
    EXPECT_GT(room->m_fStart_Time, armed_at);
    EXPECT_LT(room->m_fStart_Time - armed_at, rooms::RefereeRules{}.start_lead + 0.1);
    EXPECT_FLOAT_EQ(room->m_fStart_Time, static_cast<float>(opponent_start_)) << "the two members start apart";
    EXPECT_EQ(Game_MGR::Instance->m_State, RACE_PHASE::READY);

    // A start call from the opponent to the stage's view is nothing the stage listens to.
    opponent_calls_manager("RPC_Net_Ready", {room->Network_Time() + 30.0f});
    ASSERT_TRUE(pump_until([&] { return room->m_Net_Ready == 0; }, 5));
    EXPECT_GE(room->Network_Time(), static_cast<float>(opponent_start_));
    ASSERT_TRUE(pump_until([&] { return Game_MGR::Instance->m_State == RACE_PHASE::RACING; }, 10))
        << "the countdown never said GO";
}

TEST_F(Battle_Room, TheServicesResultEndsTheBattleAsTheOpponentsWinOnceOnly) {
    opponent_waits_then_game_joins();
    ASSERT_TRUE(pump_until([&] { return Game_MGR::Instance->m_State == RACE_PHASE::RACING; }, 15))
        << "the race did not start";
    Net_UI_Main* battle = hud();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->m_Car_Ctr, nullptr);
    battle->m_Car_Ctr->Car_Accel(true);  // some distance, so the result pays something
    const int gold_before = Game_MGR::Instance->Gold();

    // The opponent gets over the line first; the service says so to both.
    ASSERT_TRUE(
        pump_until([&] { return Game_MGR::Instance->m_State == RACE_PHASE::RESULT; }, 10, [&] { opponent_drives(); }))
        << "the service's result ended nothing";
    EXPECT_EQ(battle->m_Net_Win, 0);
    ASSERT_TRUE(opponent_result_.has_value()) << "the opponent was not told";
    EXPECT_EQ(opponent_result_->winner, opponent_->actor()) << "the two clients were told different results";
    EXPECT_EQ(server_->stats().battles.battles_decided, 1u);
    // The result sequence runs to the payment.
    ASSERT_TRUE(pump_until([&] { return Game_MGR::Instance->Gold() > gold_before; }, 10)) << "the result paid nothing";
    pump_until([] { return false; }, 1.0);
    engine::Transform* title = game_->find("Canvas")->transform().find("UI_Result");
    ASSERT_NE(title, nullptr);
    engine::Transform* title_text = title->child(0)->find("Text_Title_Str");
    ASSERT_NE(title_text, nullptr);
    EXPECT_EQ(title_text->object().get<ui::Text>()->text, Language_Text(Net_UI_Main::TITLE_LOSS));
    const int gold_paid = Game_MGR::Instance->Gold();

    // The opponent leaves after the result: nothing is decided or paid again.
    opponent_.reset();  // disconnects at once
    ASSERT_TRUE(pump_until([&] { return net().client().players().size() == 1; }, 15));
    pump_until([] { return false; }, 1.0);
    EXPECT_EQ(Game_MGR::Instance->Gold(), gold_paid) << "the result was paid a second time";
    EXPECT_EQ(Game_MGR::Instance->m_State, RACE_PHASE::RESULT);
    EXPECT_EQ(server_->stats().battles.battles_decided, 1u);
}

TEST_F(Battle_Room, AnOpponentLeavingInTheCountdownCancelsTheBattleAndTheStageWaitsAgain) {
    opponent_waits_then_game_joins();
    Network_MGR* room = manager();
    ASSERT_TRUE(pump_until([&] { return manager() && manager()->m_Net_Ready == 1; }, 5)) << "no start armed";
    opponent_.reset();
    ASSERT_TRUE(pump_until([&] { return server_->stats().battles.battles_cancelled == 1; }, 5));
    // The stage starts afresh: a new own car, no countdown, no result, the room open again.
    ASSERT_TRUE(pump_until(
        [&] { return manager() != room && manager() && Net_Player::Local_Player() && net().client().in_room(); }, 10))
        << "the stage did not start again";
    pump_until([] { return false; }, 4.0);
    EXPECT_EQ(Game_MGR::Instance->m_State, RACE_PHASE::READY) << "a race ran without an opponent";
    EXPECT_EQ(manager()->m_Net_Ready, 0);
    ASSERT_NE(hud(), nullptr);
    EXPECT_TRUE(hud()->m_bLife) << "a cancelled battle ran its end";
    EXPECT_EQ(server_->stats().battles.battles_decided, 0u);

    // The next player to search is matched into this room and a new battle starts.
    net::RoomClient next;
    std::string error;
    ASSERT_TRUE(next.connect(options_for("Next"), error)) << error;
    ASSERT_TRUE(pump_until([&] { return next.connected(); }, 5, [&] { next.poll(); }));
    ASSERT_TRUE(next.join_random());
    ASSERT_TRUE(pump_until([&] { return next.in_room(); }, 5, [&] { next.poll(); }));
    EXPECT_EQ(next.room_id(), net().client().room_id());
    ASSERT_TRUE(next.send_instantiate({next.next_object_id(), kCarResource, {-1.23f, 0.0f, 0.0f}, {1, 0, 0, 0}, 0}));
    ASSERT_TRUE(pump_until([&] { return manager()->m_Net_Ready == 1; }, 5, [&] { next.poll(); }))
        << "no start with the new opponent";
}

TEST_F(Battle_Room, ALostConnectionEndsTheRaceAtOnceAndSaysSo) {
    opponent_waits_then_game_joins();
    ASSERT_TRUE(pump_until([&] { return Game_MGR::Instance->m_State == RACE_PHASE::RACING; }, 15))
        << "the race did not start";
    server_.reset();  // the service goes away
    const auto lost_at = std::chrono::steady_clock::now();
    ASSERT_TRUE(pump_until([&] { return hud()->Lost_Connection(); }, 6)) << "the lost connection went unnoticed";
    EXPECT_LT(std::chrono::steady_clock::now() - lost_at, std::chrono::seconds(1)) << "not at once";
    ASSERT_TRUE(pump_until([&] { return Game_MGR::Instance->m_State == RACE_PHASE::RESULT; }, 5));
    EXPECT_EQ(hud()->m_Net_Win, 0) << "nobody decided a win";
    pump_until([] { return false; }, 1.5);
    engine::Transform* title = game_->find("Canvas")->transform().find("UI_Result");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->child(0)->find("Text_Title_Str")->object().get<ui::Text>()->text,
              Language_MGR::Instance->Get_Text(text_row::Battle_Connection_Lost));
}

TEST_F(Battle_Room, AnItemTheOpponentTakesGoesHereTooButScoresNothingHere) {
    opponent_waits_then_game_joins();
    ASSERT_TRUE(pump_until([&] { return Game_MGR::Instance->m_State == RACE_PHASE::RACING; }, 15))
        << "the race did not start";
    auto* items = game_->find("Road")->get<Net_Load_MGR>();
    ASSERT_NE(items, nullptr);
    ASSERT_GE(items->m_Item_Booster.size(), 2u);
    engine::SceneObject& taken = *items->m_Item_Booster[0];
    engine::SceneObject& other = *items->m_Item_Booster[1];
    const engine::Vec3 at = taken.transform().position();
    const int nitro_before = Game_MGR::Instance->m_LOG_Item_Nitri_Count;

    // The opponent's car, as its owner streams it, drives onto the item.
    double next_state = 0.0;
    const auto stream = [&] {
        const double now = opponent_->network_time();
        if (now < next_state) return;
        next_state = now + 0.05;
        opponent_->send_state({opponent_car_, now, at, {1, 0, 0, 0}, {0.0f, 0.0f, 0.0f}});
    };
    ASSERT_TRUE(pump_until([&] { return !taken.active_self(); }, 5, stream))
        << "the item the opponent took stays on this client's road";
    EXPECT_TRUE(other.active_self()) << "an item the opponent never touched went too";
    EXPECT_EQ(Game_MGR::Instance->m_LOG_Item_Nitri_Count, nitro_before) << "this client scored the opponent's item";
}

TEST_F(Battle_Room, TheOpponentsCarAtTheFinishDoesNotMakeThisClientTheWinner) {
    opponent_waits_then_game_joins();
    ASSERT_TRUE(pump_until([&] { return Game_MGR::Instance->m_State == RACE_PHASE::RACING; }, 15))
        << "the race did not start";
    engine::SceneObject* rival = net().find_view(opponent_car_) ? &net().find_view(opponent_car_)->object() : nullptr;
    ASSERT_NE(rival, nullptr);
    double next_state = 0.0;
    const auto stream = [&] {
        const double now = opponent_->network_time();
        if (now < next_state) return;
        next_state = now + 0.05;
        opponent_->send_state(
            {opponent_car_, now, {-1.23f, 0.0f, scenes::kBattleFinishZ}, {1, 0, 0, 0}, {0.0f, 0.0f, 0.0f}});
    };
    ASSERT_TRUE(pump_until([&] { return rival->transform().position().z > scenes::kBattleFinishZ - 1.0f; }, 5, stream));
    pump_until([] { return false; }, 0.5, stream);
    EXPECT_EQ(hud()->m_Net_Win, 0);
    EXPECT_EQ(Game_MGR::Instance->m_State, RACE_PHASE::RACING) << "the opponent's copy on this client ended the battle";
}

TEST_F(Battle_Room, AnOpponentWhoseStreamStopsIsNeitherSolidNorOpaqueUntilItComesAgain) {
    opponent_waits_then_game_joins();
    ASSERT_TRUE(pump_until([&] { return Game_MGR::Instance->m_State == RACE_PHASE::RACING; }, 15))
        << "the race did not start";
    engine::SceneObject& rival = net().find_view(opponent_car_)->object();
    auto* stale = rival.get<Net_Stale_Car>();
    ASSERT_NE(stale, nullptr);
    auto colliders = rival.get_all_in_children<physics::BoxCollider>(true);
    ASSERT_FALSE(colliders.empty());
    bool streaming = true;
    double next_state = 0.0;
    const auto stream = [&] {
        const double now = opponent_->network_time();
        if (!streaming || now < next_state) return;
        next_state = now + 0.05;
        opponent_->send_state({opponent_car_, now, {-1.23f, 0.0f, 20.0f}, {1, 0, 0, 0}, {0.0f, 0.0f, 0.0f}});
    };
    pump_until([] { return false; }, 0.5, stream);
    EXPECT_FALSE(stale->Is_Stale());
    EXPECT_TRUE(colliders.front()->enabled());

    streaming = false;  // the opponent's program freezes
    ASSERT_TRUE(pump_until([&] { return stale->Is_Stale(); }, 2, stream)) << "a frozen opponent stays solid";
    for (auto* collider : colliders) EXPECT_FALSE(collider->enabled()) << "a stale car still blocks";
    for (auto* renderer : rival.get_all_in_children<engine::MeshRenderer>(true))
        for (const auto& material : renderer->materials) EXPECT_TRUE(material && material->transparent);

    streaming = true;
    ASSERT_TRUE(pump_until([&] { return !stale->Is_Stale(); }, 2, stream)) << "the stream came back, the car did not";
    EXPECT_TRUE(colliders.front()->enabled());
}

TEST_F(Battle_Room, ACrashIntoTrafficCostsNoFuel) {
    opponent_waits_then_game_joins();
    ASSERT_TRUE(pump_until([&] { return Game_MGR::Instance->m_State == RACE_PHASE::RACING; }, 15))
        << "the race did not start";
    Net_UI_Main& battle = *hud();
    ASSERT_NE(battle.m_Car_Ctr, nullptr);
    // Straight ahead in its lane stands a traffic car: full throttle into it.
    battle.m_Car_Ctr->Car_Accel(true);
    float fuel_before_frame = battle.m_fFuel_Curr;
    float fuel_at_crash = -1.0f, fuel_before_crash = -1.0f;
    ASSERT_TRUE(pump_until(
        [&] {
            if (battle.m_Car_Ctr->m_Hit_Count > 0 && fuel_at_crash < 0.0f) {
                fuel_at_crash = battle.m_fFuel_Curr;
                fuel_before_crash = fuel_before_frame;
            }
            fuel_before_frame = battle.m_fFuel_Curr;
            return fuel_at_crash >= 0.0f;
        },
        15))
        << "the car never met the traffic in its lane";
    // One frame's burn at most, nothing for the crash.
    EXPECT_NEAR(fuel_at_crash, fuel_before_crash, 2.0f * kFrame);
}

TEST_F(Battle_Room, BattleSteeringIsGentlerThanTheRaces) {
    opponent_waits_then_game_joins();
    ASSERT_TRUE(pump_until([&] { return Game_MGR::Instance->m_State == RACE_PHASE::RACING; }, 15))
        << "the race did not start";
    ASSERT_NE(hud()->m_Car_Ctr, nullptr);
    Net_Car& car = static_cast<Net_Car&>(*hud()->m_Car_Ctr);
    Game_MGR::Instance->Game_UI_Tilt(0);
    const struct {
        int sensitivity;
        float steer_max;
    } table[] = {{1, 3.5f}, {2, 5.0f}, {3, 7.0f}, {4, 8.2f}, {5, 9.5f}, {6, 10.5f}, {0, 7.0f}, {7, 7.0f}};
    for (const auto& row : table) {
        Game_MGR::Instance->Game_UI_Sensitivity(row.sensitivity);
        EXPECT_FLOAT_EQ(car.Get_Steer_Max(), row.steer_max) << "sensitivity " << row.sensitivity;
    }

    // Sensitivity 6 at top speed: 1 × lateral factor 7 × handling 35 = 245 a step, limited to 200
    // (the race would take 3 × 245, limited to 450).
    Game_MGR::Instance->Game_UI_Sensitivity(6);
    ASSERT_FLOAT_EQ(car.m_fSteer_Speed, 35.0f);
    auto* body = car.get<physics::Rigidbody>();
    car.m_bTouch_Accel = true;
    car.m_fSpeed_Curr = car.m_fSpeed_Max;
    car.m_bTouch_Right = true;
    for (int frame = 0; frame < 3 && car.m_Steer_Direction.x == 0.0f; ++frame) game_->tick(kFrame);
    ASSERT_FLOAT_EQ(car.m_Steer_Direction.x, 10.5f);
    // One step's sideways speed, less the little the body's drag takes (245 unlimited would give
    // 4.8, the race's 450 give 8.9).
    EXPECT_NEAR(body->velocity().x, 200.0f * 0.02f, 0.15f);
}

// The lobby's matchmaking panel against the real server: the stored nickname, an empty one
// refused, the connection steps, the room created and the stage loaded, and the search time.
TEST_F(Battle_Room, TheLobbyPanelConnectsCreatesARoomAndLoadsTheStage) {
    game_->settings().set_string(Panel_Net_Access::playerNamePrefKey, "Zed");
    ASSERT_TRUE(game_->load_scene_now("Scene_Main"));
    game_->tick(kFrame);
    engine::Transform* found = game_->find("Canvas")->transform().find("Panel_Net_Access");
    ASSERT_NE(found, nullptr);
    Panel_Net_Access& panel = *found->object().get<Panel_Net_Access>();
    game_->service<Race_Session>().Set_Mode(GAME_MODE::NORMAL);
    panel.Net_Open();
    game_->tick(kFrame);
    ASSERT_NE(panel.m_In_T, nullptr);
    EXPECT_EQ(panel.m_In_T->text(), "Zed") << "the stored nickname fills the field";
    EXPECT_EQ(panel.m_T_Net_State->text, Language_Text(Panel_Net_Access::TEXT_STATE));

    // An empty name stops the attempt: nothing changes, nothing connects.
    panel.m_In_T->set_text("");
    panel.Connect();
    EXPECT_FALSE(panel.isConnecting);
    EXPECT_EQ(panel.m_T_Net_State->text, Language_Text(Panel_Net_Access::TEXT_STATE));
    EXPECT_EQ(game_->service<Race_Session>().Mode(), GAME_MODE::NORMAL);

    // The service's address comes from the settings file.
    engine::Config config;
    config.set("room_service_port", server_->port());
    config.set("battle_wait_seconds", 10);
    game_->service<engine::Config>() = config;
    panel.m_In_T->set_text("Neo");
    panel.Connect();
    EXPECT_TRUE(panel.isConnecting);
    EXPECT_EQ(game_->service<Race_Session>().Mode(), GAME_MODE::BATTLE);
    EXPECT_EQ(panel.m_T_Net_State->text, Language_Text(Panel_Net_Access::TEXT_CONNECTING));
    EXPECT_EQ(game_->settings().get_string(Panel_Net_Access::playerNamePrefKey), "Neo");
    // No room is open: it creates one and, alone in it, loads the stage for the room.
    ASSERT_TRUE(pump_until([&] { return game_->scene_name() == scenes::kStageBattle; }, 10)) << "no stage";
    EXPECT_EQ(net().client().nickname(), "Neo");
    EXPECT_EQ(net().client().players().size(), 1u);
    EXPECT_EQ(net().client().room_scene(), scenes::kStageBattle) << "the room's scene, for the next player";

    // Alone in the stage: the waiting panel counts the time, and Cancel goes back to the lobby.
    engine::Transform* wait = game_->find("Canvas_Net")->transform().find("Panel_Wait");
    ASSERT_NE(wait, nullptr);
    pump_until([] { return false; }, 0.5);
    EXPECT_TRUE(wait->object().active_self());
    const ui::Text& wait_text = *wait->find("Text_Wait_Time")->object().get<ui::Text>();
    const std::string waiting = Language_MGR::Instance->Get_Text(text_row::Battle_Waiting_Time);
    EXPECT_EQ(wait_text.text.substr(0, waiting.size()), waiting);
    EXPECT_NE(wait_text.text, waiting + "0:00") << "the wait is not counted";

    // Nobody comes within the settings' wait: out of the room, and the panel says so.
    ASSERT_TRUE(pump_until([&] { return !net().client().in_room(); }, 10)) << "the lone player waits for ever";
    pump_until([] { return false; }, 0.3);
    EXPECT_EQ(wait_text.text, Language_MGR::Instance->Get_Text(text_row::Battle_No_Opponent));
    EXPECT_EQ(game_->scene_name(), scenes::kStageBattle) << "the note went before it could be read";
    wait->find("Btn_Cancel")->object().get<ui::Button>()->on_click.emit();
    ASSERT_TRUE(pump_until([&] { return game_->scene_name() == "Scene_Main"; }, 10)) << "Cancel did not go back";
    EXPECT_FALSE(net().client().in_room());
    EXPECT_TRUE(net().client().connected()) << "leaving the room keeps the connection";
}

}  // namespace
