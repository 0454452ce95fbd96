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
    // The length in frames of a clip read without its samples (for runs that play no sound).
    std::size_t frame_count = 0;

    std::size_t frames() const {
        if (samples.empty()) return frame_count;
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    // Seconds.
    float length() const;
};

}  // namespace audio
