#pragma once
// The room server: accepts clients over ENet, greets those of the right game version, puts
// them in rooms of at most two, relays remote calls and object states between the members of a
// room and keeps what later joiners need (objects, buffered calls, the scene). Every packet is
// checked before it does anything: its size, its type and fields (the shared schema), the
// sender's rate, whether the sender is in a room and whether it owns what it touches. Packets
// that fail are dropped and counted; nothing a client sends can stop the server.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include <enet/enet.h>

#include "net/wire/messages.h"
#include "server/rooms/rate_limiter.h"
#include "server/rooms/room.h"

namespace rooms {

struct ServerOptions {
    std::string address = "127.0.0.1";
    std::uint16_t port = 0;  // 0: any free port (see RoomServer::port)
    std::string game_version = "1";
    std::size_t max_clients = 4000;
    std::size_t max_clients_per_address = 16;  // one household or café behind one address
    std::uint32_t timeout_ms = 5000;           // a peer that sends nothing this long is dropped
    std::uint32_t hello_timeout_ms = 10000;    // a peer that never greets is dropped after this
    double messages_per_second = 120.0;        // per client, on average
    double message_burst = 240.0;              // per client, at once
    std::size_t max_objects_per_client = 8;
    std::size_t max_buffered_calls = 64;     // per room
    std::uint32_t scene_timeout_ms = 10000;  // a room with no scene this long after it was made is closed
    RefereeRules referee;
};

// Counters since the server started.
struct ServerStats {
    std::uint64_t received = 0;         // packets taken from clients
    std::uint64_t malformed = 0;        // broke the schema: bad type, size, text or number
    std::uint64_t oversized = 0;        // longer than a message may be
    std::uint64_t rate_limited = 0;     // beyond the sender's rate
    std::uint64_t refused = 0;          // well formed, but not allowed to this sender now
    std::uint64_t relayed = 0;          // packets sent on to other members
    std::uint64_t timed_out = 0;        // peers dropped for silence
    std::uint64_t version_refused = 0;  // greetings of another game version or protocol
    std::uint64_t address_refused = 0;  // connections beyond the per-address limit
    std::uint64_t rooms_closed = 0;     // rooms closed for never reaching a scene
    RefereeStats battles;
    std::size_t clients = 0;
    std::size_t rooms = 0;
};

struct Client {
    ENetPeer* peer = nullptr;
    std::uint32_t id = 0;
    bool welcomed = false;
    bool closing = false;  // the server is closing the connection (a refused greeting)
    double connected_at = 0.0;
    double last_heard = 0.0;  // the last message from it (see RoomServer::heard_at)
    std::string nickname;
    RateLimiter limiter;
    std::uint32_t room = 0;  // 0: in no room
    std::uint16_t actor = 0;
};

class RoomServer {
public:
    explicit RoomServer(ServerOptions options);
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    // Binds the UDP port; false with `error` set when it cannot.
    bool start(std::string& error);
    std::uint16_t port() const { return port_; }

    // Sends what the last poll queued, then handles every event that arrives within
    // `timeout_ms`. Call it in a loop: what this poll queues goes out at the start of the next.
    void poll(std::uint32_t timeout_ms);
    // Seconds since the server started: the network time every client shares.
    double now() const;

    const ServerStats& stats() const { return stats_; }
    const ServerOptions& options() const { return options_; }

private:
    void handle(const ENetEvent& event);
    void on_connect(ENetPeer* peer);
    void on_disconnect(ENetPeer* peer, bool timed_out);
    void on_packet(Client& client, ENetPacket* packet, std::uint8_t channel);
    // Closes connections that never greeted in time and drops members silent for too long.
    void drop_silent();
    double heard_at(const Client& client) const;
    void close_sceneless_rooms();

    void hello(Client& client, const net::msg::Hello& m);
    void join_random(Client& client);
    void create_room(Client& client, std::uint8_t max_players);
    void join_or_create(Client& client, const net::msg::JoinOrCreate& m);
    void leave_room(Client& client);
    void load_scene(Client& client, Room& room, const net::msg::LoadScene& m);
    void instantiate(Client& client, Room& room, const net::msg::Instantiate& m);
    void destroy(Client& client, Room& room, const net::msg::Destroy& m);
    void call(Client& client, Room& room, const net::msg::CallRequest& m);
    void relay_state(Client& client, Room& room, const net::msg::State& m, ENetPacket* packet);
    template <class M>
    void referee_message(Client& client, Room& room, const M& m);
    void referee_send(std::uint32_t room_id, std::uint16_t actor, const RefereeMessage& message, bool repeated);
    void tick_referees();

    void enter(Client& client, Room& room);
    // `gone_at`: when the member was last there (for a dropped one, when it was last heard),
    // which decides whether it left before or after GO.
    void remove_from_room(Client& client, double gone_at);
    void forget_address(ENetPeer* peer);
    void refuse_and_close(Client& client, net::msg::RefusedReason reason, std::string text);
    Room* room_of(const Client& client);
    void update_open(const Room& room);
    template <class M>
    void send(Client& client, const M& m, std::uint8_t channel = net::kReliableChannel);
    // Sends the packet to every member of the room but `except` (0: to all).
    void send_to_room(Room& room, std::uint16_t except, const std::vector<std::uint8_t>& bytes);

    ServerOptions options_;
    ENetHost* host_ = nullptr;
    std::uint16_t port_ = 0;
    double started_ = 0.0;
    double last_housekeeping_ = 0.0;
    double last_referee_tick_ = 0.0;
    std::uint32_t next_client_ = 1;
    std::uint32_t next_room_ = 1;
    std::unordered_map<std::uint32_t, std::unique_ptr<Client>> clients_;
    std::unordered_map<std::uint32_t, std::size_t> per_address_;  // connections by IPv4 host
    std::unordered_map<std::uint32_t, Room> rooms_;
    std::set<std::uint32_t> open_rooms_;  // oldest first: the longest waiting player is matched first
    ServerStats stats_;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace rooms
