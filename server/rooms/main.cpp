// dashorbit-rooms: the room service for the two-player battle.
#include <atomic>
#include <csignal>
#include <cstdio>

#include <fmt/format.h>

#include "server/rooms/command_line.h"
#include "server/rooms/room_server.h"

namespace {

std::atomic<bool> g_stop{false};

void request_stop(int) { g_stop = true; }

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto line = rooms::parse_command_line({argv + 1, argv + argc}, error);
    if (!line) {
        fmt::print(stderr, "dashorbit-rooms: {}\n", error);
        return 2;
    }
    if (line->help) {
        fmt::print("{}", rooms::usage());
        return 0;
    }
    rooms::RoomServer server(line->options);
    if (!server.start(error)) {
        fmt::print(stderr, "dashorbit-rooms: {}\n", error);
        return 1;
    }
    std::signal(SIGINT, request_stop);
    std::signal(SIGTERM, request_stop);
    fmt::print("dashorbit-rooms: listening on udp {}:{} for game version {}\n", line->options.address, server.port(),
               line->options.game_version);
    std::fflush(stdout);
    while (!g_stop) server.poll(10);
    const rooms::ServerStats& s = server.stats();
    fmt::print(
        "dashorbit-rooms: stopped; {} packets received, {} relayed, {} malformed, {} oversized, {} over the rate, "
        "{} refused, {} timed out; battles {} started, {} cancelled, {} decided, {} finish reports refused\n",
        s.received, s.relayed, s.malformed, s.oversized, s.rate_limited, s.refused, s.timed_out,
        s.battles.battles_started, s.battles.battles_cancelled, s.battles.battles_decided, s.battles.finishes_refused);
    return 0;
}
