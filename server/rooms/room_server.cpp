/*
 * Runs the rooms over one ENet host, without locks, on the thread that calls poll(). Each event
 * goes through handle(); a packet is limited and decoded in on_packet(), and a handler then
 * changes the room and queues the answers. clients_ owns the clients and each peer's data points
 * back at its own, while open_rooms_ lists the rooms matching may use and has to follow every
 * change of members or referee through update_open(). scratch_ is one encode buffer shared by the
 * senders, so it is refilled right before use. start() must succeed before poll() is called.
 */
#include "server/rooms/room_server.h"

#include <algorithm>
#include <chrono>

#include <enet/time.h>
#include <fmt/format.h>

#include "net/wire/enet_library.h"

namespace rooms {
namespace {

using namespace net;

constexpr enet_uint32 kGoodbye = 1;  // disconnect data of a peer that closes on purpose
// How often referees resend and decide: well under their resend interval.
constexpr double kRefereeTick = 0.02;

// A monotonic clock, so that setting the machine's time cannot stretch or cut a time-out or a
// countdown.
double steady_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

RoomServer::RoomServer(ServerOptions options) : options_(std::move(options)), started_(steady_seconds()) {}

RoomServer::~RoomServer() {
    if (!host_) return;
    // Tells every client at once, so that games show the end instead of waiting for a time-out.
    for (auto& [id, client] : clients_)
        if (client->peer) enet_peer_disconnect_now(client->peer, kGoodbye);
    enet_host_destroy(host_);
}

// Seconds since the server was made. This is the time clients receive in Welcome and TimeReply and
// the one handed to the referees, so the two sides can compare times.
double RoomServer::now() const { return steady_seconds() - started_; }

bool RoomServer::start(std::string& error) {
    if (!ensure_enet()) {
        error = "the network library could not be set up";
        return false;
    }
    ENetAddress address{};
    // Tries the text as a numeric address first and looks it up as a name only when that fails;
    // both calls return 0 on success.
    if (enet_address_set_host_ip(&address, options_.address.c_str()) != 0 &&
        enet_address_set_host(&address, options_.address.c_str()) != 0) {
        error = fmt::format("'{}' is not an address of this machine", options_.address);
        return false;
    }
    address.port = options_.port;
    // max_clients sizes ENet's peer table, so connections beyond it are not taken at all. The two
    // zeros leave the bandwidth unlimited in both directions.
    host_ = enet_host_create(&address, options_.max_clients, kChannelCount, 0, 0);
    if (!host_) {
        error = fmt::format("cannot listen on udp {}:{} (in use, or not an address of this machine)", options_.address,
                            options_.port);
        return false;
    }
    // ENet itself refuses to reassemble anything longer, so a flood of fragments costs little;
    // what it lets through and is still too long is counted and dropped here.
    host_->maximumPacketSize = kMaxAssembledBytes;
    port_ = host_->address.port;
    // With port 0 the system picks the port, so the number is read back from the socket for port()
    // to report.
    if (port_ == 0) {
        ENetAddress bound{};
        if (enet_socket_get_address(host_->socket, &bound) == 0) port_ = bound.port;
    }
    return true;
}

void RoomServer::poll(std::uint32_t timeout_ms) {
    ENetEvent event;
    // Only this call waits, for at most timeout_ms; the loop then hands out the events already
    // received. An error gives a negative result and ends the loop like an empty queue.
    int result = enet_host_service(host_, &event, timeout_ms);
    while (result > 0) {
        handle(event);
        result = enet_host_check_events(host_, &event);
    }
    // Sending walks every peer, which is what a poll costs most with thousands of them: the
    // replies queued here go out at the start of the next poll, which comes at once.
    const double t = now();
    // Housekeeping runs after the event loop, so no client is dropped while an event that points
    // to it is being handled.
    if (t - last_housekeeping_ > 0.25) {
        last_housekeeping_ = t;
        drop_silent();
        close_sceneless_rooms();
    }
    if (t - last_referee_tick_ >= kRefereeTick) {
        last_referee_tick_ = t;
        tick_referees();
    }
    stats_.clients = clients_.size();
    stats_.rooms = rooms_.size();
}

void RoomServer::handle(const ENetEvent& event) {
    switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            on_connect(event.peer);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            // Only a peer that closes on purpose sends kGoodbye; an end with other data, such as
            // ENet's own time-out, counts as a lost connection.
            on_disconnect(event.peer, event.data != kGoodbye);
            break;
        case ENET_EVENT_TYPE_RECEIVE: {
            ++stats_.received;
            // Null once the client has been let go; a packet still arriving from such a peer is
            // then just freed.
            auto* client = static_cast<Client*>(event.peer->data);
            if (client) {
                // Set before on_packet(), so even a message that is refused or over the rate limit
                // shows that the client is there.
                client->last_heard = now();
                on_packet(*client, event.packet, event.channelID);
            }
            // A relayed state keeps the packet alive in the other members' queues.
            if (event.packet->referenceCount == 0) enet_packet_destroy(event.packet);
            break;
        }
        case ENET_EVENT_TYPE_NONE:
            break;
    }
}

void RoomServer::on_connect(ENetPeer* peer) {
    auto client = std::make_unique<Client>(Client{peer,
                                                  next_client_++,
                                                  false,
                                                  false,
                                                  now(),
                                                  now(),
                                                  {},
                                                  RateLimiter(options_.messages_per_second, options_.message_burst)});
    configure_peer(peer);
    peer->data = client.get();
    // The reference is taken before the move and stays good, because the map holds a pointer to
    // the Client and not the Client itself.
    Client& added = *client;
    clients_.emplace(client->id, std::move(client));
    // The new connection is counted before the test: with a limit of 16 the 17th is refused. It
    // keeps its place in the count until forget_address() runs for it, so every connect is matched
    // by one decrement.
    if (++per_address_[peer->address.host] > options_.max_clients_per_address) {
        ++stats_.address_refused;
        refuse_and_close(added, msg::RefusedReason::Full, "too many connections from this address");
    }
}

void RoomServer::on_disconnect(ENetPeer* peer, bool timed_out) {
    // Has to come before peer->data is cleared, since forget_address() takes a null there to mean
    // that this peer was already uncounted.
    forget_address(peer);
    auto* client = static_cast<Client*>(peer->data);
    if (!client) return;
    if (timed_out && !client->closing) ++stats_.timed_out;
    // The referee judges a departure by when the member was last there. If GO is at 100.0 and a
    // member last heard at 99.2 is given up at 104.0, it gets 99.2 and the departure falls before
    // GO.
    remove_from_room(*client, timed_out ? heard_at(*client) : now());
    peer->data = nullptr;
    clients_.erase(client->id);
}

double RoomServer::heard_at(const Client& client) const {
    // Whatever the peer's ENet sends counts (its acknowledgements and pings too): a client whose
    // greeting's answer is still being resent over a lossy path is there, though it says nothing.
    const enet_uint32 quiet_ms = ENET_TIME_DIFFERENCE(host_->serviceTime, client.peer->lastReceiveTime);
    return std::max(client.last_heard, now() - quiet_ms / 1000.0);
}

void RoomServer::drop_silent() {
    const double t = now();
    const double hello_limit = options_.hello_timeout_ms / 1000.0;
    const double silence_limit = options_.timeout_ms / 1000.0;
    for (auto& [id, client] : clients_) {
        if (!client->peer->data) continue;
        // Before its greeting is accepted a client is timed from its connection, so sending other
        // things does not buy it more time. Afterwards any sign of life counts.
        const bool silent =
            client->welcomed ? t - heard_at(*client) > silence_limit : t - client->connected_at > hello_limit;
        if (!silent) continue;
        ++stats_.timed_out;
        remove_from_room(*client, heard_at(*client));  // its room is told at once
        forget_address(client->peer);
        client->peer->data = nullptr;
        // This call raises no disconnect event on this side, so all that on_disconnect() would
        // have done is done here, with the address forgotten while peer->data is still set.
        enet_peer_disconnect_now(client->peer, 0);
        // Marks the entry for the erase below; erasing inside the loop would break its iterator.
        // The client has left its room by now, so nothing sent to a room meets the null peer.
        client->peer = nullptr;
    }
    std::erase_if(clients_, [](const auto& entry) { return entry.second->peer == nullptr; });
}

// The cheap tests come first: an oversized packet is dropped before it uses a token, and one over
// the rate limit is never decoded. A malformed message has already used its token.
void RoomServer::on_packet(Client& client, ENetPacket* packet, std::uint8_t channel) {
    if (client.closing) {
        ++stats_.refused;  // refused already: nothing it sends counts
        return;
    }
    if (packet->dataLength > kMaxMessageBytes) {
        ++stats_.oversized;
        return;
    }
    if (!client.limiter.allow(now())) {
        ++stats_.rate_limited;
        return;
    }
    const std::optional<ClientMessage> message = decode_client({packet->data, packet->dataLength});
    if (!message) {
        ++stats_.malformed;
        return;
    }
    if (!client.welcomed) {
        if (const auto* hello_message = std::get_if<msg::Hello>(&*message))
            hello(client, *hello_message);
        else
            ++stats_.refused;
        return;
    }
    // States are taken out ahead of the visit because relay_state() passes on the packet itself,
    // which the other handlers do not need. One on another channel is refused.
    if (const auto* state = std::get_if<msg::State>(&*message)) {
        Room* room = room_of(client);
        if (room && channel == kStateChannel)
            relay_state(client, *room, *state, packet);
        else
            ++stats_.refused;
        return;
    }
    // The handler is chosen at compile time from the message's type. Requests that work without a
    // room come first; the last branch looks the room up once for the messages that need one.
    std::visit(
        [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, msg::TimeRequest>) {
                send(client, msg::TimeReply{m.client_time, now()}, kStateChannel);
            } else if constexpr (std::is_same_v<M, msg::JoinRandom>) {
                join_random(client);
            } else if constexpr (std::is_same_v<M, msg::CreateRoom>) {
                create_room(client, m.max_players);
            } else if constexpr (std::is_same_v<M, msg::JoinOrCreate>) {
                join_or_create(client, m);
            } else if constexpr (std::is_same_v<M, msg::LeaveRoom>) {
                leave_room(client);
            } else if constexpr (std::is_same_v<M, msg::StartAck> || std::is_same_v<M, msg::FinishReport> ||
                                 std::is_same_v<M, msg::ResultAck>) {
                Room* room = room_of(client);
                if (room && room->referee)
                    referee_message(client, *room, m);
                else
                    ++stats_.refused;
            } else if constexpr (std::is_same_v<M, msg::Hello> || std::is_same_v<M, msg::State>) {
                ++stats_.refused;  // a second greeting; states were handled above
            } else {
                Room* room = room_of(client);
                if (!room) {
                    ++stats_.refused;
                } else if constexpr (std::is_same_v<M, msg::LoadScene>) {
                    load_scene(client, *room, m);
                } else if constexpr (std::is_same_v<M, msg::Instantiate>) {
                    instantiate(client, *room, m);
                } else if constexpr (std::is_same_v<M, msg::Destroy>) {
                    destroy(client, *room, m);
                } else if constexpr (std::is_same_v<M, msg::CallRequest>) {
                    call(client, *room, m);
                }
            }
        },
        *message);
}

