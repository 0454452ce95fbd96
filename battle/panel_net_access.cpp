/*
 * Takes the player from the lobby panel into a room for two, in steps spread over callbacks.
 * Connect asks for a room at once if a connection is open, otherwise it starts one and
 * Service_Reached asks later; Room_Entered ends the search. isConnecting tells the callbacks
 * whether the answer is still wanted, while m_Search_Start drives the seconds counter. The two are
 * set and cleared together, so a new way out of the search must reset both.
 */
#include "battle/panel_net_access.h"

#include <fmt/format.h>

#include "core/game_mgr.h"
#include "core/text_rows.h"
#include "engine/config.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "localisation/language_mgr.h"
#include "net/net_service.h"
#include "net/room_service_settings.h"
#include "race/hud_text.h"
#include "ui/input_field.h"
#include "ui/text.h"

net::NetService& Panel_Net_Access::Net() { return runtime().service<net::NetService>(); }

void Panel_Net_Access::on_created() {
    net::NetService& service = Net();
    // Room_Entered loads no scene for a second player, who relies on this setting to reach the
    // stage.
    service.set_follow_room_scene(true);
    net::RoomClient::Events& events = service.client().events;
    m_Subscriptions.push_back(events.connected.subscribe([this] { Service_Reached(); }));
    m_Subscriptions.push_back(events.disconnected.subscribe(
        [this](net::DisconnectCause cause, const std::string& text) { Service_Lost(cause, text); }));
    m_Subscriptions.push_back(events.joined_room.subscribe([this] { Room_Entered(); }));
}

void Panel_Net_Access::on_start() {
    Set_State(TEXT_STATE);
    engine::StoredSettings& settings = runtime().settings();
    m_NickName.clear();
    if (m_In_T && settings.has(playerNamePrefKey)) {
        m_NickName = settings.get_string(playerNamePrefKey);
        m_In_T->set_text(m_NickName);
    }
}

void Panel_Net_Access::Net_Open() { object().set_active(true); }

void Panel_Net_Access::Net_Close() {
    // Cancels only a running search. Room_Entered has already reset m_Search_Start, so closing the
    // panel after joining neither leaves the room nor switches the mode back to NORMAL.
    if (m_Search_Start >= 0.0) Cancel();
    object().set_active(false);
}

// An empty name is rejected before anything changes, so the previous nickname and the stored one
// remain.
void Panel_Net_Access::SetPlayerName(const std::string& value) {
    if (value.empty()) {
        engine::log::error("===>> [NET] Player Name is null or empty");
        return;
    }
    m_NickName = value;
    runtime().settings().set_string(playerNamePrefKey, value);
}

void Panel_Net_Access::Connect() {
    const std::string name = m_In_T ? m_In_T->text() : std::string();
    if (name.empty()) {
        engine::log::error("===>> [NET] Player Name is null or empty");
        return;
    }
    SetPlayerName(name);
    // Must be set before the connection is tried, since Service_Reached asks for no room while it
    // is false.
    isConnecting = true;
    runtime().service<Race_Session>().Set_Mode(GAME_MODE::BATTLE);
    m_Search_Start = runtime().time().real_time;
    // Forces a redraw even when the new search begins on the second last shown, such as 0 after a
    // search cancelled at once.
    m_Wait_Shown = -1;

    net::RoomClient& client = Net().client();
    // Cancel leaves the room but keeps the connection. A later search finds it open, and as no new
    // connected event is due, the room is requested here.
    if (client.connected()) {
        client.join_or_create(2);
        Set_State(TEXT_JOINING);
        return;
    }
    std::string error;
    auto options = net::room_service_options(runtime().service<engine::Config>(), error);
    if (!options) {
        engine::log::error("===>> [NET] {}", error);
        Set_State(TEXT_DISCONNECTED);
        isConnecting = false;
        m_Search_Start = -1.0;
        return;
    }
    options->game_version = gameVersion;
    options->nickname = m_NickName;
    // Success only means the attempt is under way; the outcome arrives through Service_Reached or
    // Service_Lost.
    if (!client.connect(*options, error)) {
        engine::log::error("===>> [NET] cannot connect: {}", error);
        Set_State(TEXT_DISCONNECTED);
        isConnecting = false;
        m_Search_Start = -1.0;
        return;
    }
    engine::log::info("===>> [NET] connecting to {}:{} as {}", options->host, options->port, m_NickName);
    Set_State(TEXT_CONNECTING);
}

void Panel_Net_Access::Cancel() {
    // Cleared first, so that a room answer still on its way makes Room_Entered leave again.
    isConnecting = false;
    m_Search_Start = -1.0;
    net::RoomClient& client = Net().client();
    if (client.in_room()) client.leave_room();
    runtime().service<Race_Session>().Set_Mode(GAME_MODE::NORMAL);
    Set_State(TEXT_STATE);
    if (m_T_Wait) m_T_Wait->text.clear();
    engine::log::info("===>> [NET] search cancelled");
}

void Panel_Net_Access::Service_Reached() {
    engine::log::info("===>> [NET] connected to the room service");
    if (!isConnecting) return;
    Net().client().join_or_create(2);
    Set_State(TEXT_JOINING);
}

void Panel_Net_Access::Service_Lost(net::DisconnectCause cause, const std::string& text) {
    engine::log::info("===>> [NET] disconnected: {} {}", net::to_string(cause), text);
    isConnecting = false;
    m_Search_Start = -1.0;
    const auto reason = static_cast<net::msg::RefusedReason>(Net().client().refusal_reason());
    // The refusal reason counts only when the cause is Refused; an ordinary drop shows the plain
    // disconnected text whatever the client reports there.
    const bool outdated = cause == net::DisconnectCause::Refused &&
                          (reason == net::msg::RefusedReason::Version || reason == net::msg::RefusedReason::Protocol);
    if (outdated && Language_MGR::Instance && m_T_Net_State)
        m_T_Net_State->text = Language_MGR::Instance->Get_Text(text_row::Battle_Update_Game);
    else
        Set_State(TEXT_DISCONNECTED);
}

void Panel_Net_Access::Room_Entered() {
    if (!isConnecting) {
        // Cancelled while the answer was on its way: leave again.
        Net().client().leave_room();
        return;
    }
    Set_State(TEXT_IN_ROOM);
    isConnecting = false;
    m_Search_Start = -1.0;
    const net::RoomClient& client = Net().client();
    engine::log::info("===>> [NET] joined room {} ({} of {} players)", client.room_id(), client.players().size(),
                      client.max_players());
    // A count of 1 means this player is alone in the room and has to choose its scene.
    if (client.players().size() == 1) Net().load_level(STAGE_BATTLE);
}

// Gives 0 when no search runs, because m_Search_Start is then negative.
float Panel_Net_Access::Seconds_Waited() const {
    return m_Search_Start < 0.0 ? 0.0f : static_cast<float>(runtime().time().real_time - m_Search_Start);
}

void Panel_Net_Access::on_frame() {
    if (m_Search_Start < 0.0 || !m_T_Wait) return;
    const int seconds = static_cast<int>(Seconds_Waited());
    // Writes the text once per whole second; 83 seconds read as 1:23.
    if (seconds == m_Wait_Shown) return;
    m_Wait_Shown = seconds;
    m_T_Wait->text = fmt::format("{} {}:{:02d}", Language_Text(text_row::Battle_Searching), seconds / 60, seconds % 60);
}

void Panel_Net_Access::Set_State(Text_Row text) {
    if (m_T_Net_State) m_T_Net_State->text = Language_Text(text);
}
