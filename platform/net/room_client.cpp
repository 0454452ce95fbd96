/*
 * Runs the ENet session with the room service, driven by poll(). connect() opens a host with one
 * peer; the transport's connect event sends Hello, and Welcome then opens the way to room
 * requests. Incoming packets pass through handle(), the decoder and receive(), which updates the
 * kept state before it emits an event, so handlers can query the client at once. When a session
 * ends, host and room are cleared before `disconnected` is emitted. Battle starts, results and
 * finish reports may be repeated, so repeated starts and results are acknowledged again but not
 * passed on again.
 */
#include "net/room_client.h"

#include <enet/time.h>

#include <algorithm>
#include <chrono>

#include "net/wire/enet_library.h"

namespace net {
namespace {

constexpr enet_uint32 kGoodbye = 1;  // disconnect data of a side that closes on purpose
// The clock is sampled quickly after greeting, then kept fresh.
constexpr int kQuickTimeRequests = 32;
constexpr double kQuickTimeInterval = 0.05;
// Then a time request goes every quarter second: it keeps the clock fresh and is the heartbeat
// by which each side knows the other is there (the service answers every one).
constexpr double kSteadyTimeInterval = 0.25;
// A finish report goes again this often until the service answers with the result.
constexpr double kFinishResendInterval = 0.1;

}  // namespace

// The epoch of a steady clock is arbitrary, so only differences between these values mean
// something. Changes to the system's wall clock do not move it.
double local_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

const char* to_string(DisconnectCause cause) {
    switch (cause) {
        case DisconnectCause::ConnectFailed:
            return "the room service did not answer";
        case DisconnectCause::Refused:
            return "the room service refused the connection";
        case DisconnectCause::TimedOut:
            return "the room service stopped answering";
        case DisconnectCause::ServerClosed:
            return "the room service closed the connection";
        case DisconnectCause::ClientRequest:
            return "disconnected";
    }
    return "disconnected";
}

RoomClient::RoomClient() = default;

RoomClient::~RoomClient() {
    // ENet sends this notice immediately and raises no event for it, so destruction emits no
    // `disconnected`.
    if (peer_ && transport_up_) {
        enet_peer_disconnect_now(peer_, kGoodbye);
    }
    close_host();
}

void RoomClient::close_host() {
    if (host_) enet_host_destroy(host_);
    // Destroying the host frees its peers too, so both pointers are cleared together. online() and
    // poll() take a null host_ to mean that there is no session.
    host_ = nullptr;
    peer_ = nullptr;
}

bool RoomClient::connect(const ClientOptions& options, std::string& error) {
    // A session that is still closing holds host_ as well, so a new connect() has to wait for
    // `disconnected`.
    if (host_) {
        error = "already connected or connecting";
        return false;
    }
    if (!wire::text_allowed(options.nickname, Text::Name, 1, kMaxNicknameBytes)) {
        error = "the nickname must be 1 to 48 bytes of text without control characters";
        return false;
    }
    if (!wire::text_allowed(options.game_version, Text::Token, 1, kMaxVersionBytes)) {
        error = "the game version must be 1 to 16 printable characters";
        return false;
    }
    if (!ensure_enet()) {
        error = "the network library could not be set up";
        return false;
    }
    ENetAddress address{};
    // Looking up a host name can block the calling thread until the resolver answers.
    if (enet_address_set_host(&address, options.host.c_str()) != 0) {
        error = "the room service address '" + options.host + "' cannot be resolved";
        return false;
    }
    address.port = options.port;
    // No bind address makes this a client-only host; it has one peer and no bandwidth limits.
    host_ = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
    if (!host_) {
        error = "no UDP socket could be opened";
        return false;
    }
    host_->maximumPacketSize = kMaxAssembledBytes;
    // This only starts the handshake. It proceeds as poll() services the host.
    peer_ = enet_host_connect(host_, &address, kChannelCount, 0);
    if (!peer_) {
        close_host();
        error = "no connection could be started";
        return false;
    }
    // Stored only after every check has passed, so a failed attempt keeps the earlier options.
    // handle() reads the version and nickname from here once the transport is up.
    options_ = options;
    last_heard_ = connect_started_ = local_seconds();
    transport_up_ = welcomed_ = closing_ = false;
    refusal_.clear();
    refusal_reason_ = 0;
    clock_.reset();
    return true;
}

void RoomClient::disconnect() {
    if (!peer_) return;
    closing_ = true;
    // With the transport up, poll() must keep running: the host stays open until ENet reports the
    // disconnect, and `disconnected` comes then. Before that the session ends here, and the event
    // fires inside this call.
    if (transport_up_) {
        enet_peer_disconnect(peer_, kGoodbye);
    } else {
        close_host();
        welcomed_ = false;
        clear_room();
        events.disconnected.emit(DisconnectCause::ClientRequest,
                                 std::string(to_string(DisconnectCause::ClientRequest)));
    }
}

void RoomClient::poll() {
    if (!host_) return;
    ENetEvent event;
    // Handling an event can destroy the host, so host_ is tested before each service call and
    // again after the loop.
    while (host_ && enet_host_service(host_, &event, 0) > 0) {
        last_heard_ = local_seconds();
        handle(event);
    }
    if (!host_) return;
    // Until greeted, the handshake and the greeting get the connect limit from the start (the
    // service acknowledges nothing of a connection whose handshake it has not finished, so
    // silence says nothing yet); then anything the service's ENet sends (its acknowledgements
    // and pings too, and the answers to the heartbeat) keeps it heard.
    if (transport_up_) {
        // The macro copes with the wrap of ENet's millisecond clock. If the peer was last heard
        // 1200 ms ago, last_heard_ becomes at least now minus 1.2 s, even when ENet raised no
        // event for that traffic.
        const enet_uint32 quiet_ms = ENET_TIME_DIFFERENCE(host_->serviceTime, peer_->lastReceiveTime);
        last_heard_ = std::max(last_heard_, local_seconds() - quiet_ms / 1000.0);
    }
    const double since = welcomed_ ? last_heard_ : connect_started_;
    const std::uint32_t limit_ms = welcomed_ ? options_.timeout_ms : options_.connect_timeout_ms;
    // With the default options, a greeted client gives up after more than 5 s of silence, and an
    // ungreeted one 20 s after connect(), whatever has arrived meanwhile.
    if (local_seconds() - since > limit_ms / 1000.0) {
        give_up();
        return;
    }
    clock_.advance(local_seconds());
    if (welcomed_) sync_clock();
    if (finish_) repeat_finish(local_seconds());
    // Sends what the handlers and the steps above have queued now, not at the next poll().
    enet_host_flush(host_);
}

void RoomClient::handle(const ENetEvent& event) {
    switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            transport_up_ = true;
            configure_peer(peer_);
            send(msg::Hello{kProtocolVersion, options_.game_version, options_.nickname});
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            on_disconnected(event.data);
            break;
        case ENET_EVENT_TYPE_RECEIVE: {
            std::optional<ServerMessage> message = decode_server({event.packet->data, event.packet->dataLength});
            // ENet hands the packet over with the event, so it is destroyed here whether or not it
            // decoded, and before any handler runs.
            enet_packet_destroy(event.packet);
            if (message)
                receive(*message);
            else
                ++malformed_;
            break;
        }
        case ENET_EVENT_TYPE_NONE:
            break;
    }
}

