#pragma once

#include <cmath>

namespace sound_synth {

// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double note_hz(double midi_note) { return 440.0 * std::pow(2.0, (midi_note - 69.0) / 12.0); }

}  // namespace sound_synth
