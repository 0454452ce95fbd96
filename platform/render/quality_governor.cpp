/*
 * Judges frame times over two windows: the median of a ring of 30 frames decides on a step down,
 * and the mean of a block of 180 on a step up. Each change of level empties both, so a verdict
 * rests only on frames drawn at the current level.
 */
#include "render/quality_governor.h"

#include <algorithm>

namespace render {

QualityGovernor::QualityGovernor(int start_level) : level_(std::clamp(start_level, 0, kCheapest)) {
    retry_wait_.fill(kFirstRetryFrames);
}

RenderQuality QualityGovernor::quality_of(int level) {
    static constexpr std::array<RenderQuality, kLevels> kQualities{{{4, 1.0f}, {0, 1.0f}, {0, 0.75f}, {0, 0.5f}}};
    return kQualities[static_cast<std::size_t>(std::clamp(level, 0, kCheapest))];
}

void QualityGovernor::set_cheapest_only(bool cheapest_only) {
    if (cheapest_only == cheapest_only_) return;
    cheapest_only_ = cheapest_only;
    if (cheapest_only_) step(kCheapest);
}

void QualityGovernor::add_frame(double busy_ms, double budget_ms) {
    // The negated comparisons drop NaN times as well.
    if (cheapest_only_ || !(budget_ms > 0.0) || !(busy_ms >= 0.0) || busy_ms > kStallMs) return;
    ++frame_;
    recent_[recent_count_++ % kShortFrames] = busy_ms;
    long_sum_ += busy_ms;
    ++long_count_;

    if (recent_count_ >= kShortFrames && level_ < kCheapest && short_median() > budget_ms * kOverrun) {
        // Raised to here not long ago: this level waits longer before its next try.
        if (raised_at_ >= 0 && frame_ - raised_at_ < kFirstRetryFrames) {
            // Doubled before the deadline is set, so a quick failure already waits longer: 600
            // frames become 1200, then 2400.
            retry_wait_[level_] *= 2;
        }
        retry_at_[level_] = frame_ + retry_wait_[level_];
        step(level_ + 1);
        return;
    }
    if (long_count_ >= kLongFrames && level_ > 0 && long_sum_ / static_cast<double>(long_count_) < budget_ms * kRoom &&
        frame_ >= retry_at_[level_ - 1]) {
        step(level_ - 1);
        raised_at_ = frame_;
        return;
    }
    if (long_count_ >= kLongFrames) {
        long_sum_ = 0.0;
        long_count_ = 0;
    }
}

void QualityGovernor::step(int to) {
    level_ = std::clamp(to, 0, kCheapest);
    // The frames seen so far were drawn at the old level.
    recent_count_ = 0;
    long_sum_ = 0.0;
    long_count_ = 0;
}

double QualityGovernor::short_median() const {
    // Sorting works on a copy, because the ring must keep its order of arrival. The 16th smallest
    // of 30 is taken, so a few slow frames alone cannot force a step down.
    std::array<double, kShortFrames> sorted = recent_;
    auto middle = sorted.begin() + kShortFrames / 2;
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle;
}

}  // namespace render
