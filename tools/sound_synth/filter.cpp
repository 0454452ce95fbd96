/*
 * Filters a signal one sample at a time, keeping the history between calls. Retuning replaces only
 * the coefficients and leaves that history alone, so a cutoff can sweep during a note. Each signal
 * needs its own filter object, fed in order.
 */
#include "tools/sound_synth/filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sound_synth/signal.h"

namespace sound_synth {
namespace {

// Keeps a cutoff inside the range where the formulas stay stable.
double clamp_frequency(double hz) { return std::clamp(hz, 10.0, 0.45 * kSampleRate); }

}  // namespace

void OnePole::set_cutoff(double cutoff_hz) {
    coefficient_ = 1.0 - std::exp(-2.0 * std::numbers::pi * clamp_frequency(cutoff_hz) / kSampleRate);
}

float OnePole::process(float x) {
    low_ += coefficient_ * (x - low_);
    // The high-pass is whatever the low-pass leaves of the input.
    return static_cast<float>(mode_ == Mode::LowPass ? low_ : x - low_);
}

void Biquad::tune(double frequency_hz, double q) {
    const double w = 2.0 * std::numbers::pi * clamp_frequency(frequency_hz) / kSampleRate;
    const double cos_w = std::cos(w);
    // q must be above zero; larger values narrow the band or sharpen the resonance.
    const double alpha = std::sin(w) / (2.0 * q);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (mode_) {
        case Mode::LowPass:
            b0 = b2 = (1.0 - cos_w) / 2.0;
            b1 = 1.0 - cos_w;
            break;
        case Mode::HighPass:
            b0 = b2 = (1.0 + cos_w) / 2.0;
            b1 = -(1.0 + cos_w);
            break;
        case Mode::BandPass:  // 0 dB peak gain
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    // Dividing everything by a0 here spares process() that division on every sample.
    const double a0 = 1.0 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cos_w / a0;
    a2_ = (1.0 - alpha) / a0;
}

float Biquad::process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older values shift first, or x1_ would be lost before x2_ takes it.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

}  // namespace sound_synth
