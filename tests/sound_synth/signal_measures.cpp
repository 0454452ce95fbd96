/*
 * Measures level, frequency content and continuity of a mono signal with plain loops. The
 * frequency functions all build on tone_power, which they call once per scanned frequency, so
 * their cost grows with the signal's length times the number of steps. The two loop measures work
 * on differences between neighbouring samples instead.
 */
#include "tests/sound_synth/signal_measures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

float peak_of(std::span<const float> x) {
    float p = 0.0f;
    for (float v : x) p = std::max(p, std::fabs(v));
    return p;
}

double rms_of(std::span<const float> x) {
    double sum = 0.0;
    for (float v : x) sum += double(v) * v;
    return x.empty() ? 0.0 : std::sqrt(sum / x.size());
}

double mean_of(std::span<const float> x) {
    double sum = 0.0;
    for (float v : x) sum += v;
    return x.empty() ? 0.0 : sum / x.size();
}

// Runs a two-value recurrence over the samples and takes the power from its final state. A unit
// sine with whole periods in the segment has a DFT magnitude of n / 2, so dividing the power by n
// * n gives 0.25 at any length.
double tone_power(std::span<const float> x, double frequency_hz, int sample_rate) {
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency_hz / sample_rate);
    double s1 = 0.0, s2 = 0.0;
    for (float v : x) {
        const double s0 = v + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    const double n = static_cast<double>(x.size());
    return power / (n * n);
}

double dominant_frequency(std::span<const float> x, double low_hz, double high_hz, double step_hz, int sample_rate) {
    // Starting below zero lets the first frequency win even in silence, where low_hz is returned.
    // Ties keep the lower frequency.
    double best_hz = low_hz, best_power = -1.0;
    for (double f = low_hz; f <= high_hz; f += step_hz) {
        const double p = tone_power(x, f, sample_rate);
        if (p > best_power) {
            best_power = p;
            best_hz = f;
        }
    }
    return best_hz;
}

double band_power(std::span<const float> x, double low_hz, double high_hz, int sample_rate) {
    // Summing on exact bins is what makes the total a mean-square power. 8820 samples at 44100 Hz
    // give 5 Hz bins, so 30 to 200 Hz adds up 35 of them.
    const double bin_hz = static_cast<double>(sample_rate) / static_cast<double>(x.size());
    double power = 0.0;
    for (double f = std::ceil(low_hz / bin_hz) * bin_hz; f <= high_hz; f += bin_hz)
        power += 2.0 * tone_power(x, f, sample_rate);  // each real tone shows in two mirrored bins
    return power;
}

double spectral_centroid(std::span<const float> x, double low_hz, double high_hz, double step_hz, int sample_rate) {
    double weighted = 0.0, total = 0.0;
    for (double f = low_hz; f <= high_hz; f += step_hz) {
        const double p = tone_power(x, f, sample_rate);
        weighted += f * p;
        total += p;
    }
    return total > 0.0 ? weighted / total : 0.0;
}

bool wraps_seamlessly(std::span<const float> loop, double quantile) {
    if (loop.size() < 2) return false;
    std::vector<float> steps;
    steps.reserve(loop.size() - 1);
    for (std::size_t i = 1; i < loop.size(); ++i) steps.push_back(std::fabs(loop[i] - loop[i - 1]));
    // For 1001 samples there are 1000 steps, and quantile 0.999 picks index 998, the second
    // largest.
    const auto at = static_cast<std::ptrdiff_t>(quantile * static_cast<double>(steps.size() - 1));
    std::nth_element(steps.begin(), steps.begin() + at, steps.end());
    return std::fabs(loop.front() - loop.back()) <= steps[static_cast<std::size_t>(at)];
}

double circular_click_crest(std::span<const float> loop) {
    const std::size_t n = loop.size();
    auto at = [&](std::size_t i, std::size_t back) { return double(loop[(i + n - back) % n]); };
    double largest = 0.0, sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Constant, straight and parabolic stretches cancel to zero, while a jump of height h
        // gives h, -2h, h.
        const double d = at(i, 0) - 3.0 * at(i, 1) + 3.0 * at(i, 2) - at(i, 3);
        largest = std::max(largest, std::fabs(d));
        sum += d * d;
    }
    return sum > 0.0 ? largest / std::sqrt(sum / n) : 0.0;
}
