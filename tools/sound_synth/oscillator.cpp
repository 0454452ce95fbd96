/*
 * Turns a phase in cycles into a waveform sample; the oscillator takes that raw shape, smooths the
 * jumps of saw and square, then advances its stored phase, so frequency may change between samples
 * without breaking the wave.
 */
#include "tools/sound_synth/oscillator.h"

#include <cmath>
#include <numbers>

#include "tools/sound_synth/signal.h"

namespace sound_synth {
namespace {

// Polynomial correction around a step of the waveform; t is the phase, dt the phase step.
double poly_blep(double t, double dt) {
    // At t = 0 this gives -1, lifting a saw's raw -1 to 0, midway through its jump; a zero dt
    // enters neither branch, so nothing divides by it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double wrap(double phase) { return phase - std::floor(phase); }

}  // namespace

float wave_at(Wave wave, double phase) {
    const double p = wrap(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
        case Wave::Saw:
            return static_cast<float>(2.0 * p - 1.0);
        case Wave::Square:
            return p < 0.5 ? 1.0f : -1.0f;
        case Wave::Triangle:
            return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    }
    return 0.0f;
}

float Oscillator::next(double frequency_hz) {
    const double dt = std::fabs(frequency_hz) / kSampleRate;
    double value = wave_at(wave_, phase_);
    if (wave_ == Wave::Saw) {
        value -= poly_blep(phase_, dt);
    } else if (wave_ == Wave::Square) {
        // The square rises at phase 0 and falls at 0.5, hence the opposite signs.
        value += poly_blep(phase_, dt);
        value -= poly_blep(wrap(phase_ + 0.5), dt);
    }
    phase_ = wrap(phase_ + dt);
    return static_cast<float>(value);
}

}  // namespace sound_synth
