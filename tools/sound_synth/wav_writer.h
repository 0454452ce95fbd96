#pragma once

#include <filesystem>

#include "tools/sound_synth/signal.h"

namespace sound_synth {

// Writes a 16-bit PCM mono WAV file at kSampleRate. Samples beyond [-1, 1] are clamped rather
// than wrapped. Throws std::runtime_error when the file cannot be written.
void write_wav(const std::filesystem::path& file, const Signal& samples);

}  // namespace sound_synth
