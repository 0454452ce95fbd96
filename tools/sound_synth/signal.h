#pragma once

#include <cstddef>
#include <vector>

namespace sound_synth {

// Every clip and track is rendered at one rate: the game mixes them without resampling.
inline constexpr int kSampleRate = 44100;

// Mono samples in [-1, 1].
using Signal = std::vector<float>;

inline std::size_t samples_for(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}

inline double time_of(std::size_t index) { return static_cast<double>(index) / kSampleRate; }

// Fills a signal of the given length with sample_at(t) for t = 0, 1/rate, ...
template <class SampleAt>
Signal generate(double seconds, SampleAt&& sample_at) {
    Signal out(samples_for(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(sample_at(time_of(i)));
    return out;
}

}  // namespace sound_synth