void RoomServer::hello(Client& client, const msg::Hello& m) {
    // Counted here once, so a client with both the wrong protocol and the wrong game version adds
    // one and not two. It is then told about the protocol only.
    if (m.protocol != kProtocolVersion || m.game_version != options_.game_version) ++stats_.version_refused;
    if (m.protocol != kProtocolVersion) {
        refuse_and_close(client, msg::RefusedReason::Protocol,
                         fmt::format("the room service speaks protocol {}, this game speaks {}; please update the game",
                                     kProtocolVersion, m.protocol));
        return;
    }
    if (m.game_version != options_.game_version) {
        refuse_and_close(client, msg::RefusedReason::Version,
                         fmt::format("game version {} cannot play here: the room service runs game version {}",
                                     m.game_version, options_.game_version));
        return;
    }
    client.welcomed = true;
    client.nickname = m.nickname;
    send(client, msg::Welcome{client.id, now()});
}

void RoomServer::join_random(Client& client) {
    if (client.room != 0) {
        ++stats_.refused;
        return;
    }
    if (open_rooms_.empty()) {
        send(client, msg::JoinRandomFailed{msg::kNoOpenRoom, "no open room"});
        return;
    }
    // A room leaves open_rooms_ before it is erased from rooms_, so at() finds every id listed
    // there.
    enter(client, rooms_.at(*open_rooms_.begin()));
}

