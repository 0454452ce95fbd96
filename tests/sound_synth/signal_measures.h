#pragma once

#include <span>

// Measurements the tests make on rendered audio, written independently of the synthesiser.

float peak_of(std::span<const float> x);
double rms_of(std::span<const float> x);
double mean_of(std::span<const float> x);

// Power of one frequency in the segment (Goertzel), normalised so a unit sine gives 0.25.
double tone_power(std::span<const float> x, double frequency_hz, int sample_rate);

// The frequency in [low_hz, high_hz] (scanned in step_hz steps) with the most power.
double dominant_frequency(std::span<const float> x, double low_hz, double high_hz, double step_hz, int sample_rate);

// Mean-square power of the segment between low_hz and high_hz (summed over its DFT bins).
double band_power(std::span<const float> x, double low_hz, double high_hz, int sample_rate);

// Power-weighted mean frequency over [low_hz, high_hz].
double spectral_centroid(std::span<const float> x, double low_hz, double high_hz, double step_hz, int sample_rate);

// Played as a loop, does the last sample run into the first like any other pair of neighbours?
// The step across the seam must not exceed the given quantile of the steps inside the loop.
bool wraps_seamlessly(std::span<const float> loop, double quantile = 0.999);

// Clicks anywhere in a loop, the seam included: the largest third difference (a steep
// high-pass) taken round the loop, relative to its RMS. Smooth loops stay in single figures;
// a jump in the waveform stands out by an order of magnitude.
double circular_click_crest(std::span<const float> loop);
