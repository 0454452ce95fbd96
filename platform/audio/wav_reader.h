#pragma once
// A strict reader of RIFF/WAVE files holding integer PCM: 8 or 16 bits, mono or stereo.
// Anything else, and any file whose sizes or format fields disagree, is refused.
#include <optional>
#include <string>
#include <string_view>

#include "audio/clip.h"

namespace audio {

// The clip in the file's bytes (8-bit samples widened to 16 bits), or nullopt and the reason in `error`.
std::optional<Clip> read_wav(std::string_view bytes, std::string name, std::string& error);

}  // namespace audio
