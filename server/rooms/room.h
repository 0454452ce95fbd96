#pragma once
// One room: its members in order of arrival, its master, its scene, the networked objects its
// members made and the remote calls kept for players who join later.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/wire/messages.h"
#include "server/rooms/battle_referee.h"

namespace rooms {

struct Client;

struct Member {
    std::uint16_t actor = 0;
    Client* client = nullptr;
};

struct RoomObject {
    net::msg::ObjectCreated created;  // as it is announced to later joiners
    std::uint16_t owner() const { return net::object_actor(created.object); }
};

struct BufferedCall {
    net::ObjectId object = 0;
    std::uint16_t sender = 0;
    std::string method;
    std::vector<std::uint8_t> packet;  // the encoded CallDelivery
};

struct Room {
    std::uint32_t id = 0;
    std::uint8_t max_players = net::kMaxRoomPlayers;
    std::uint16_t next_actor = 1;
    std::uint16_t master = 0;
    std::string scene;
    std::vector<Member> members;
    std::vector<RoomObject> objects;
    std::vector<BufferedCall> buffered;
    std::optional<BattleReferee> referee;  // made with the room
    double created_at = 0.0;

    // Open for matching: a seat free and no battle decided in it.
    bool open() const { return members.size() < max_players && !(referee && referee->over()); }
    const Member* member(std::uint16_t actor) const;
    RoomObject* object(net::ObjectId id);
    std::size_t objects_of(std::uint16_t actor) const;

    // Adds the client as a new actor (the first one becomes the master) and returns its number.
    std::uint16_t add(Client* client);
    // Removes the actor with its objects and every call it buffered or that targets its objects;
    // hands the master role to the longest-present member when the master goes.
    void remove(std::uint16_t actor);
    // Removes one object and the calls buffered for it.
    void remove_object(net::ObjectId id);
};

}  // namespace rooms