void RoomClient::on_disconnected(enet_uint32 data) {
    // The order of the tests matters. A stored refusal wins, because the service's closing that
    // follows it would otherwise read as ServerClosed. This client's own request comes next, then
    // a transport that never came up. Only then does the data count: ENet gives 0 for a lost peer,
    // which falls through to TimedOut.
    DisconnectCause cause = !refusal_.empty()  ? DisconnectCause::Refused
                            : closing_         ? DisconnectCause::ClientRequest
                            : !transport_up_   ? DisconnectCause::ConnectFailed
                            : data == kGoodbye ? DisconnectCause::ServerClosed
                                               : DisconnectCause::TimedOut;
    const std::string text = cause == DisconnectCause::Refused ? refusal_ : std::string(to_string(cause));
    // Closing first lets a handler of `disconnected` call connect() again. That call clears
    // refusal_, which is why the text was copied above.
    close_host();
    transport_up_ = welcomed_ = false;
    clear_room();
    events.disconnected.emit(cause, text);
}

void RoomClient::give_up() {
    const DisconnectCause cause = transport_up_ ? DisconnectCause::TimedOut : DisconnectCause::ConnectFailed;
    // A reset drops the peer without telling the other side and raises no ENet event, so this
    // method emits `disconnected` itself.
    if (peer_) enet_peer_reset(peer_);
    close_host();
    transport_up_ = welcomed_ = false;
    clear_room();
    events.disconnected.emit(cause, std::string(to_string(cause)));
}

