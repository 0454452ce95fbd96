#pragma once

namespace sound_synth {

enum class Wave { Sine, Saw, Square, Triangle };

// Phase-accumulating oscillator. Saw and square are band-limited with PolyBLEP so that
// high notes and fast glides do not alias into audible whistles.
class Oscillator {
public:
    explicit Oscillator(Wave wave, double start_phase = 0.0) : wave_(wave), phase_(start_phase) {}

    // Returns the sample at the current phase, then advances by one sample at frequency_hz.
    float next(double frequency_hz);

private:
    Wave wave_;
    double phase_;  // in cycles, [0, 1)
};

// The same four shapes evaluated at an absolute phase (in cycles), without band-limiting.
// Used where a loop must repeat exactly: the phase is computed from the sample index.
float wave_at(Wave wave, double phase);

}  // namespace sound_synth
