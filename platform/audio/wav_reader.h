#pragma once
// A strict reader of RIFF/WAVE files holding integer PCM: 8 or 16 bits, mono or stereo.
// Anything else, and any file whose sizes or format fields disagree, is refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "audio/clip.h"

namespace audio {

// The clip in the file's bytes (8-bit samples widened to 16 bits), or nullopt and the reason in `error`.
std::optional<Clip> read_wav(std::string_view bytes, std::string name, std::string& error);

// The clip in a file, read in one block and decoded as a whole.
std::optional<Clip> read_wav_file(const std::filesystem::path& file, std::string& error);

// The clip in a file without its samples: its format and length only, from the chunk headers
// (the samples are never read), for runs that play no sound. The same checks as read_wav.
std::optional<Clip> read_wav_length(const std::filesystem::path& file, std::string& error);

}  // namespace audio