void RoomClient::receive(const ServerMessage& message) {
    std::visit(
        [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, msg::Welcome>) {
                welcomed_ = true;
                // The rough time is set before `connected` is emitted, so handlers can already
                // read a network time. Zeroing next_time_request_ lets sync_clock() send its first
                // request at once.
                clock_.set_rough(m.server_time, local_seconds());
                time_requests_ = 0;
                next_time_request_ = 0.0;
                sync_clock();
                events.connected.emit();
            } else if constexpr (std::is_same_v<M, msg::Refused>) {
                // Only noted here; on_disconnected() reports it when the connection ends. It
                // recognises a refusal by non-empty text, so an empty one is replaced.
                refusal_ = m.text.empty() ? std::string(to_string(DisconnectCause::Refused)) : m.text;
                refusal_reason_ = m.reason;
            } else if constexpr (std::is_same_v<M, msg::TimeReply>) {
                clock_.add_sample(m.client_time, m.server_time, local_seconds());
            } else if constexpr (std::is_same_v<M, msg::JoinRandomFailed>) {
                events.join_random_failed.emit(m.code, m.text);
            } else if constexpr (std::is_same_v<M, msg::Joined>) {
                room_ = m.room;
                actor_ = m.actor;
                master_ = m.master;
                max_players_ = m.max_players;
                players_ = m.players;
                room_scene_ = m.scene;
                // Serials start again in each room, where ids are built with the actor number just
                // received.
                next_serial_ = 0;
                events.joined_room.emit();
            } else if constexpr (std::is_same_v<M, msg::Left>) {
                clear_room();  // also when the service closed the room
                events.left_room.emit();
            } else if (!in_room()) {
                // Room traffic that was under way when this client left: no longer ours.
            } else if constexpr (std::is_same_v<M, msg::PlayerEntered>) {
                players_.push_back(m.player);
                events.player_entered.emit(m.player);
            } else if constexpr (std::is_same_v<M, msg::PlayerLeft>) {
                auto it = std::find_if(players_.begin(), players_.end(),
                                       [&](const msg::Player& p) { return p.actor == m.actor; });
                // A member missing from the list is still announced, with "?" as its name.
                msg::Player gone = it != players_.end() ? *it : msg::Player{m.actor, "?"};
                if (it != players_.end()) players_.erase(it);
                // Compared before master_ is overwritten. Handlers of `player_left` already see
                // the new master, and `master_changed` follows only if it moved.
                const bool master_moved = m.master != master_;
                master_ = m.master;
                events.player_left.emit(gone);
                if (master_moved) events.master_changed.emit(master_);
            } else if constexpr (std::is_same_v<M, msg::SceneChanged>) {
                room_scene_ = m.scene;
                events.scene_changed.emit(m.scene);
            } else if constexpr (std::is_same_v<M, msg::ObjectCreated>) {
                events.object_created.emit(m);
            } else if constexpr (std::is_same_v<M, msg::ObjectDestroyed>) {
                events.object_destroyed.emit(m.object);
            } else if constexpr (std::is_same_v<M, msg::CallDelivery>) {
                events.call.emit(m);
            } else if constexpr (std::is_same_v<M, msg::State>) {
                events.state.emit(m);
            } else if constexpr (std::is_same_v<M, msg::BattleStart>) {
                on_battle_start(m);
            } else if constexpr (std::is_same_v<M, msg::BattleCancelled>) {
                // Leaves the visitor, so a late cancel of another battle cannot drop the current
                // finish report.
                if (m.battle != battle_) return;
                finish_.reset();
                armed_battle_ = 0;
                cancelled_battle_ = m.battle;
                events.battle_cancelled.emit(m.battle);
            } else if constexpr (std::is_same_v<M, msg::BattleResult>) {
                on_battle_result(m);
            }
        },
        message);
}

void RoomClient::on_battle_start(const msg::BattleStart& m) {
    // Every copy is acknowledged: the service repeats it until it hears this.
    send(msg::StartAck{m.battle, m.start_time, m.armed}, kStateChannel);
    battle_ = m.battle;
    // An unarmed start only sets the current battle. An armed one is passed on once for each pair
    // of battle and start time, so a repeat is silent but a changed start time is announced again.
    if (!m.armed || (m.battle == armed_battle_ && m.start_time == armed_start_)) return;
    armed_battle_ = m.battle;
    armed_start_ = m.start_time;
    events.start_armed.emit(m.battle, m.start_time);
}

void RoomClient::on_battle_result(const msg::BattleResult& m) {
    send(msg::ResultAck{m.battle}, kStateChannel);
    if (m.battle == decided_battle_) return;
    // Marked before the event goes out, so repeats are only acknowledged, and report_finish()
    // refuses a further report for this battle even from inside a handler.
    decided_battle_ = m.battle;
    if (finish_ && finish_->battle == m.battle) finish_.reset();
    events.battle_result.emit(m);
}

