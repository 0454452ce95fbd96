/*
 * Wraps ENet's global start-up, per-peer tuning and packet hand-over, with the channel number
 * choosing the delivery mode.
 */
#include "net/wire/enet_library.h"

#include <cstdlib>
#include <mutex>

#include "net/wire/messages.h"

namespace net {

bool ensure_enet() {
    static std::once_flag once;
    static bool ready = false;
    // A failed start is remembered too: later calls return false without trying again.
    std::call_once(once, [] {
        ready = enet_initialize() == 0;
        if (ready) std::atexit(enet_deinitialize);
    });
    return ready;
}

void configure_peer(ENetPeer* peer) {
    // With equal minimum and maximum timeouts, elapsed time alone decides.
    enet_peer_timeout(peer, 32, kTransportTimeoutMs, kTransportTimeoutMs);
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
    peer->packetThrottle = ENET_PEER_PACKET_THROTTLE_SCALE;
}

void send_packet(ENetPeer* peer, std::span<const std::uint8_t> bytes, std::uint8_t channel) {
    // States may arrive in any order: the interpolation buffer sorts them, so none is thrown away.
    const enet_uint32 flags = channel == kReliableChannel ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    // ENet takes the packet over only when queuing succeeds; otherwise it must be freed here.
    if (packet && enet_peer_send(peer, channel, packet) != 0) enet_packet_destroy(packet);
}

}  // namespace net
