/*
 * Turns the service's arguments into a CommandLine, starting from the defaults and overwriting a
 * field for each option given. parse_command_line() walks the list in pairs of option and value
 * and stops at the first problem with its reason in error; only --help and -h stand alone. Numbers
 * go through parse_number(), with their limits written in the calls. usage() states the defaults
 * as plain text, so a default changed elsewhere must be changed there too.
 */
#include "server/rooms/command_line.h"

#include <charconv>

#include <fmt/format.h>

namespace rooms {
namespace {

// from_chars takes no leading space or plus sign and stops at the first character that does not
// fit, so end must reach the end of the text: "50x" fails there, while 70000 for a 16-bit port
// fails through ec. On failure out keeps what it held.
template <class T>
bool parse_number(const std::string& text, T low, T high, T& out) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

std::string usage() {
    return "usage: dashorbit-rooms [--address IP] [--port N] [--game-version V] [--max-clients N]\n"
           "                       [--timeout-ms N] [--max-per-address N] [--scene-timeout-ms N] [--finish-z Z]\n"
           "                       [--status-interval-s N]\n"
           "  --address IP       address to listen on (default 127.0.0.1; 0.0.0.0 for every interface)\n"
           "  --port N           UDP port (default 5056; 0 picks a free one)\n"
           "  --game-version V   the only game version let in (default 1)\n"
           "  --max-clients N    connections held at once (default 4000)\n"
           "  --timeout-ms N     a client that sends nothing this long is dropped (default 5000)\n"
           "  --max-per-address N  connections held at once from one address (default 16)\n"
           "  --scene-timeout-ms N  a room that loads no scene this long is closed (default 10000)\n"
           "  --finish-z Z       where the battle's finish line lies along the road (default 600)\n"
           "  --status-interval-s N  a status line of every counter this often (default 60); SIGUSR1\n"
           "                     asks for one at once\n";
}

std::optional<CommandLine> parse_command_line(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    line.options.port = kDefaultPort;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
            continue;
        }
        // Help was handled above, so whatever comes here takes the next argument as its value,
        // even one that looks like an option: "--port --help" is refused because "--help" is no
        // number.
        if (i + 1 >= args.size()) {
            error = fmt::format("{} needs a value (see --help)", arg.starts_with("--") ? arg : "'" + arg + "'");
            return std::nullopt;
        }
        const std::string& value = args[++i];
        bool ok = true;
        // The address is stored as given; RoomServer::start() finds out whether it can be used.
        // The game version is only checked in this chain and stored after the ok test, so a
        // refused value never reaches the options.
        if (arg == "--address")
            line.options.address = value;
        else if (arg == "--port")
            ok = parse_number<std::uint16_t>(value, 0, 65535, line.options.port);
        else if (arg == "--game-version")
            ok = net::wire::text_allowed(value, net::wire::Text::Token, 1, net::kMaxVersionBytes);
        else if (arg == "--max-clients")
            ok = parse_number<std::size_t>(value, 1, 4095, line.options.max_clients);
        else if (arg == "--timeout-ms")
            ok = parse_number<std::uint32_t>(value, 100, 600000, line.options.timeout_ms);
        else if (arg == "--max-per-address")
            ok = parse_number<std::size_t>(value, 1, 4095, line.options.max_clients_per_address);
        else if (arg == "--scene-timeout-ms")
            ok = parse_number<std::uint32_t>(value, 100, 600000, line.options.scene_timeout_ms);
        else if (arg == "--status-interval-s")
            ok = parse_number<int>(value, 1, 86400, line.status_interval_s);
        else if (arg == "--finish-z")
            ok = parse_number<float>(value, 1.0f, 100000.0f, line.options.referee.finish_z);
        else {
            error = fmt::format("unknown option {} (see --help)", arg);
            return std::nullopt;
        }
        if (!ok) {
            error = fmt::format("{} does not take '{}'", arg, value);
            return std::nullopt;
        }
        if (arg == "--game-version") line.options.game_version = value;
    }
    return line;
}

}  // namespace rooms