// Refused outside a battle or once its result is in. A second report for the same battle returns
// true, but its values are ignored and the first keeps being sent.
bool RoomClient::report_finish(FinishKind kind, double time, glm::vec3 position) {
    if (!in_room() || battle_ == 0 || decided_battle_ == battle_) return false;
    if (finish_ && finish_->battle == battle_) return true;  // the first report of a battle stands
    finish_ = msg::FinishReport{battle_, static_cast<std::uint8_t>(kind), time, position};
    repeat_finish(local_seconds());
    return true;
}

void RoomClient::repeat_finish(double now) {
    // The gate is shared by the first send and the repeats. After a send at 10.00 s, polls before
    // 10.10 s send nothing; a new report made in that gap goes out from a later poll().
    if (now < next_finish_send_) return;
    send(*finish_, kStateChannel);
    next_finish_send_ = now + kFinishResendInterval;
}

void RoomClient::sync_clock() {
    const double now = local_seconds();
    if (now < next_time_request_) return;
    // Unreliable: a lost request is simply not answered, and none waits behind another (on the
    // ordered channel one loss would hold up every room message after it).
    if (send(msg::TimeRequest{now}, kStateChannel)) ++time_requests_;
    // Only requests that were sent are counted. The first 31 are each followed by 0.05 s and the
    // 32nd by 0.25 s, so the quick phase lasts at least 31 × 0.05 = 1.55 s, longer when frames are
    // slow.
    next_time_request_ = now + (time_requests_ < kQuickTimeRequests ? kQuickTimeInterval : kSteadyTimeInterval);
}

double RoomClient::network_time() const { return clock_.to_network(local_seconds()); }

// Also forgets the battles and the pending finish report, so nothing from one room is repeated in
// the next. The serial counter is left to the next Joined.
void RoomClient::clear_room() {
    room_ = 0;
    actor_ = master_ = 0;
    players_.clear();
    room_scene_.clear();
    battle_ = armed_battle_ = decided_battle_ = cancelled_battle_ = 0;
    finish_.reset();
}

// True means that the request was sent; the outcome comes later as `joined_room` or
// `join_random_failed`.
bool RoomClient::join_random() { return welcomed_ && !in_room() && send(msg::JoinRandom{}); }

bool RoomClient::create_room(std::uint8_t max_players) {
    return welcomed_ && !in_room() && max_players >= 1 && max_players <= kMaxRoomPlayers &&
           send(msg::CreateRoom{max_players});
}

bool RoomClient::join_or_create(std::uint8_t max_players) {
    return welcomed_ && !in_room() && max_players >= 1 && max_players <= kMaxRoomPlayers &&
           send(msg::JoinOrCreate{max_players});
}

bool RoomClient::leave_room() {
    if (!in_room() || !send(msg::LeaveRoom{})) return false;
    // The room is dropped without waiting for the service, so its remaining traffic is ignored by
    // receive(). `left_room` is emitted only when Left arrives.
    clear_room();
    return true;
}

bool RoomClient::load_scene(const std::string& scene) {
    if (!is_master() || !send(msg::LoadScene{scene})) return false;
    // The master's own copy is set directly, without emitting `scene_changed`.
    room_scene_ = scene;
    return true;
}

ObjectId RoomClient::next_object_id() {
    if (!in_room()) return 0;
    // The 16-bit serial wraps from 65535 to 0, and 0 is skipped, so the next is 1. Ids can repeat
    // after 65535 objects in one room.
    if (++next_serial_ == 0) next_serial_ = 1;
    return make_object_id(actor_, next_serial_);
}

bool RoomClient::send_instantiate(const msg::Instantiate& m) { return in_room() && send(m); }
bool RoomClient::send_destroy(ObjectId object) { return in_room() && send(msg::Destroy{object}); }
bool RoomClient::send_call(const msg::CallRequest& m) { return in_room() && send(m); }
bool RoomClient::send_state(const msg::State& m) { return in_room() && send(m, kStateChannel); }

// True means the message was encoded and handed to ENet, not that it arrived. scratch_ is reused
// between sends to save allocations, so it is cleared first. The template is defined here because
// only this file uses it.
template <class M>
bool RoomClient::send(const M& m, std::uint8_t channel) {
    if (!peer_ || !transport_up_) return false;
    scratch_.clear();
    if (!encode(m, scratch_)) return false;
    send_packet(peer_, scratch_, channel);
    return true;
}

}  // namespace net
