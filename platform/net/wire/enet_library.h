#pragma once
// ENet is set up once per process, by whichever of the room server and the room client comes
// first, and shut down at exit. Peers are set up by configure_peer and packets of this protocol
// are sent through send_packet.
#include <cstdint>
#include <span>

#include <enet/enet.h>

namespace net {

// False when ENet could not be set up (the caller reports it).
bool ensure_enet();

// Sets a peer up for this protocol once it is connected (ENet sends the throttle settings to
// the other side, which only works on an established connection): never throttled, and given
// up by ENet only after kTransportTimeoutMs without an acknowledgement. Both sides notice a
// dead peer much sooner by its silence (every member sends at least a heartbeat), so ENet's
// own limit, which grows with its resend back-off on a lossy path, never drops a peer that is
// still sending. ENet's throttle drops unreliable packets when round trips vary, which on
// a jittery mobile path would thin out exactly the object states that keep a car smooth; they
// are small and steady, so there is nothing to gain by dropping them.
inline constexpr std::uint32_t kTransportTimeoutMs = 60000;
void configure_peer(ENetPeer* peer);

// Queues `bytes` for `peer`: reliable and ordered on the control channel, unreliable and
// unsequenced on the state channel.
void send_packet(ENetPeer* peer, std::span<const std::uint8_t> bytes, std::uint8_t channel);

}  // namespace net
