#pragma once
// The command line of dashorbit-rooms.
#include <optional>
#include <string>
#include <vector>

#include "server/rooms/room_server.h"

namespace rooms {

struct CommandLine {
    ServerOptions options;
    int status_interval_s = 60;  // a status line this often
    bool help = false;
};

inline constexpr std::uint16_t kDefaultPort = 5056;

// The parsed options, or nothing with `error` set to a one-line reason.
std::optional<CommandLine> parse_command_line(const std::vector<std::string>& args, std::string& error);
std::string usage();

}  // namespace rooms
