#pragma once
// The poses received for one synchronised object, kept in time order, and the pose to show at
// a given network time: between two samples a cubic curve through both positions that follows
// both velocities (so a car turning between samples does not cut the corner), beyond the newest
// sample a straight extrapolation along its velocity for a short gap, and after a longer gap the
// pose where the extrapolation stopped. Pure: no clock, no network.
#include <array>
#include <cstddef>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace net {

struct PoseSample {
    double time = 0.0;  // network time at which the owner had this pose
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f};
};

struct Pose {
    enum class Kind { Empty, Interpolated, Extrapolated, Held };
    Kind kind = Kind::Empty;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class InterpolationBuffer {
public:
    static constexpr std::size_t kCapacity = 32;  // 1.6 s at 20 samples a second
    static constexpr double kDefaultMaxExtrapolation = 0.25;

    explicit InterpolationBuffer(double max_extrapolation = kDefaultMaxExtrapolation)
        : max_extrapolation_(max_extrapolation) {}

    // Adds a sample in time order. A sample with the time of one already held, or older than
    // everything held while the buffer is full, is ignored (false).
    bool push(const PoseSample& sample);
    Pose sample(double time) const;

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const PoseSample& newest() const { return samples_[count_ - 1]; }
    void clear() { count_ = 0; }

private:
    std::array<PoseSample, kCapacity> samples_{};
    std::size_t count_ = 0;
    double max_extrapolation_;
};

}  // namespace net