void RoomServer::join_or_create(Client& client, const msg::JoinOrCreate& m) {
    // A client already in a room falls through to create_room(), which refuses it and counts the
    // refusal.
    if (client.room == 0 && !open_rooms_.empty())
        enter(client, rooms_.at(*open_rooms_.begin()));
    else
        create_room(client, m.max_players);
}

void RoomServer::create_room(Client& client, std::uint8_t max_players) {
    if (client.room != 0 || max_players < 1 || max_players > kMaxRoomPlayers) {
        ++stats_.refused;
        return;
    }
    // Creates the entry under the next id. Ids must not be 0, because a client's room of 0 means
    // that it is in none.
    Room& room = rooms_[next_room_];
    room.id = next_room_++;
    room.max_players = max_players;
    room.created_at = now();
    const std::uint32_t id = room.id;
    // The callback keeps the room's id and not a reference, so referee_send() looks the room up
    // each time and drops the message if it has gone. The referee must exist before enter(), which
    // reports the first member to it.
    room.referee.emplace(options_.referee, stats_.battles,
                         [this, id](std::uint16_t actor, const RefereeMessage& message, bool repeated) {
                             referee_send(id, actor, message, repeated);
                         });
    enter(client, room);
}

void RoomServer::enter(Client& client, Room& room) {
    client.room = room.id;
    client.actor = room.add(&client);
    if (room.referee) room.referee->member_joined(client.actor);
    update_open(room);

    // Built after room.add(), so the player list includes the newcomer, and the first one in
    // already sees itself as master.
    msg::Joined joined{room.id, client.actor, room.master, room.max_players, room.scene, {}};
    for (const Member& m : room.members) joined.players.push_back({m.actor, m.client->nickname});
    send(client, joined);
    // Objects go ahead of the kept calls, because a call may target one of them.
    for (const RoomObject& o : room.objects) send(client, o.created);
    for (const BufferedCall& call : room.buffered) send_packet(client.peer, call.packet, kReliableChannel);

    scratch_.clear();
    encode(msg::PlayerEntered{{client.actor, client.nickname}}, scratch_);
    send_to_room(room, client.actor, scratch_);
}

