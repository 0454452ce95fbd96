#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/sound_synth/envelope.h"
#include "tools/sound_synth/oscillator.h"
#include "tools/sound_synth/signal.h"

namespace sound_synth {

// A frequency moving exponentially from `from_hz` to `to_hz` over the length of a part.
struct Glide {
    double from_hz;
    double to_hz;
    double at(double fraction) const;
};

// One part placed in a mix: starting `start` seconds in, scaled by `gain`.
struct Layer {
    Signal part;
    double start;
    float gain;
};

// Sums the layers into one signal long enough for all of them.
Signal mix(const std::vector<Layer>& layers);

// Brings a finished sound to `target_peak` and fades its very edges so it cannot click.
Signal finish(Signal sound, float target_peak);

// The signal through a gentle low-pass (12 dB/octave): takes the fizz off raw sawtooths.
Signal low_passed(Signal sound, double cutoff_hz);

// The parts every clip recipe is assembled from. Each returns a signal that starts and ends
// at silence; recipes mix them, so levels here are relative (peaks near 1).

// An oscillator note shaped by an envelope, its pitch gliding over the note.
Signal tone(Wave wave, Glide pitch, double seconds, const Adsr& envelope);

// A struck bell: a few partials that die away, the higher ones faster. `ring` is the time
// constant of the fundamental in seconds.
Signal chime(double frequency_hz, double ring);

// Band-passed noise whose band sweeps along `band`, swelling up to its loudest at
// `peak_fraction` of the length: air rushing past.
Signal whoosh(double seconds, Glide band, double q, double peak_fraction, std::uint64_t seed);

// A sine whose pitch drops along `pitch` while it decays: the body of a kick or an impact.
Signal thump(Glide pitch, double seconds);

// A noise burst with a fast attack and exponential decay (time constant tau) through a
// low-pass whose cutoff glides along `cutoff`: the crunch of an impact.
Signal noise_hit(double seconds, double tau, Glide cutoff, std::uint64_t seed);

// Inharmonic, slowly decaying partials around base_hz: struck sheet metal.
Signal metal_clang(double base_hz, double tau, std::uint64_t seed);

// `pieces` short clicks and tinkles scattered over the length, quieter towards the end:
// parts and glass falling after a crash.
Signal debris(double seconds, int pieces, std::uint64_t seed);

// A combustion engine whose firing frequency follows rpm_hz(t), loudness follows level(t).
Signal engine(double seconds, const std::function<double(double)>& rpm_hz, const std::function<double(double)>& level,
              std::uint64_t seed);

}  // namespace sound_synth
