#pragma once
// The client of the room service. It does nothing on its own: poll() once per frame (on the
// game thread) sends what is queued, takes what arrived and calls the subscribed handlers, so
// no threads are involved. It keeps the session and the room as the service last described
// them: whether it is connected, its room, the members, the master and the network time.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <enet/enet.h>

#include "net/network_clock.h"
#include "net/signal.h"
#include "net/wire/messages.h"

namespace net {

struct ClientOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 5056;
    std::string game_version = "1";
    std::string nickname;
    std::uint32_t timeout_ms = 5000;  // the service is given up after sending nothing this long
    // Connecting and being greeted take ENet's handshake and reliable sends, whose resends back
    // off on a lossy path: they get longer.
    std::uint32_t connect_timeout_ms = 20000;
};

enum class DisconnectCause {
    ConnectFailed,  // the service never answered
    Refused,        // the service would not let this game in (the text says why)
    TimedOut,       // the service stopped answering
    ServerClosed,   // the service closed the connection
    ClientRequest,  // disconnect() was called
};
const char* to_string(DisconnectCause cause);

class RoomClient {
public:
    RoomClient();
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    // Starts connecting; the outcome arrives as `connected` or `disconnected`. False with
    // `error` set when the options cannot be used (an empty or too long nickname or version).
    bool connect(const ClientOptions& options, std::string& error);
    void disconnect();
    void poll();

    // Greeted by the service: rooms can be joined.
    bool connected() const { return welcomed_; }
    // Connecting, or connected: the service's time runs for this client.
    bool online() const { return host_ != nullptr; }
    bool in_room() const { return room_ != 0; }
    bool is_master() const { return in_room() && actor_ == master_; }
    std::uint16_t actor() const { return actor_; }
    std::uint16_t master() const { return master_; }
    std::uint32_t room_id() const { return room_; }
    std::uint8_t max_players() const { return max_players_; }
    const std::vector<msg::Player>& players() const { return players_; }
    const std::string& room_scene() const { return room_scene_; }
    const std::string& nickname() const { return options_.nickname; }
    const ClientOptions& options() const { return options_; }

    // Seconds on the service's clock, estimated from round trips; shared by every client.
    double network_time() const;
    const NetworkClock& clock() const { return clock_; }
    // Packets from the service that broke the schema and were dropped.
    std::uint64_t malformed_received() const { return malformed_; }

    // Requests; false when they cannot be sent now (not connected, not in a room, bad fields).
    bool join_random();
    bool create_room(std::uint8_t max_players = kMaxRoomPlayers);
    // The oldest open room, or a new one when none is open, in one step (joined_room either way).
    bool join_or_create(std::uint8_t max_players = kMaxRoomPlayers);
    bool leave_room();
    // Only the master's scene is followed by the room; false for the others.
    bool load_scene(const std::string& scene);
    // A fresh id for an object this client owns in its current room (0 when not in a room).
    ObjectId next_object_id();
    bool send_instantiate(const msg::Instantiate& m);
    bool send_destroy(ObjectId object);
    bool send_call(const msg::CallRequest& m);
    bool send_state(const msg::State& m);

    // The battle's start and result come from the service; these answer it. The client
    // acknowledges every start and result by itself. A finish report is repeated until the
    // service's result for that battle arrives; false when not in a battle.
    bool report_finish(FinishKind kind, double time, glm::vec3 position);
    std::uint32_t battle() const { return battle_; }
    // The battle of this room the service cancelled last (its opponent left before GO), 0 when
    // none: a stage made afresh after a cancel can say why.
    std::uint32_t cancelled_battle() const { return cancelled_battle_; }
    // Why the service refused this game, once it did (0 before).
    std::uint8_t refusal_reason() const { return refusal_reason_; }

    struct Events {
        Signal<> connected;
        Signal<DisconnectCause, const std::string&> disconnected;
        Signal<std::uint8_t, const std::string&> join_random_failed;
        Signal<> joined_room;
        Signal<const msg::Player&> player_entered;
        Signal<const msg::Player&> player_left;
        Signal<std::uint16_t> master_changed;
        Signal<> left_room;
        Signal<const std::string&> scene_changed;
        Signal<const msg::ObjectCreated&> object_created;
        Signal<ObjectId> object_destroyed;
        Signal<const msg::CallDelivery&> call;
        Signal<const msg::State&> state;
        // The service confirmed the start: both members count down from `start_time`.
        Signal<std::uint32_t, double> start_armed;
        Signal<std::uint32_t> battle_cancelled;
        Signal<const msg::BattleResult&> battle_result;
    };
    Events events;

private:
    void handle(const ENetEvent& event);
    void receive(const ServerMessage& message);
    void on_disconnected(enet_uint32 data);
    void sync_clock();
    void clear_room();
    void on_battle_start(const msg::BattleStart& m);
    void on_battle_result(const msg::BattleResult& m);
    void repeat_finish(double now);
    void close_host();
    // The service has been silent too long: the connection is given up.
    void give_up();
    template <class M>
    bool send(const M& m, std::uint8_t channel = kReliableChannel);

    ClientOptions options_;
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    bool transport_up_ = false;
    bool welcomed_ = false;
    bool closing_ = false;
    double last_heard_ = 0.0;  // local time of the last event from the service
    double connect_started_ = 0.0;
    std::string refusal_;
    std::uint8_t refusal_reason_ = 0;

    std::uint32_t room_ = 0;
    std::uint16_t actor_ = 0;
    std::uint16_t master_ = 0;
    std::uint8_t max_players_ = kMaxRoomPlayers;
    std::vector<msg::Player> players_;
    std::string room_scene_;
    std::uint16_t next_serial_ = 0;

    std::uint32_t battle_ = 0;        // the battle the service last spoke of
    std::uint32_t armed_battle_ = 0;  // the battle whose start was passed on as armed
    double armed_start_ = 0.0;
    std::uint32_t decided_battle_ = 0;  // the battle whose result was passed on
    std::uint32_t cancelled_battle_ = 0;
    std::optional<msg::FinishReport> finish_;  // repeated until its result comes
    double next_finish_send_ = 0.0;

    NetworkClock clock_;
    int time_requests_ = 0;
    double next_time_request_ = 0.0;
    std::uint64_t malformed_ = 0;
    std::vector<std::uint8_t> scratch_;
};

// Local seconds on a steady clock (what the network time is estimated against).
double local_seconds();

}  // namespace net
