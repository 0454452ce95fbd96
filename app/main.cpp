// dashorbit: the game program. Parses the command line, sets up the engine, opens the first
// scene and runs the frame loop until the game quits.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <variant>

#include "app/game_loop.h"
#include "app/options.h"
#include "replay/replay_command.h"

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    auto parsed = app::parse_options(argc, argv);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "dashorbit: %s\n", error->c_str());
        return 2;
    }
    const app::Options& options = std::get<app::Options>(parsed);
    if (options.help) {
        std::fputs(app::usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("dashorbit %s\n", app::kVersion);
        return 0;
    }
    try {
        if (!options.replay.empty()) return Replay_Command(options.replay);
        return app::run_game(options, started);
    } catch (const std::exception& e) {
        // A set-up error (a broken tuning file, a scene built wrongly) ends the program with its
        // reason instead of an abort.
        std::fprintf(stderr, "dashorbit: %s\n", e.what());
        return 2;
    }
}
