#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace sound_synth {

// A melody note inside one eight-bar section: start and length in sixteenth steps, pitch
// as a scale degree above the lead's tonic (7 = an octave up; negative dips below).
struct MelodyNote {
    int step;
    int length;
    int degree;
};

// Composes an eight-bar melody over a four-chord progression (one chord per bar, played
// twice): a two-bar call, an answer on the same rhythm, the call again and a cadence that
// comes to rest on a chord tone. Beats one and three land on chord tones; the notes between
// move by step. The same seed always gives the same tune.
std::vector<MelodyNote> compose_melody(const std::array<int, 4>& chord_roots, double density, std::uint64_t seed);

}  // namespace sound_synth
