#pragma once

#include <span>
#include <string_view>

#include "tools/sound_synth/arranger.h"

namespace sound_synth {

// A music track: the resource path the game loads it by and the style it is arranged in.
struct MusicTrack {
    std::string_view resource_path;
    TrackStyle style;
};

// The game's music list in order: the lobby track first, then the race track.
std::span<const MusicTrack> music_tracks();

}  // namespace sound_synth
