#pragma once
// Where the game finds the room service: the settings file's "room_service_host" and
// "room_service_port" (the address is a setting like every other server's, never built in).
#include <optional>
#include <string>

#include "engine/config.h"
#include "net/room_client.h"

namespace net {

inline constexpr std::uint16_t kDefaultRoomServicePort = 5056;

// The connection options from the settings (loopback and the default port when absent), or
// nothing with `error` set when the port is not a UDP port.
std::optional<ClientOptions> room_service_options(const engine::Config& config, std::string& error);

// How long a lone player waits in a battle room for an opponent before being told that none
// came: "battle_wait_seconds", 90 when absent, held between 2 and 3600.
inline constexpr int kDefaultBattleWaitSeconds = 90;
int battle_wait_seconds(const engine::Config& config);

}  // namespace net
