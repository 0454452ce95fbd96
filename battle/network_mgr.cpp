/*
 * Turns the room client's events into the course of a battle: a confirmed start arms a time, the
 * frame callback begins the countdown once network time reaches it, and the announced result goes
 * to the UI. m_Net_Ready holds the armed state, and m_bStarted, set when the countdown begins,
 * blocks any later arming and any return of the waiting panel. Leaving is asked of the room
 * client, and the lobby is loaded from the left_room handler. After a wait that ran out,
 * m_bGave_Up holds that handler back until Cancel is pressed.
 */
#include "battle/network_mgr.h"

#include <fmt/format.h>

#include "battle/net_player.h"
#include "battle/net_ui_main.h"
#include "core/game_mgr.h"
#include "core/text_rows.h"
#include "engine/config.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "localisation/language_mgr.h"
#include "net/net_service.h"
#include "net/network_view.h"
#include "net/room_service_settings.h"
#include "ui/button.h"
#include "ui/text.h"

namespace {

std::string Text_Of(Text_Row Row) { return Language_MGR::Instance ? Language_MGR::Instance->Get_Text(Row) : ""; }

}  // namespace

// The service may be absent, so the pointer can be null and callers must test it before use.
net::NetService* Network_MGR::Net() const { return runtime().find_service<net::NetService>(); }

// Without a service this gives 0, so a start time above 0 stays in the future and the countdown
// does not begin.
float Network_MGR::Network_Time() const {
    const net::NetService* service = Net();
    return service ? static_cast<float>(service->network_time()) : 0.0f;
}

void Network_MGR::on_created() {
    net::RoomClient::Events& events = runtime().service<net::NetService>().client().events;
    m_Subscriptions.push_back(events.player_left.subscribe(
        [](const net::msg::Player& player) { engine::log::info("===>> [NET] {} left the room", player.nickname); }));
    m_Subscriptions.push_back(events.start_armed.subscribe(
        [this](std::uint32_t, double start_time) { RPC_Net_Ready(static_cast<float>(start_time)); }));
    m_Subscriptions.push_back(
        events.battle_result.subscribe([this](const net::msg::BattleResult& result) { RPC_Net_Race_Result(result); }));
    m_Subscriptions.push_back(events.battle_cancelled.subscribe([this](std::uint32_t) { On_Cancelled(); }));
    m_Subscriptions.push_back(
        events.disconnected.subscribe([this](net::DisconnectCause, const std::string&) { On_Connection_Lost(); }));
    // Left for lack of an opponent, the stage stays to say so until the player presses Cancel.
    m_Subscriptions.push_back(events.left_room.subscribe([this] {
        if (!m_bGave_Up) Room_Left();
    }));
}

