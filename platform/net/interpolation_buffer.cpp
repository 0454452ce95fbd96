/*
 * Keeps pose samples strictly ascending by time in the first `count_` slots of a fixed array,
 * which lets both insertion and lookup use a binary search.
 */
#include "net/interpolation_buffer.h"

#include <algorithm>

namespace net {

bool InterpolationBuffer::push(const PoseSample& sample) {
    auto* begin = samples_.begin();
    auto* end = begin + count_;
    auto* at = std::lower_bound(begin, end, sample.time, [](const PoseSample& s, double t) { return s.time < t; });
    if (at != end && at->time == sample.time) return false;
    // When full, the samples before the insertion point move down one slot over the oldest. With
    // the point at index 5, samples 1 to 4 move to 0 to 3 and the new one takes slot 4.
    if (count_ == kCapacity) {
        if (at == begin) return false;
        // Make room by dropping the oldest sample.
        std::move(begin + 1, at, begin);
        *(at - 1) = sample;
        return true;
    }
    std::move_backward(at, end, end + 1);
    *at = sample;
    ++count_;
    return true;
}

Pose InterpolationBuffer::sample(double time) const {
    Pose pose;
    if (count_ == 0) return pose;
    const PoseSample& first = samples_[0];
    const PoseSample& last = samples_[count_ - 1];
    if (time <= first.time) {
        pose.kind = time == first.time ? Pose::Kind::Interpolated : Pose::Kind::Held;
        pose.position = first.position;
        pose.rotation = first.rotation;
        return pose;
    }
    if (time > last.time) {
        const double gap = time - last.time;
        // With a limit of 0.25, a gap of 0.1 moves the pose by 0.1 of its velocity; a gap of 1.0
        // moves it by 0.25 and reports Held.
        const float ahead = static_cast<float>(std::min(gap, max_extrapolation_));
        pose.kind = gap <= max_extrapolation_ ? Pose::Kind::Extrapolated : Pose::Kind::Held;
        pose.position = last.position + last.velocity * ahead;
        pose.rotation = last.rotation;
        return pose;
    }
    const auto* end = samples_.begin() + count_;
    // Here first.time < time <= last.time, so `b` is never the first sample, `b - 1` exists and
    // the time difference is above zero.
    const auto* b =
        std::lower_bound(samples_.begin(), end, time, [](const PoseSample& s, double t) { return s.time < t; });
    const PoseSample& a = *(b - 1);
    const float span = static_cast<float>(b->time - a.time);
    const float s = static_cast<float>((time - a.time) / (b->time - a.time));
    // Cubic Hermite basis.
    const float s2 = s * s, s3 = s2 * s;
    // The velocity terms are scaled by `span` because `s` runs from 0 to 1, not in seconds. At s =
    // 0.5 the weights are 0.5, 0.125, 0.5 and -0.125.
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    pose.kind = Pose::Kind::Interpolated;
    pose.position = h00 * a.position + h10 * span * a.velocity + h01 * b->position + h11 * span * b->velocity;
    pose.rotation = glm::slerp(a.rotation, b->rotation, s);
    return pose;
}

}  // namespace net
