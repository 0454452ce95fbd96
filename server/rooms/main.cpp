// dashorbit-rooms: the room service for the two-player battle.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>

#include <fmt/format.h>

#include "server/rooms/command_line.h"
#include "server/rooms/room_server.h"
#include "server/rooms/status_line.h"

namespace {

// A signal handler may do very little, so the handlers only raise these flags and the loop in
// main() does the printing and stopping.
std::atomic<bool> g_stop{false};
std::atomic<bool> g_status{false};

void request_stop(int) { g_stop = true; }
void request_status(int) { g_status = true; }

// The log's clock: UTC, to the second.
std::string stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

// Exits with 2 for a bad command line, 1 when the server cannot start, and 0 after help or a
// requested stop.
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
    std::signal(SIGUSR1, request_status);
    fmt::print("dashorbit-rooms: listening on udp {}:{} for game version {}\n", line->options.address, server.port(),
               line->options.game_version);
    // Output to a pipe or file is buffered, so without the flush this line could stay unseen for
    // long.
    std::fflush(stdout);
    const auto interval = std::chrono::seconds(line->status_interval_s);
    auto next_status = std::chrono::steady_clock::now() + interval;
    while (!g_stop) {
        // The short wait bounds how long a raised flag goes unnoticed on a quiet network.
        server.poll(10);
        const bool due = std::chrono::steady_clock::now() >= next_status;
        if (!due && !g_status) continue;
        // Counts from the planned time, so lines asked for by signal do not shift the schedule:
        // with 60 s, one asked for at 75 leaves the next at 120.
        if (due) next_status += interval;
        // Cleared before printing, so that a request arriving during the print gets its own line.
        g_status = false;
        fmt::print("dashorbit-rooms: {} status: {}\n", stamp(), rooms::status_line(server.stats()));
        std::fflush(stdout);
    }
    fmt::print("dashorbit-rooms: {} stopped: {}\n", stamp(), rooms::status_line(server.stats()));
    return 0;
}