void RoomServer::leave_room(Client& client) {
    if (client.room == 0) {
        ++stats_.refused;
        return;
    }
    remove_from_room(client, now());
    send(client, msg::Left{});
}

void RoomServer::remove_from_room(Client& client, double gone_at) {
    Room* room = room_of(client);
    if (!room) return;
    const std::uint16_t actor = client.actor;
    // The member goes before the referee hears of it, so whatever the referee sends in answer
    // reaches only those still in the room.
    room->remove(actor);
    client.room = 0;
    client.actor = 0;
    if (room->referee) room->referee->member_left(actor, gone_at);
    // Erasing the room destroys it together with its referee, so callers must not use a Room
    // reference after this method returns.
    if (room->members.empty()) {
        open_rooms_.erase(room->id);
        rooms_.erase(room->id);
        return;
    }
    update_open(*room);
    // Encoded only now because member_left() may have written to scratch_ through referee_send().
    // Actor numbers start at 1, so excluding 0 tells everyone left, and the message names the
    // master, who may be new.
    scratch_.clear();
    encode(msg::PlayerLeft{actor, room->master}, scratch_);
    send_to_room(*room, 0, scratch_);
}

void RoomServer::load_scene(Client& client, Room& room, const msg::LoadScene& m) {
    if (client.actor != room.master) {
        ++stats_.refused;
        return;
    }
    // Only the master gets here. A scene name that is not empty also keeps close_sceneless_rooms()
    // away from the room.
    room.scene = m.scene;
    scratch_.clear();
    encode(msg::SceneChanged{m.scene}, scratch_);
    send_to_room(room, client.actor, scratch_);
}

