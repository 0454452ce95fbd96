#pragma once
// Seeded random numbers. The same seed gives the same sequence on every machine,
// so a headless race is reproducible bit for bit.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    // An integer in [min, max): the upper bound is excluded; min when max <= min.
    int range(int min, int max);
    // A float in [min, max]: both bounds can come out.
    float range(float min, float max);
    // A float in [0, 1], both included.
    float value();

    // The whole generator state: a recorded race keeps it and a replay puts it back, so the
    // replay draws exactly the numbers the race drew.
    std::uint64_t state() const { return state_; }
    void restore(std::uint64_t state) { state_ = state; }

private:
    std::uint32_t next();
    std::uint64_t state_ = 0;
};

}  // namespace engine
