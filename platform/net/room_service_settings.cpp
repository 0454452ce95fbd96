/*
 * Reads the room service's address and the opponent wait from the settings, checking the first and
 * clamping the second.
 */
#include "net/room_service_settings.h"

#include <algorithm>

namespace net {

std::optional<ClientOptions> room_service_options(const engine::Config& config, std::string& error) {
    ClientOptions options;
    options.host = config.get_string("room_service_host", "127.0.0.1");
    std::int64_t port = kDefaultRoomServicePort;
    if (config.has("room_service_port")) {
        const engine::Json& value = config.values().at("room_service_port");
        // A port that is present but no integer, such as "5056" in quotes, becomes 0 and fails
        // below instead of silently using the default.
        port = value.is_number_integer() ? value.get<std::int64_t>() : 0;
    }
    if (port < 1 || port > 65535) {
        error = "room_service_port must be a UDP port (1 to 65535)";
        return std::nullopt;
    }
    if (options.host.empty()) {
        error = "room_service_host is empty";
        return std::nullopt;
    }
    options.port = static_cast<std::uint16_t>(port);
    return options;
}

int battle_wait_seconds(const engine::Config& config) {
    // 0 gives 2, and 5000 gives 3600.
    return std::clamp(config.get_int("battle_wait_seconds", kDefaultBattleWaitSeconds), 2, 3600);
}

}  // namespace net
