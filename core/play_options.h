#pragma once
// How the player holds the phone and what the screen may do to them: a left-handed race
// layout, a latching throttle for one-thumb play, and the accessibility choices (text size,
// camera shake, screen flashes, colours colour-blind players can tell apart, written captions
// for the race's sounds). Kept in the engine's stored
// settings, so that they stay with the device rather than with the player's progress.
namespace engine {
class StoredSettings;
}

struct Play_Options {
    static constexpr int TEXT_SIZES[] = {100, 125, 150};  // per cent

    bool Left_Handed = false;     // the race controls mirrored: pedals left, steering right
    bool Throttle_Latch = false;  // a tap on the throttle holds it on, the next lets go
    int Text_Size = 100;          // one of TEXT_SIZES
    bool Camera_Shake = true;
    bool Screen_Flashes = true;
    bool Colour_Safe = false;  // the fuel gauge blue with an orange damage trail, not green and red
    bool Subtitles = false;    // a short caption on screen for each race sound that tells something
};

// Stored values out of range fall back to the defaults above.
Play_Options Load_Play_Options(const engine::StoredSettings& Settings);
void Save_Play_Options(engine::StoredSettings& Settings, const Play_Options& Options);
