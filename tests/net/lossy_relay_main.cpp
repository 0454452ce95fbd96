// lossy-relay: the test's lossy UDP relay as a program, for running whole games over a bad path
// (scripts/battle-demo.sh --loss). Prints "lossy-relay: udp 127.0.0.1:PORT" once it listens and
// relays until SIGINT or SIGTERM.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "lossy_relay.h"

namespace {

// Runs a LossyRelay in the foreground on one thread: main reads option pairs into a port, a
// PathQuality and a seed, builds the relay, then alternates pump() with a short sleep. A signal
// ends the loop through g_stop, and the totals are printed last. A bad or missing option returns 2
// before any relay exists.
std::atomic<bool> g_stop{false};
void request_stop(int) { g_stop = true; }

// strtod must use up the whole text: "12x" stops at the x and is refused, and empty text leaves
// end at text. out is written only on success, so a default survives a refusal.
bool number(const char* text, double low, double high, double& out) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // A port of 0 means "not given", as accepted ports start at 1.
    double server_port = 0.0, seed = 7.0;
    net_test::PathQuality quality;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::printf(
                "usage: lossy-relay --server-port N [--loss P] [--delay S] [--jitter S] [--seed N]\n"
                "  relays UDP between clients and a server on 127.0.0.1:N, losing each datagram with\n"
                "  chance P (each way), delaying it S seconds plus up to the jitter (which reorders)\n");
            return 0;
        }
        // The i + 1 < argc test comes first, so a trailing option without its value is refused
        // before argv[i + 1] is read.
        const bool ok = i + 1 < argc && ((arg == "--server-port" && number(argv[i + 1], 1, 65535, server_port)) ||
                                         (arg == "--loss" && number(argv[i + 1], 0, 1, quality.loss)) ||
                                         (arg == "--delay" && number(argv[i + 1], 0, 10, quality.delay)) ||
                                         (arg == "--jitter" && number(argv[i + 1], 0, 10, quality.jitter)) ||
                                         (arg == "--seed" && number(argv[i + 1], 0, 4e9, seed)));
        if (!ok) {
            std::fprintf(stderr, "lossy-relay: bad option %s (see --help)\n", arg.c_str());
            return 2;
        }
        ++i;
    }
    if (server_port == 0.0) {
        std::fprintf(stderr, "lossy-relay: --server-port is needed (see --help)\n");
        return 2;
    }
    net_test::LossyRelay relay(static_cast<std::uint16_t>(server_port), quality, static_cast<std::uint32_t>(seed));
    std::signal(SIGINT, request_stop);
    std::signal(SIGTERM, request_stop);
    std::printf("lossy-relay: udp 127.0.0.1:%u\n", relay.port());
    // Piped stdout is normally block-buffered, so without the flush a waiting script would not see
    // the port while the loop runs.
    std::fflush(stdout);
    while (!g_stop) {
        relay.pump();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::printf("lossy-relay: %llu passed, %llu lost\n", static_cast<unsigned long long>(relay.passed()),
                static_cast<unsigned long long>(relay.lost()));
    return 0;
}
