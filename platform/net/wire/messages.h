#pragma once
// The room-service messages: one list of types, sizes and field rules that the client and the
// server both compile, so they cannot disagree. A message is one packet: a type byte, then its
// fields in the order below. decode_* answers nothing for a packet that breaks any rule (unknown
// type, wrong direction, too short or too long, bad text, non-finite numbers, too many items).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "net/wire/wire.h"

namespace net {

// 2: the service sets the battle's start and decides its result (a game speaking 1 decided it
// itself, and is refused with a reason rather than left to stall a start).
inline constexpr std::uint16_t kProtocolVersion = 2;
inline constexpr std::size_t kMaxMessageBytes = 1024;
// The longest packet ENet reassembles. It must stay above kMaxMessageBytes: ENet does not
// acknowledge a reliable packet it refuses, so the sender would resend it forever and every
// later message on its channel would wait behind it; a packet we refuse ourselves is
// acknowledged and dropped.
inline constexpr std::size_t kMaxAssembledBytes = 16 * 1024;
inline constexpr std::size_t kMaxVersionBytes = 16;
inline constexpr std::size_t kMaxNicknameBytes = 48;  // 16 Korean letters
inline constexpr std::size_t kMaxNameBytes = 64;      // scene, resource and method names
inline constexpr std::size_t kMaxReasonBytes = 160;
inline constexpr std::uint8_t kMaxRoomPlayers = 2;

// ENet channels: control traffic is reliable and ordered, object states unreliable.
inline constexpr std::uint8_t kReliableChannel = 0;
inline constexpr std::uint8_t kStateChannel = 1;
inline constexpr std::size_t kChannelCount = 2;

// An object id is the owner's actor number in the high 16 bits and the owner's own counter in
// the low 16 bits. Actor 0 marks an object of the scene itself (a view placed in the scene, such
// as the battle manager's), which every member may call and only the master may move.
using ObjectId = std::uint32_t;
inline constexpr std::uint16_t object_actor(ObjectId id) { return static_cast<std::uint16_t>(id >> 16); }
inline constexpr ObjectId make_object_id(std::uint16_t actor, std::uint16_t serial) {
    return (static_cast<ObjectId>(actor) << 16) | serial;
}

enum class Type : std::uint8_t {
    // client to server
    Hello = 1,
    JoinRandom = 2,
    CreateRoom = 3,
    LeaveRoom = 4,
    LoadScene = 5,
    Instantiate = 6,
    Destroy = 7,
    CallRequest = 8,
    TimeRequest = 9,
    StartAck = 10,
    FinishReport = 11,
    ResultAck = 12,
    JoinOrCreate = 13,
    // both ways: the owner sends it, the server relays the same bytes to the other members
    State = 32,
    // server to client
    Welcome = 64,
    Refused = 65,
    JoinRandomFailed = 66,
    Joined = 67,
    PlayerEntered = 68,
    PlayerLeft = 69,
    Left = 70,
    SceneChanged = 71,
    ObjectCreated = 72,
    ObjectDestroyed = 73,
    CallDelivery = 74,
    TimeReply = 75,
    BattleStart = 76,
    BattleCancelled = 77,
    BattleResult = 78,
};

using wire::Text;

// How a member's race ended, why a battle was cancelled, why it was won.
enum class FinishKind : std::uint8_t { Line = 1, EmptyTank = 2 };
enum class CancelReason : std::uint8_t { OpponentLeft = 1 };
enum class ResultReason : std::uint8_t { Finish = 1, EmptyTank = 2, OpponentLeft = 3 };

namespace msg {

struct Hello {
    static constexpr Type type = Type::Hello;
    std::uint16_t protocol = kProtocolVersion;
    std::string game_version;
    std::string nickname;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u16(m.protocol);
        io.text(m.game_version, Text::Token, 1, kMaxVersionBytes);
        io.text(m.nickname, Text::Name, 1, kMaxNicknameBytes);
    }
};
struct JoinRandom {
    static constexpr Type type = Type::JoinRandom;
    template <class IO, class M>
    static void fields(IO&, M&) {}
};
struct CreateRoom {
    static constexpr Type type = Type::CreateRoom;
    std::uint8_t max_players = kMaxRoomPlayers;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u8(m.max_players);
    }
};
// Matchmaking in one step: the oldest open room, or a new one of `max_players` when none is open.
// Two players searching at once can never end up in a room each (as a failed random join
// followed by a create can, when both creates cross on the way).
struct JoinOrCreate {
    static constexpr Type type = Type::JoinOrCreate;
    std::uint8_t max_players = kMaxRoomPlayers;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u8(m.max_players);
    }
};
struct LeaveRoom {
    static constexpr Type type = Type::LeaveRoom;
    template <class IO, class M>
    static void fields(IO&, M&) {}
};
struct LoadScene {
    static constexpr Type type = Type::LoadScene;
    std::string scene;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.text(m.scene, Text::Token, 1, kMaxNameBytes);
    }
};
struct Instantiate {
    static constexpr Type type = Type::Instantiate;
    ObjectId object = 0;
    std::string resource;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint8_t group = 0;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u32(m.object);
        io.text(m.resource, Text::Token, 1, kMaxNameBytes);
        io.vec3(m.position);
        io.quat(m.rotation);
        io.u8(m.group);
    }
};
struct Destroy {
    static constexpr Type type = Type::Destroy;
    ObjectId object = 0;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u32(m.object);
    }
};
struct CallRequest {
    static constexpr Type type = Type::CallRequest;
    ObjectId object = 0;
    std::string method;
    bool buffered = false;
    std::vector<Value> args;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u32(m.object);
        io.text(m.method, Text::Token, 1, kMaxNameBytes);
        io.boolean(m.buffered);
        io.values(m.args);
    }
};
struct TimeRequest {
    static constexpr Type type = Type::TimeRequest;
    double client_time = 0.0;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.f64(m.client_time);
    }
};

