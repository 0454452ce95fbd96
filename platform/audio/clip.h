#pragma once
// A sound in memory: 16-bit samples, interleaved when stereo.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace audio {

struct Clip {
    std::string name;
    int sample_rate = 0;  // frames per second
    int channels = 1;
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    // Seconds.
    float length() const;
};

}  // namespace audio
