#pragma once

#include <cstdint>

namespace sound_synth {

// Seeded generator for noise and arrangement choices. Our own arithmetic (not the standard
// distributions, whose results differ between library versions) keeps every render byte-identical.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next_u64() {  // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next_u64() >> 11) * 0x1.0p-53; }
    double between(double low, double high) { return low + (high - low) * uniform(); }
    // Uniform integer in [0, count).
    int below(int count) { return static_cast<int>(uniform() * count); }
    bool chance(double probability) { return uniform() < probability; }
    // White noise sample in [-1, 1).
    float white() { return static_cast<float>(2.0 * uniform() - 1.0); }

private:
    std::uint64_t state_;
};

}  // namespace sound_synth
