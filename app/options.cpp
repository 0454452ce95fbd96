/*
 * Turns the program's command line into an Options value or a one-line error message.
 * parse_options walks the arguments once from left to right, taking each option's value as it
 * meets it, and stops at the first argument it cannot accept. Checks between options wait until
 * the loop is done, so the order on the command line does not matter to them. Screen size and safe
 * area share one strict number-list parser.
 */
#include "app/options.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace app {

namespace {

// Whole numbers separated by `separator`, each within [low, high]; none when the text is
// anything else.
template <std::size_t N>
std::optional<std::array<int, N>> parse_numbers(std::string_view text, char separator, int low, int high) {
    std::array<int, N> numbers{};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    // Each pass reads one number and leaves p just past it, so "88,0,88,40" takes four passes,
    // with a separator expected before all but the first.
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) {
            // The p == end test has to come first, since a string_view promises no readable
            // character at its end.
            if (p == end || *p != separator) return std::nullopt;
            ++p;
        }
        auto [next, ec] = std::from_chars(p, end, numbers[i]);
        // ec catches empty text, a non-digit and a value too big for int; the range test then
        // refuses what parsed but does not fit, such as 63 for a screen side. std::from_chars
        // skips no spaces, so "88, 0" fails here too.
        if (ec != std::errc() || numbers[i] < low || numbers[i] > high) return std::nullopt;
        p = next;
    }
    // Refuses leftover text: "2340x1080x3" fills both numbers but leaves "x3" unread.
    if (p != end) return std::nullopt;
    return numbers;
}

}  // namespace

std::optional<Screen_Shape> parse_screen_shape(std::string_view text) {
    auto n = parse_numbers<2>(text, 'x', 64, 8192);
    if (!n) return std::nullopt;
    return Screen_Shape{(*n)[0], (*n)[1]};
}