void Network_MGR::on_start() {
    if (engine::SceneObject* canvas = runtime().find("Canvas")) m_UI_Main = canvas->get<Net_UI_Main>();
    if (!m_UI_Main) engine::log::warn("===>> [NET] missing: Net_UI_Main on Canvas");
    // Done before the early return below, so the panel and its clock are also set up when the car
    // already exists.
    Find_Wait_Panel();
    if (Net_Player::Local_Player()) return;  // a reload of the stage: the car is there

    net::NetService* service = Net();
    if (!service || !service->client().in_room()) {
        engine::log::error("===>> [NET] the battle stage opened outside a room: no car");
        return;
    }
    const Game_MGR& game = *Game_MGR::Instance;
    const int car = game.Select_Car();
    const std::string resource = NET_CAR_PREFIX + game.Get_Car_File(car, game.Get_Select_Skin(car));
    const bool master = service->client().is_master();
    // Each client picks its side from its own role, so the two cars start 2.46 apart on x and do
    // not overlap.
    const engine::Vec3 start = master ? MASTER_START : OTHER_START;
    engine::log::info("===>> [NET] {} entered: car {} on the {} of the grid", runtime().scene_name(), resource,
                      master ? "left" : "right");
    service->instantiate(resource, start, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// If the panel is not found, m_Wait_Panel stays null and Wait_Frame does nothing, so no wait limit
// applies either. A missing text or button is tolerated: the wait still runs out.
void Network_MGR::Find_Wait_Panel() {
    engine::SceneObject* canvas = runtime().find("Canvas_Net");
    engine::Transform* panel = canvas ? canvas->transform().find("Panel_Wait") : nullptr;
    if (!panel) return;  // a stage without a waiting panel just waits
    m_Wait_Panel = &panel->object();
    if (engine::Transform* time = panel->find("Text_Wait_Time")) m_Wait_Text = time->object().get<ui::Text>();
    if (engine::Transform* cancel = panel->find("Btn_Cancel"))
        if (auto* button = cancel->object().get<ui::Button>()) button->on_click.add([this] { Back_To_Lobby(); });
    m_Wait_Start = runtime().time().real_time;
    m_Wait_Limit = net::battle_wait_seconds(runtime().service<engine::Config>());
}

// Once the wait has run out, the left_room event was already swallowed, so the button has to load
// the lobby itself.
void Network_MGR::Back_To_Lobby() {
    if (m_bGave_Up)
        Room_Left();  // out of the room already
    else
        LeaveRoom();
}

void Network_MGR::Give_Up_Waiting() {
    engine::log::info("===>> [NET] no opponent came in {} s: leaving the room", m_Wait_Limit);
    // Set before leave_room, because the left_room handler tests it: an event raised inside that
    // call would otherwise load the lobby before the player could read the message.
    m_bGave_Up = true;
    if (net::NetService* service = Net()) service->client().leave_room();
    // Wait_Frame returns early from now on, so the panel stays up and nothing there overwrites
    // this text.
    if (m_Wait_Text) m_Wait_Text->text = Text_Of(text_row::Battle_No_Opponent);
}

void Network_MGR::Wait_Frame() {
    if (!m_Wait_Panel || m_bGave_Up) return;
    const net::NetService* service = Net();
    // An armed start, a countdown that has run or a second player each hide the panel. If the
    // player count drops below two again before a start is armed, it returns and counts on from
    // the same m_Wait_Start.
    const bool waiting = !m_bStarted && m_Net_Ready == 0 && service && service->client().players().size() < 2;
    if (m_Wait_Panel->active_self() != waiting) m_Wait_Panel->set_active(waiting);
    if (!waiting) return;
    // Truncated to whole seconds: 59.9 s counts as 59, so a limit of 60 is reached at 60.0 s.
    const int seconds = static_cast<int>(runtime().time().real_time - m_Wait_Start);
    if (seconds >= m_Wait_Limit) {
        Give_Up_Waiting();
        return;
    }
    // Rebuilds the text only when the second changes. m_Wait_Shown begins at -1, so second 0 is
    // drawn too; 75 seconds read as 1:15.
    if (seconds == m_Wait_Shown || !m_Wait_Text) return;
    m_Wait_Shown = seconds;
    // After a cancelled battle the panel first says why the race did not start.
    const std::string why =
        service->client().cancelled_battle() != 0 ? Text_Of(text_row::Battle_Cancelled) + "\n" : std::string();
    m_Wait_Text->text =
        fmt::format("{}{}{}:{:02d}", why, Text_Of(text_row::Battle_Waiting_Time), seconds / 60, seconds % 60);
}

void Network_MGR::on_frame() {
    Wait_Frame();
    // The countdown begins on the first frame at or past the start time, so it may be late by up
    // to a frame but not early.
    if (m_Net_Ready != 1 || Network_Time() < m_fStart_Time) return;
    m_Net_Ready = 0;
    // With m_Net_Ready back at 0, this flag alone keeps Wait_Frame from showing the panel again if
    // the opponent leaves during the race.
    m_bStarted = true;
    engine::log::info("===>> [NET] countdown at network time {:.3f} (start time {:.3f})", Network_Time(),
                      m_fStart_Time);
    if (m_UI_Main) m_UI_Main->Race_Ready();
}

void Network_MGR::RPC_Net_Ready(float fTime) {
    // The countdown starts once a battle; a confirmation after it ran arms nothing.
    if (m_bStarted) return;
    engine::log::info("===>> [NET] start confirmed for network time {:.3f}", fTime);
    // A further confirmation before the countdown has run replaces the earlier start time.
    m_fStart_Time = fTime;
    m_Net_Ready = 1;
}

// Shows nothing itself: the result appears when the service's decision comes back through
// RPC_Net_Race_Result.
void Network_MGR::Net_Race_Result(net::FinishKind kind, engine::Vec3 position) {
    net::NetService* service = Net();
    if (!service) return;
    // Read once in double precision, so the log and the report carry the same time without the
    // rounding of Network_Time.
    const double time = service->network_time();
    engine::log::info("===>> [NET] own {} at network time {:.3f}: reported to the room service",
                      kind == net::FinishKind::Line ? "finish" : "empty tank", time);
    service->client().report_finish(kind, time, position);
}

void Network_MGR::RPC_Net_Race_Result(const net::msg::BattleResult& result) {
    const net::NetService* service = Net();
    // Winner 0 is nobody's win; without that test an own actor number of 0 would match it.
    const bool won = service && result.winner != 0 && result.winner == service->client().actor();
    engine::log::info("===>> [NET] the room service decided battle {}: winner actor {} (reason {})", result.battle,
                      result.winner, result.reason);
    if (!m_UI_Main) return;
    m_UI_Main->Set_Net_Win(won ? 1 : 0);
    m_UI_Main->Race_Result();
}

void Network_MGR::On_Cancelled() {
    // The opponent left before GO: nobody raced. The stage starts again without a countdown
    // and waits in the same room for the next opponent; the own car is made afresh.
    engine::log::info("===>> [NET] the battle was cancelled before the start: waiting for another opponent");
    net::NetService* service = Net();
    if (!service) return;
    // The car has to go before the reload: on_start makes a new one only if
    // Net_Player::Local_Player finds none.
    if (engine::SceneObject* car = Net_Player::Local_Player())
        if (auto* view = car->get<net::NetworkView>()) service->destroy(*view);
    service->load_level(runtime().scene_name());
}

void Network_MGR::On_Connection_Lost() {
    engine::log::info("===>> [NET] connection lost");
    if (m_UI_Main) m_UI_Main->Connection_Lost();
}

// When leave_room succeeds, the scene change is left to the left_room handler.
void Network_MGR::LeaveRoom() {
    net::NetService* service = Net();
    if (!service || !service->client().leave_room()) Room_Left();  // no room to leave: go at once
}

void Network_MGR::Room_Left() {
    engine::log::info("===>> [NET] left the room: back to the lobby");
    runtime().load_scene(SCENE_MAIN);
}
