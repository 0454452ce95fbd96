#pragma once

#include <vector>

#include "tools/sound_synth/oscillator.h"
#include "tools/sound_synth/signal.h"

namespace sound_synth {

// The pitched voices of the music. `held` is how long the note is held; each returned
// signal also contains the release after it, and is at a level meant for mixing (≤ 1).

// Sawtooth over a sine sub-octave through a low-pass that closes after the attack.
Signal bass_note(double frequency_hz, double held);

// A soft sustained chord: two slightly detuned oscillators per note, slow attack.
Signal pad_chord(const std::vector<double>& frequencies_hz, double held, Wave wave, double brightness_hz);

// A melody voice with a vibrato that fades in on long notes.
Signal lead_note(double frequency_hz, double held, Wave wave, double brightness_hz);

// A short plucked note for arpeggios.
Signal pluck_note(double frequency_hz);

}  // namespace sound_synth
