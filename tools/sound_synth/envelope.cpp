/*
 * Computes levels purely from time, so samples can be evaluated in any order.
 */
#include "tools/sound_synth/envelope.h"

#include <cmath>
#include <numbers>

namespace sound_synth {
namespace {

double gate_level(const Adsr& env, double t) {
    if (t < env.attack) return t / env.attack;
    const double into_decay = t - env.attack;
    if (into_decay < env.decay) {
        const double left = 1.0 - into_decay / env.decay;  // quadratic: fast first, then settling
        return env.sustain + (1.0 - env.sustain) * left * left;
    }
    return env.sustain;
}

}  // namespace

double Adsr::at(double t, double held) const {
    if (t < 0.0) return 0.0;
    if (t < held) return gate_level(*this, t);
    const double into_release = t - held;
    // Also keeps a zero release from reaching the division below.
    if (into_release >= release) return 0.0;
    const double left = 1.0 - into_release / release;
    // Fades from the level reached at note-off, not from sustain, so short notes do not jump: with
    // attack 0.005 and held 0.0025 the release starts at 0.5.
    return gate_level(*this, held) * left * left;
}

double decay(double t, double tau) { return t < 0.0 ? 0.0 : std::exp(-t / tau); }

double ramp_in(double t, double seconds) {
    if (t <= 0.0) return 0.0;
    if (t >= seconds) return 1.0;
    return std::sin(0.5 * std::numbers::pi * t / seconds);
}

}  // namespace sound_synth
