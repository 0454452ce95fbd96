#pragma once

#include <cstdint>

#include "tools/sound_synth/signal.h"

namespace sound_synth {

// Synthesised drum hits for the music, each at peak 1.
Signal kick_drum();
Signal snare_drum(std::uint64_t seed);
Signal hi_hat(bool open, std::uint64_t seed);

}  // namespace sound_synth
