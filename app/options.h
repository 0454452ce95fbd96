#pragma once
// The program's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/application.h"

namespace app {

struct Screen_Shape {
    int width = 1280;
    int height = 720;
};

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
    // Ask for OpenGL ES 3.0 through EGL, as a phone does (also the stored setting "GLES" = 1).
    bool gles = false;
    // The screen in pixels: the window's size, or the headless runtime's screen.
    std::optional<Screen_Shape> screen;
    // Pixels the system keeps for itself at the left, top, right and bottom edges (a notch,
    // rounded corners); the game's controls stay out of them.
    engine::SafeArea safe_area;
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

// "2340x1080"; none for anything else or a side outside 64..8192.
std::optional<Screen_Shape> parse_screen_shape(std::string_view text);
// "88,0,88,40" (left, top, right, bottom); none for anything else.
std::optional<engine::SafeArea> parse_safe_area(std::string_view text);

}  // namespace app
