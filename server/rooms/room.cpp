/*
 * Keeps the lists of one room consistent with each other: removing an actor or object also removes
 * what depends on it. Nothing is sent from here, so the caller tells the clients.
 */
#include "server/rooms/room.h"

#include <algorithm>

namespace rooms {

const Member* Room::member(std::uint16_t actor) const {
    for (const Member& m : members)
        if (m.actor == actor) return &m;
    return nullptr;
}

// The pointer holds only until objects is next changed.
RoomObject* Room::object(net::ObjectId id) {
    for (RoomObject& o : objects)
        if (o.created.object == id) return &o;
    return nullptr;
}

std::size_t Room::objects_of(std::uint16_t actor) const {
    return static_cast<std::size_t>(
        std::count_if(objects.begin(), objects.end(), [&](const RoomObject& o) { return o.owner() == actor; }));
}

std::uint16_t Room::add(Client* client) {
    // Numbers count upward and are not handed back: when actor 2 leaves, the next to join is 3.
    const std::uint16_t actor = next_actor++;
    members.push_back({actor, client});
    if (members.size() == 1) master = actor;
    return actor;
}

void Room::remove(std::uint16_t actor) {
    std::erase_if(members, [&](const Member& m) { return m.actor == actor; });
    std::erase_if(objects, [&](const RoomObject& o) { return o.owner() == actor; });
    std::erase_if(buffered,
                  [&](const BufferedCall& c) { return c.sender == actor || net::object_actor(c.object) == actor; });
    // Members stand in order of arrival, so the front one has been here longest. An empty room has
    // master 0.
    if (master == actor) master = members.empty() ? 0 : members.front().actor;
}

void Room::remove_object(net::ObjectId id) {
    std::erase_if(objects, [&](const RoomObject& o) { return o.created.object == id; });
    std::erase_if(buffered, [&](const BufferedCall& c) { return c.object == id; });
}

}  // namespace rooms
