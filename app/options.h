#pragma once
// The program's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace app {

struct Options {
    std::filesystem::path data_dir;  // empty: the default data folder
    bool headless = false;
    bool autoplay = false;        // the built-in player plays
    std::string battle_nickname;  // non-empty: the autoplayer plays online battles under it
    std::string scene;            // empty: stay with the first scene's own flow
    std::string quit_on_scene;
    std::optional<double> max_seconds;
    // Quit once this many race results have come back to the lobby.
    std::optional<int> races;
    std::uint64_t seed = 1;
    std::filesystem::path config;
    // A PNG of the window once the game's clock reaches screenshot_at seconds.
    std::filesystem::path screenshot;
    std::optional<double> screenshot_at;
    // A CSV of every window frame's times: the whole frame, tick, draw, swap and sleep.
    std::filesystem::path frame_stats;
    // Device facts, overridable to try other devices on a desktop.
    std::optional<std::string> language;
    std::optional<std::string> country;
    bool offline = false;
    // Replay this run file headless and print how it ended.
    std::filesystem::path replay;
    // Race the daily road (the day's seed, UTC) instead of the normal stage.
    bool daily = false;
    bool help = false;
    bool version = false;
};

// Options, or a one-line reason why the command line is wrong.
std::variant<Options, std::string> parse_options(int argc, const char* const* argv);

const char* usage();

}  // namespace app