void RoomServer::instantiate(Client& client, Room& room, const msg::Instantiate& m) {
    // The id itself names its owner, so a member can only make objects under its own actor number,
    // with a nonzero low half and an id not yet in the room.
    const bool allowed = object_actor(m.object) == client.actor && (m.object & 0xFFFF) != 0 && !room.object(m.object) &&
                         room.objects_of(client.actor) < options_.max_objects_per_client;
    if (!allowed) {
        ++stats_.refused;
        return;
    }
    room.objects.push_back({msg::ObjectCreated{m.object, m.resource, m.position, m.rotation, m.group}});
    scratch_.clear();
    encode(room.objects.back().created, scratch_);
    send_to_room(room, client.actor, scratch_);
    // A member's object in the stage is its car: with both cars there the referee proposes a start.
    if (room.referee) room.referee->car_made(client.actor, now());
}

void RoomServer::destroy(Client& client, Room& room, const msg::Destroy& m) {
    RoomObject* object = room.object(m.object);
    if (!object || object->owner() != client.actor) {
        ++stats_.refused;
        return;
    }
    room.remove_object(m.object);
    scratch_.clear();
    encode(msg::ObjectDestroyed{m.object}, scratch_);
    send_to_room(room, client.actor, scratch_);
    // A member may own several objects, so its car counts as gone only when the last of them is
    // destroyed.
    if (room.referee && room.objects_of(client.actor) == 0) room.referee->car_gone(client.actor);
}

void RoomServer::call(Client& client, Room& room, const msg::CallRequest& m) {
    // Calls go to views of the scene (every member may call them) or to the sender's own objects.
    const std::uint16_t target_owner = object_actor(m.object);
    // A scene view's calls are never kept for later joiners: nothing a member says to the scene
    // is replayed to someone who was not there.
    const bool allowed = target_owner == 0 ? (m.object & 0xFFFF) != 0 && !m.buffered
                                           : target_owner == client.actor && room.object(m.object) != nullptr;
    if (!allowed) {
        ++stats_.refused;
        return;
    }
    scratch_.clear();
    if (!encode(msg::CallDelivery{m.object, client.actor, m.method, m.args}, scratch_)) {
        ++stats_.malformed;  // fitted as a request but not with the sender added
        return;
    }
    send_to_room(room, client.actor, scratch_);
    if (!m.buffered) return;
    // A repeat replaces the sender's earlier call of that method on that object: later joiners
    // get one skin and one name tag per car, however often it was sent.
    auto same = std::find_if(room.buffered.begin(), room.buffered.end(), [&](const BufferedCall& c) {
        return c.sender == client.actor && c.object == m.object && c.method == m.method;
    });
    // A replacement needs no space, so it works even when the list is full, and it keeps the
    // earlier call's place in the replay order. A new call beyond the limit has already reached
    // the members present; it is only not kept, and counts as refused.
    if (same != room.buffered.end())
        same->packet = scratch_;
    else if (room.buffered.size() < options_.max_buffered_calls)
        room.buffered.push_back({m.object, client.actor, m.method, scratch_});
    else
        ++stats_.refused;
}

void RoomServer::relay_state(Client& client, Room& room, const msg::State& m, ENetPacket* packet) {
    const std::uint16_t owner = object_actor(m.object);
    // States of scene objects come from the master alone, those of other objects from their owner,
    // and the object must still exist.
    const bool allowed = owner == 0 ? client.actor == room.master && (m.object & 0xFFFF) != 0
                                    : owner == client.actor && room.object(m.object) != nullptr;
    if (!allowed) {
        ++stats_.refused;
        return;
    }
    if (owner != 0 && room.referee) room.referee->state(client.actor, m);
    // The same packet goes on: ENet counts its references and frees it once sent to everyone.
    for (const Member& member : room.members) {
        if (member.actor == client.actor) continue;
        // Each successful send adds a reference to the packet. If nobody takes it, as in a room
        // with one member, the count stays 0 and handle() frees it.
        if (enet_peer_send(member.client->peer, kStateChannel, packet) == 0) ++stats_.relayed;
    }
}

template <class M>
void RoomServer::referee_message(Client& client, Room& room, const M& m) {
    BattleReferee& referee = *room.referee;
    if constexpr (std::is_same_v<M, msg::StartAck>) {
        referee.start_ack(client.actor, m, now());
    } else if constexpr (std::is_same_v<M, msg::ResultAck>) {
        referee.result_ack(client.actor, m);
    } else {
        if (!referee.finish(client.actor, m, now())) ++stats_.refused;
    }
    // A report or acknowledgement can decide the battle, after which the room must no longer be
    // offered for matching.
    update_open(room);
}

