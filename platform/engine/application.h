#pragma once
// Application services: facts about the device and the program, with desktop values that the
// command line can override, and the few actions a game asks of its platform.
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The country of a locale such as "ko_KR.UTF-8" ("KR"), "" when it names none.
std::string country_from_locale(const std::string& locale);
// The language the device is set to, as a name ("English", "Korean", "ChineseSimplified" ...);
// "Chinese" when a Chinese locale names neither a script nor a territory that implies one.
std::string system_language_from_locale(const std::string& locale);

// Pixels of the screen the system keeps for itself on each edge (a notch, rounded corners, a
// gesture bar); the canvases lay their controls out inside the rest.
struct SafeArea {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeArea&) const = default;
};

struct Application {
    std::string platform = "desktop";  // "android", "ios" or "desktop"
    std::string version = "1.0.0";
    std::string system_language = "English";
    std::string country;  // ISO code such as "KR", "" when unknown
    bool internet_reachable = true;
    int target_frame_rate = 60;
    // The player chose the cheap picture: the renderer draws its cheapest 3D picture from the
    // start instead of lowering its cost only once frames run late.
    bool low_graphics_quality = false;
    int screen_width = 1280;
    int screen_height = 720;
    SafeArea safe_area;
    // The player's text size (1, 1.25 or 1.5): canvas texts are drawn this much larger, and
    // shrunk back only as far as their rectangle needs.
    float text_scale = 1.0f;
    std::string device_unique_id;

    // Addresses the game asked to open, newest last (tests read them).
    std::vector<std::string> opened_addresses;
    // How an address is opened on this platform, false when nothing could open it; unset (no
    // browser on this platform): only recorded.
    std::function<bool(const std::string&)> address_opener;
    bool quit_requested = false;

    // The text last copied to the clipboard (tests read it).
    std::string clipboard_text;
    // How text reaches the system clipboard (the window sets it); unset: only kept above.
    std::function<bool(const std::string&)> clipboard_writer;

    // Opens a web or store address. Only http, https, market and mailto addresses are passed on.
    // False when it was refused or nothing could open it, so that the press can say so.
    bool open_address(const std::string& address);
    void quit() { quit_requested = true; }
    // Why the game cannot go on (a save it may not read, a save it could never write): the
    // program quits at the end of the frame and exits non-zero with this line.
    std::string failure;
    void fail(std::string reason) {
        if (failure.empty()) failure = std::move(reason);
        quit();
    }
    // Puts text on the clipboard; false when the platform refused it.
    bool copy_to_clipboard(const std::string& text);
};

}  // namespace engine
