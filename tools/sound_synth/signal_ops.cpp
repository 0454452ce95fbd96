/*
 * Edits sample buffers in place: layering, level control, edge fades and loop alignment. Mixing
 * only adds, so sums may pass 1 until something scales them down. Scaling and saturation both
 * start from the measured peak and leave a silent or empty signal alone, since they divide by it.
 */
#include "tools/sound_synth/signal_ops.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace sound_synth {

void mix_at(Signal& dst, const Signal& src, double start_seconds, float gain) {
    const std::size_t start = samples_for(start_seconds);
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += gain * src[i];
}

void mix_wrapped(Signal& loop, const Signal& src, std::size_t start, float gain) {
    // An empty loop would make the modulo below divide by zero.
    if (loop.empty()) return;
    std::size_t at = start % loop.size();
    for (float x : src) {
        loop[at] += gain * x;
        if (++at == loop.size()) at = 0;
    }
}

float peak(const Signal& signal) {
    float largest = 0.0f;
    for (float x : signal) largest = std::max(largest, std::fabs(x));
    return largest;
}

void normalise(Signal& signal, float target_peak) {
    const float largest = peak(signal);
    if (largest == 0.0f) return;
    const float scale = target_peak / largest;
    for (float& x : signal) x *= scale;
}

void saturate(Signal& signal, float drive) {
    const float before = peak(signal);
    if (before == 0.0f) return;
    // Dividing by the peak makes drive act alike at any level: with drive 2, a half-peak sample
    // ends at tanh(1) / tanh(2), about 0.79 of the peak.
    for (float& x : signal) x = std::tanh(drive * x / before);
    normalise(signal, before);
}

void fade_edges(Signal& signal, double fade_in_seconds, double fade_out_seconds) {
    const std::size_t n = signal.size();
    const std::size_t fade_in = std::min(n, samples_for(fade_in_seconds));
    const std::size_t fade_out = std::min(n, samples_for(fade_out_seconds));
    auto shape = [](std::size_t i, std::size_t length) {
        // The half-sample offset keeps the gain above 0 even on the outermost sample; a one-sample
        // fade gives 0.5.
        return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * (i + 0.5) / length));
    };
    for (std::size_t i = 0; i < fade_in; ++i) signal[i] *= shape(i, fade_in);
    for (std::size_t i = 0; i < fade_out; ++i) signal[n - 1 - i] *= shape(i, fade_out);
}

void rotate_to_zero_crossing(Signal& loop) {
    std::size_t best = 0;
    float gentlest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < loop.size(); ++i) {
        // The first sample is compared with the last, so the existing seam competes too; with no
        // crossing, best stays 0 and nothing moves.
        const float before = loop[i == 0 ? loop.size() - 1 : i - 1];
        const float step = std::fabs(loop[i] - before);
        if ((before < 0.0f) != (loop[i] < 0.0f) && step < gentlest) {
            gentlest = step;
            best = i;
        }
    }
    std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(best), loop.end());
}

}  // namespace sound_synth