// The battle's start and result are the service's: it sets the start time, and it decides the
// winner from the members' finish reports. These messages are repeated on the state channel
// until the other side acknowledges them, so loss delays them by a resend interval, not by the
// transport's growing back-off; each of them may therefore arrive more than once.

// A member has the start the service proposed (armed false) or confirmed (armed true).
struct StartAck {
    static constexpr Type type = Type::StartAck;
    std::uint32_t battle = 0;
    double start_time = 0.0;
    bool armed = false;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u32(m.battle);
        io.f64(m.start_time);
        io.boolean(m.armed);
    }
};
// This member's own car crossed the finish line, or stood with an empty tank, at network time
// `time` at `position`.
struct FinishReport {
    static constexpr Type type = Type::FinishReport;
    std::uint32_t battle = 0;
    std::uint8_t kind = static_cast<std::uint8_t>(FinishKind::Line);
    double time = 0.0;
    glm::vec3 position{0.0f};
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u32(m.battle);
        io.u8(m.kind);
        io.f64(m.time);
        io.vec3(m.position);
    }
};
struct ResultAck {
    static constexpr Type type = Type::ResultAck;
    std::uint32_t battle = 0;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u32(m.battle);
    }
};

// The owner's pose of a synchronised object at network time `time`.
struct State {
    static constexpr Type type = Type::State;
    ObjectId object = 0;
    double time = 0.0;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f};
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u32(m.object);
        io.f64(m.time);
        io.vec3(m.position);
        io.quat(m.rotation);
        io.vec3(m.velocity);
    }
};
inline constexpr std::size_t kStateBytes = 1 + 4 + 8 + 12 + 16 + 12;

struct Welcome {
    static constexpr Type type = Type::Welcome;
    std::uint32_t client = 0;
    double server_time = 0.0;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u32(m.client);
        io.f64(m.server_time);
    }
};
enum class RefusedReason : std::uint8_t { Version = 1, Protocol = 2, Full = 3, Silent = 4, Misbehaving = 5 };
struct Refused {
    static constexpr Type type = Type::Refused;
    std::uint8_t reason = 0;
    std::string text;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u8(m.reason);
        io.text(m.text, Text::Name, 0, kMaxReasonBytes);
    }
};
inline constexpr std::uint8_t kNoOpenRoom = 1;
struct JoinRandomFailed {
    static constexpr Type type = Type::JoinRandomFailed;
    std::uint8_t code = kNoOpenRoom;
    std::string text;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u8(m.code);
        io.text(m.text, Text::Name, 0, kMaxReasonBytes);
    }
};
struct Player {
    std::uint16_t actor = 0;
    std::string nickname;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u16(m.actor);
        io.text(m.nickname, Text::Name, 1, kMaxNicknameBytes);
    }
    bool operator==(const Player&) const = default;
};
struct Joined {
    static constexpr Type type = Type::Joined;
    std::uint32_t room = 0;
    std::uint16_t actor = 0;
    std::uint16_t master = 0;
    std::uint8_t max_players = kMaxRoomPlayers;
    std::string scene;  // empty until the master loads one
    std::vector<Player> players;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u32(m.room);
        io.u16(m.actor);
        io.u16(m.master);
        io.u8(m.max_players);
        io.text(m.scene, Text::Token, 0, kMaxNameBytes);
        io.list(m.players, kMaxRoomPlayers, [](auto& sub, auto& p) { Player::fields(sub, p); });
    }
};
struct PlayerEntered {
    static constexpr Type type = Type::PlayerEntered;
    Player player;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        Player::fields(io, m.player);
    }
};
struct PlayerLeft {
    static constexpr Type type = Type::PlayerLeft;
    std::uint16_t actor = 0;
    std::uint16_t master = 0;  // the master after the departure
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u16(m.actor);
        io.u16(m.master);
    }
};
struct Left {
    static constexpr Type type = Type::Left;
    template <class IO, class M>
    static void fields(IO&, M&) {}
};
struct SceneChanged {
    static constexpr Type type = Type::SceneChanged;
    std::string scene;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.text(m.scene, Text::Token, 1, kMaxNameBytes);
    }
};
struct ObjectCreated {
    static constexpr Type type = Type::ObjectCreated;
    ObjectId object = 0;
    std::string resource;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint8_t group = 0;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u32(m.object);
        io.text(m.resource, Text::Token, 1, kMaxNameBytes);
        io.vec3(m.position);
        io.quat(m.rotation);
        io.u8(m.group);
    }
};
struct ObjectDestroyed {
    static constexpr Type type = Type::ObjectDestroyed;
    ObjectId object = 0;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u32(m.object);
    }
};
struct CallDelivery {
    static constexpr Type type = Type::CallDelivery;
    ObjectId object = 0;
    std::uint16_t sender = 0;
    std::string method;
    std::vector<Value> args;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u32(m.object);
        io.u16(m.sender);
        io.text(m.method, Text::Token, 1, kMaxNameBytes);
        io.values(m.args);
    }
};
struct TimeReply {
    static constexpr Type type = Type::TimeReply;
    double client_time = 0.0;
    double server_time = 0.0;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.f64(m.client_time);
        io.f64(m.server_time);
    }
};