std::optional<engine::SafeArea> parse_safe_area(std::string_view text) {
    auto n = parse_numbers<4>(text, ',', 0, 4096);
    if (!n) return std::nullopt;
    return engine::SafeArea{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

// This text is separate from the option chain in parse_options, so a new option needs an entry in
// both.
const char* usage() {
    return "usage: dashorbit [options]\n"
           "  --data-dir DIR        folder for saves, stored settings and the log\n"
           "                        (default: $XDG_DATA_HOME/dashorbit or ~/.local/share/dashorbit)\n"
           "  --headless            no window and no sound device; fixed 1/60 s frames as fast as possible\n"
           "  --scene NAME          scene to open once the persistent managers exist\n"
           "  --autoplay            the built-in player plays: it presses the on-screen controls and drives races\n"
           "  --quit-on-scene NAME  quit cleanly when scene NAME is about to load\n"
           "  --max-seconds S       quit after S seconds of game time\n"
           "  --battle NAME         with --autoplay: play online battles under the nickname NAME\n"
           "  --races N             quit once the Nth race result has come back to the lobby\n"
           "  --seed N              seed of every random draw (default 1)\n"
           "  --config FILE         settings file (JSON): server addresses, game ids, keys\n"
           "  --screenshot FILE     write a PNG of the window (not with --headless)\n"
           "  --at S                when: after S seconds of game time (default 0, the first frame)\n"
           "  --frame-stats FILE    write every window frame's times in ms to a CSV file\n"
           "                        (frame_ms, tick_ms, draw_ms, swap_ms, sleep_ms; not with --headless)\n"
           "  --language NAME       device language, e.g. English, Korean (default: from the locale)\n"
           "  --country CODE        device country code, e.g. KR (default: from the locale)\n"
           "  --offline             the device reports no internet connection\n"
           "  --gles                draw with OpenGL ES 3.0 through EGL, as a phone does\n"
           "  --screen WxH          screen size in pixels, e.g. 2340x1080 (the window, or the headless screen)\n"
           "  --safe-area L,T,R,B   pixels kept free of controls at each edge, as a notch or rounded corners\n"
           "  --daily               race the daily road (the same traffic for everyone on a UTC day)\n"
           "  --replay FILE         replay a run file headless; the last line is its end: hash and score\n"
           "  --help                this text\n"
           "  --version             the program's version\n";
}

std::variant<Options, std::string> parse_options(int argc, const char* const* argv) {
    // Options not given keep the struct's defaults; when one is repeated, the later value
    // overwrites the earlier.
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Advances the loop's own i, so that the word taken as a value is not then read as an
        // option; call it once per option. It takes the next word whatever it looks like: "--scene
        // --offline" names a scene "--offline". At the end of the line it returns none and leaves
        // i alone.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        auto needs = [&](std::string_view what) { return std::string(arg) + " needs " + std::string(what); };

        // --help and --version just set a flag and parsing goes on, so a later bad argument still
        // yields an error instead of Options.
        if (arg == "--help" || arg == "-h")
            options.help = true;
        else if (arg == "--version")
            options.version = true;
        else if (arg == "--headless")
            options.headless = true;
        else if (arg == "--autoplay")
            options.autoplay = true;
        else if (arg == "--offline")
            options.offline = true;
        else if (arg == "--gles")
            options.gles = true;
        else if (arg == "--screen") {
            auto v = value();
            if (!v) return needs("a size such as 2340x1080");
            auto shape = parse_screen_shape(*v);
            if (!shape) return "--screen needs a size such as 2340x1080 (each side 64 to 8192), not '" + *v + "'";
            options.screen = *shape;
        } else if (arg == "--safe-area") {
            auto v = value();
            if (!v) return needs("four pixel counts L,T,R,B");
            auto area = parse_safe_area(*v);
            if (!area) return "--safe-area needs four pixel counts L,T,R,B such as 88,0,88,40, not '" + *v + "'";
            options.safe_area = *area;
        } else if (arg == "--daily")
            options.daily = true;
        else if (arg == "--data-dir") {
            auto v = value();
            // An empty argument is refused like a missing one: an empty data_dir stands for the
            // default folder, so it would silently count as not given.
            if (!v || v->empty()) return needs("a folder");
            options.data_dir = *v;
        } else if (arg == "--battle") {
            auto v = value();
            if (!v || v->empty()) return needs("a nickname");
            options.battle_nickname = *v;
        } else if (arg == "--scene" || arg == "--quit-on-scene") {
            auto v = value();
            if (!v || v->empty()) return needs("a scene name");
            (arg == "--scene" ? options.scene : options.quit_on_scene) = *v;
        } else if (arg == "--max-seconds" || arg == "--at") {
            auto v = value();
            double seconds = 0;
            if (!v) return needs("a number of seconds");
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seconds);
            // from_chars for a double also reads "inf" and "nan", and nan < 0 is false, so
            // isfinite is what keeps nan out. Comparing end with the end of the text refuses "5s";
            // 0 and "1.5" pass.
            if (ec != std::errc() || end != v->data() + v->size() || !std::isfinite(seconds) || seconds < 0)
                return std::string(arg) + " needs a number of seconds, not '" + *v + "'";
            (arg == "--at" ? options.screenshot_at : options.max_seconds) = seconds;
        } else if (arg == "--screenshot" || arg == "--frame-stats") {
            auto v = value();
            if (!v || v->empty()) return needs("a file");
            (arg == "--screenshot" ? options.screenshot : options.frame_stats) = *v;
        } else if (arg == "--races") {
            auto v = value();
            int races = 0;
            if (!v) return needs("a number of races");
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), races);
            // "3.5" parses as 3 and stops at the dot, so the end test refuses it.
            if (ec != std::errc() || end != v->data() + v->size() || races < 1)
                return "--races needs a number of races of at least 1, not '" + *v + "'";
            options.races = races;
        } else if (arg == "--seed") {
            auto v = value();
            if (!v) return needs("a whole number");
            // Parsed straight into the unsigned 64-bit field, so a minus sign fails. On failure
            // the whole Options is dropped, so seed needs no restoring.
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), options.seed);
            if (ec != std::errc() || end != v->data() + v->size())
                return "--seed needs a whole number, not '" + *v + "'";
        } else if (arg == "--replay") {
            auto v = value();
            if (!v || v->empty()) return needs("a run file");
            options.replay = *v;
        } else if (arg == "--config") {
            auto v = value();
            if (!v || v->empty()) return needs("a file");
            options.config = *v;
        } else if (arg == "--language" || arg == "--country") {
            auto v = value();
            if (!v || v->empty()) return needs(arg == "--language" ? "a language name" : "a country code");
            (arg == "--language" ? options.language : options.country) = *v;
        } else {
            return "unknown option '" + std::string(arg) + "' (see --help)";
        }
    }
    // screenshot_at is optional so that an explicit "--at 0" can be told apart from no --at.
    if (options.screenshot_at && options.screenshot.empty()) return "--at goes with --screenshot FILE";
    if (!options.screenshot.empty() && options.headless) return "--screenshot needs the window; drop --headless";
    if (!options.frame_stats.empty() && options.headless) return "--frame-stats needs the window; drop --headless";
    const Screen_Shape screen = options.screen.value_or(Screen_Shape{});
    const engine::SafeArea& safe = options.safe_area;
    // With the default 1280x720 screen, left + right must stay below 640 and top + bottom below
    // 360, so 320 + 320 is refused. Each parsed inset is at most 4096, so the sums cannot overflow
    // an int.
    if (safe.left + safe.right >= screen.width / 2 || safe.top + safe.bottom >= screen.height / 2)
        return "--safe-area leaves less than half the screen free";
    return options;
}

}  // namespace app