void RoomServer::referee_send(std::uint32_t room_id, std::uint16_t actor, const RefereeMessage& message,
                              bool repeated) {
    auto it = rooms_.find(room_id);
    if (it == rooms_.end()) return;
    const Member* member = it->second.member(actor);
    if (!member || !member->client->peer) return;
    scratch_.clear();
    std::visit([&](const auto& m) { encode(m, scratch_); }, message);
    // Repeated messages can go on the state channel because the referee's next resend makes up for
    // a lost one.
    send_packet(member->client->peer, scratch_, repeated ? kStateChannel : kReliableChannel);
}

void RoomServer::tick_referees() {
    const double t = now();
    // Collected first and removed after the loop, because leave_room() may erase a room from the
    // map being walked. The clients themselves stay in clients_, so the pointers hold.
    std::vector<Client*> stalling;
    for (auto& [id, room] : rooms_) {
        if (!room.referee) continue;
        const bool was_open = room.open();
        room.referee->tick(t);
        if (room.open() != was_open) update_open(room);
        if (const auto actor = room.referee->stalling(t))
            if (const Member* member = room.member(*actor)) stalling.push_back(member->client);
    }
    // Out of the room (told Left): the other player's battle is cancelled and it waits again.
    for (Client* client : stalling) {
        ++stats_.battles.start_stallers;
        leave_room(*client);
    }
}

void RoomServer::forget_address(ENetPeer* peer) {
    if (!peer->data) return;  // counted once, while the client was ours
    auto it = per_address_.find(peer->address.host);
    // Dropping the entry at zero keeps the map to addresses that still have a connection.
    if (it != per_address_.end() && --it->second == 0) per_address_.erase(it);
}

void RoomServer::close_sceneless_rooms() {
    const double limit = options_.scene_timeout_ms / 1000.0;
    // Both lists are copies for the same reason: leave_room() changes the room's members, and the
    // last one to leave erases the room. With a limit of 10 s, a room made at 5.0 closes on the
    // first pass after 15.0. The clients stay connected and may join again.
    std::vector<std::uint32_t> closing;
    for (const auto& [id, room] : rooms_)
        if (room.scene.empty() && now() - room.created_at > limit) closing.push_back(id);
    for (std::uint32_t id : closing) {
        ++stats_.rooms_closed;
        std::vector<Client*> members;
        for (const Member& m : rooms_.at(id).members) members.push_back(m.client);
        for (Client* member : members) leave_room(*member);  // each is told Left
    }
}

void RoomServer::refuse_and_close(Client& client, msg::RefusedReason reason, std::string text) {
    send(client, msg::Refused{static_cast<std::uint8_t>(reason), std::move(text)});
    client.closing = true;
    // Waits until the queued Refused has gone out before closing; an immediate disconnect could
    // lose the reason. The client stays in clients_ until its disconnect event or drop_silent()
    // removes it.
    enet_peer_disconnect_later(client.peer, kGoodbye);
}

Room* RoomServer::room_of(const Client& client) {
    if (client.room == 0) return nullptr;
    auto it = rooms_.find(client.room);
    return it == rooms_.end() ? nullptr : &it->second;
}

// Adding a listed id or removing an absent one changes nothing, so this can be called after any
// change without knowing the earlier state.
void RoomServer::update_open(const Room& room) {
    if (room.open())
        open_rooms_.insert(room.id);
    else
        open_rooms_.erase(room.id);
}

template <class M>
void RoomServer::send(Client& client, const M& m, std::uint8_t channel) {
    scratch_.clear();
    // A message that does not encode is dropped without a trace for the client or the counters.
    if (encode(m, scratch_)) send_packet(client.peer, scratch_, channel);
}

void RoomServer::send_to_room(Room& room, std::uint16_t except, const std::vector<std::uint8_t>& bytes) {
    for (const Member& member : room.members) {
        if (member.actor == except) continue;
        send_packet(member.client->peer, bytes, kReliableChannel);
        // Counts one for each receiver, so a message in a full two-player room that leaves out its
        // sender adds one.
        ++stats_.relayed;
    }
}

}  // namespace rooms