// The countdown starts at network time `start_time`. Proposed first (armed false); once every
// member has acknowledged that time it is confirmed (armed true), and only then does a member
// arm its countdown, so either both count down together or neither does.
struct BattleStart {
    static constexpr Type type = Type::BattleStart;
    std::uint32_t battle = 0;
    double start_time = 0.0;
    bool armed = false;
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u32(m.battle);
        io.f64(m.start_time);
        io.boolean(m.armed);
    }
};
// The battle ended before GO: no result; the room waits for another opponent.
struct BattleCancelled {
    static constexpr Type type = Type::BattleCancelled;
    std::uint32_t battle = 0;
    std::uint8_t reason = static_cast<std::uint8_t>(CancelReason::OpponentLeft);
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u32(m.battle);
        io.u8(m.reason);
    }
};
// The one result of the battle: `winner` is the winning actor, 0 when nobody won (an empty tank
// ended it first).
struct BattleResult {
    static constexpr Type type = Type::BattleResult;
    std::uint32_t battle = 0;
    std::uint16_t winner = 0;
    std::uint8_t reason = static_cast<std::uint8_t>(ResultReason::Finish);
    template <class IO, class M>
    static void fields(IO& io, M& m) {
        io.u32(m.battle);
        io.u16(m.winner);
        io.u8(m.reason);
    }
};

}  // namespace msg

using ClientMessage = std::variant<msg::Hello, msg::JoinRandom, msg::CreateRoom, msg::JoinOrCreate, msg::LeaveRoom,
                                   msg::LoadScene, msg::Instantiate, msg::Destroy, msg::CallRequest, msg::TimeRequest,
                                   msg::StartAck, msg::FinishReport, msg::ResultAck, msg::State>;
using ServerMessage =
    std::variant<msg::Welcome, msg::Refused, msg::JoinRandomFailed, msg::Joined, msg::PlayerEntered, msg::PlayerLeft,
                 msg::Left, msg::SceneChanged, msg::ObjectCreated, msg::ObjectDestroyed, msg::CallDelivery,
                 msg::TimeReply, msg::BattleStart, msg::BattleCancelled, msg::BattleResult, msg::State>;

// Appends the encoded message to `out`; false (with `out` as it was) when a field breaks its
// rules or the whole is longer than kMaxMessageBytes.
template <class M>
bool encode(const M& m, std::vector<std::uint8_t>& out) {
    const std::size_t start = out.size();
    wire::Writer writer(out);
    writer.u8(static_cast<std::uint8_t>(M::type));
    M::fields(writer, m);
    if (!writer.ok() || out.size() - start > kMaxMessageBytes) {
        out.resize(start);
        return false;
    }
    return true;
}

// What a client may send, and what a server may send.
std::optional<ClientMessage> decode_client(std::span<const std::uint8_t> packet);
std::optional<ServerMessage> decode_server(std::span<const std::uint8_t> packet);

}  // namespace net
