/*
 * Copies the player's options between a Play_Options record and the engine's stored settings, one
 * integer per option, flags as 1 or 0. Loading starts from a default-built record and passes each
 * member as the fallback for its own key, so the defaults live only in the header. Saving writes
 * the values as they are, unchecked.
 */
#include "core/play_options.h"

#include <algorithm>
#include <iterator>

#include "engine/stored_settings.h"

namespace {

// Loading and saving share these keys: after a rename, choices stored under the old name are no
// longer found.
constexpr const char* KEY_LEFT_HANDED = "Left_Handed";
constexpr const char* KEY_THROTTLE_LATCH = "Throttle_Latch";
constexpr const char* KEY_TEXT_SIZE = "Text_Size";
constexpr const char* KEY_CAMERA_SHAKE = "Camera_Shake";
constexpr const char* KEY_SCREEN_FLASHES = "Screen_Flashes";
constexpr const char* KEY_COLOUR_SAFE = "Colour_Safe";
constexpr const char* KEY_SUBTITLES = "Subtitles";

// Any non-zero stored number counts as on, so 2 reads as true.
bool Flag(const engine::StoredSettings& Settings, const char* Key, bool Fallback) {
    return Settings.get_int(Key, Fallback ? 1 : 0) != 0;
}

}  // namespace

Play_Options Load_Play_Options(const engine::StoredSettings& Settings) {
    Play_Options options;
    options.Left_Handed = Flag(Settings, KEY_LEFT_HANDED, options.Left_Handed);
    options.Throttle_Latch = Flag(Settings, KEY_THROTTLE_LATCH, options.Throttle_Latch);
    // Only a listed size is taken: a stored 110 is not in TEXT_SIZES, so the default 100 stays.
    const int size = Settings.get_int(KEY_TEXT_SIZE, options.Text_Size);
    if (std::find(std::begin(Play_Options::TEXT_SIZES), std::end(Play_Options::TEXT_SIZES), size) !=
        std::end(Play_Options::TEXT_SIZES))
        options.Text_Size = size;
    options.Camera_Shake = Flag(Settings, KEY_CAMERA_SHAKE, options.Camera_Shake);
    options.Screen_Flashes = Flag(Settings, KEY_SCREEN_FLASHES, options.Screen_Flashes);
    options.Colour_Safe = Flag(Settings, KEY_COLOUR_SAFE, options.Colour_Safe);
    options.Subtitles = Flag(Settings, KEY_SUBTITLES, options.Subtitles);
    return options;
}

void Save_Play_Options(engine::StoredSettings& Settings, const Play_Options& Options) {
    Settings.set_int(KEY_LEFT_HANDED, Options.Left_Handed ? 1 : 0);
    Settings.set_int(KEY_THROTTLE_LATCH, Options.Throttle_Latch ? 1 : 0);
    Settings.set_int(KEY_TEXT_SIZE, Options.Text_Size);
    Settings.set_int(KEY_CAMERA_SHAKE, Options.Camera_Shake ? 1 : 0);
    Settings.set_int(KEY_SCREEN_FLASHES, Options.Screen_Flashes ? 1 : 0);
    Settings.set_int(KEY_COLOUR_SAFE, Options.Colour_Safe ? 1 : 0);
    Settings.set_int(KEY_SUBTITLES, Options.Subtitles ? 1 : 0);
}
