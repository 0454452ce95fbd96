/*
 * Steers the picture's quality level from measured frame times. Accepted frames fill a window, its
 * median goes to the decision step, and that either starts a trial of a neighbouring level or
 * judges the one under way. Each change of level throws away the window and skips some frames, so
 * that a median never mixes two levels. Waits are counted in accepted frames, not in seconds.
 */
#include "render/quality_governor.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace render {

GlKind gl_kind_of(std::string_view gl_renderer) {
    std::string lower(gl_renderer);
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view software : {"llvmpipe", "softpipe", "swiftshader", "software"})
        if (lower.find(software) != std::string::npos) return GlKind::Software;
    return GlKind::Hardware;
}

// The start level is clamped to what this GL may use: level 0 on a software GL becomes 1.
QualityGovernor::QualityGovernor(GlKind gl, int start_level)
    : gl_(gl), level_(std::clamp(start_level, gl == GlKind::Software ? kFullResolution : 0, kCheapest)) {
    retry_wait_.fill(kFirstRetryFrames);
}

RenderQuality QualityGovernor::quality_of(int level) {
    static constexpr std::array<RenderQuality, kLevels> kQualities{{{4, 1.0f}, {0, 1.0f}, {0, 0.75f}, {0, 0.5f}}};
    return kQualities[static_cast<std::size_t>(std::clamp(level, 0, kCheapest))];
}

std::string QualityGovernor::name_of(int level) {
    const RenderQuality q = quality_of(level);
    return fmt::format("3D {:.0f}%{}", q.scale * 100.0f, q.samples > 0 ? fmt::format(" {}x", q.samples) : "");
}

void QualityGovernor::set_cheapest_only(bool cheapest_only) {
    if (cheapest_only == cheapest_only_) return;
    cheapest_only_ = cheapest_only;
    // A trial under way is dropped without a verdict, so its level's retry times stay as they
    // were.
    trying_ = false;
    if (cheapest_only_) {
        decide(QualityDecision::Kind::HeldCheapest, level_, kCheapest, 0.0, 0.0);
        level_ = kCheapest;
    }
    restart_window();
}

void QualityGovernor::add_frame(double busy_ms, double budget_ms, bool may_climb) {
    // The negated comparisons also turn away NaN, which would upset the ordering in nth_element.
    if (cheapest_only_ || !(budget_ms > 0.0) || !(busy_ms >= 0.0) || busy_ms > kStallMs) return;
    ++frame_;
    // The first frames after a change pay for it (a new framebuffer, the driver's warm-up).
    if (settle_left_ > 0) {
        --settle_left_;
        return;
    }
    window_[window_count_++] = busy_ms;
    if (window_count_ < kWindow) return;
    // Element 15 of the 30 sorted times. nth_element shuffles the window, which does no harm as it
    // is refilled from the start.
    auto middle = window_.begin() + kWindow / 2;
    std::nth_element(window_.begin(), middle, window_.end());
    window_count_ = 0;
    on_median(*middle, budget_ms, may_climb);
}

void QualityGovernor::on_median(double median, double budget_ms, bool may_climb) {
    if (trying_) {
        finish_trial(median, budget_ms);
        return;
    }
    // With a budget of 16 ms, a median over 16.32 asks for a cheaper level and one under 9.6
    // counts as room; anything between holds the level and breaks the row of roomy windows.
    if (median > budget_ms * kOverrun) {
        room_windows_ = 0;
        if (level_ < kCheapest && frame_ >= retry_at_[static_cast<std::size_t>(level_ + 1)])
            start_trial(level_ + 1, median);
        return;
    }
    if (!may_climb || median >= budget_ms * kRoom) {
        room_windows_ = 0;
        return;
    }
    if (++room_windows_ < kRoomWindows) return;
    room_windows_ = 0;
    if (level_ > dearest() && frame_ >= retry_at_[static_cast<std::size_t>(level_ - 1)])
        start_trial(level_ - 1, median);
}

void QualityGovernor::start_trial(int to, double before_ms) {
    trying_ = true;
    // Must be saved before level_ changes: it is where a failed trial returns to.
    trial_from_ = level_;
    trial_before_ms_ = before_ms;
    level_ = to;
    decide(QualityDecision::Kind::Trying, trial_from_, to, before_ms, 0.0);
    restart_window();
}

void QualityGovernor::finish_trial(double median, double budget_ms) {
    trying_ = false;
    const int tried = level_;
    const auto slot = static_cast<std::size_t>(tried);
    // A cheaper picture must make frames clearly quicker; a dearer one must leave them on time.
    const bool cheaper = tried > trial_from_;
    // Going cheaper from 20 ms is kept below 18 ms; going dearer with a 16 ms budget is kept up to
    // 15.2 ms.
    const bool kept = cheaper ? median < trial_before_ms_ * kGain : median <= budget_ms * kFits;
    if (kept) {
        retry_wait_[slot] = kFirstRetryFrames;
        decide(QualityDecision::Kind::Kept, trial_from_, tried, trial_before_ms_, median);
    } else {
        // A first failure at frame 1000 bars the level until 1600, and the next failure bars it
        // for 1200 frames. A kept trial sets the wait back to 600.
        retry_at_[slot] = frame_ + retry_wait_[slot];
        retry_wait_[slot] *= 2;
        level_ = trial_from_;
        decide(QualityDecision::Kind::Undone, trial_from_, tried, trial_before_ms_, median);
    }
    restart_window();
}

void QualityGovernor::decide(QualityDecision::Kind kind, int from, int to, double before_ms, double after_ms) {
    decision_ = {kind, from, to, before_ms, after_ms};
    ++decisions_;
}

void QualityGovernor::restart_window() {
    window_count_ = 0;
    room_windows_ = 0;
    // After a change, 10 skipped frames and 30 measured ones pass before the next median.
    settle_left_ = kSettleFrames;
}

std::string QualityGovernor::describe_decision() const {
    const QualityDecision& d = decision_;
    switch (d.kind) {
        case QualityDecision::Kind::None:
            break;
        case QualityDecision::Kind::Trying:
            return fmt::format("trying {} (was {:.1f} ms)", name_of(d.to), d.before_ms);
        case QualityDecision::Kind::Kept:
            return fmt::format("kept {}: {:.1f} -> {:.1f} ms", name_of(d.to), d.before_ms, d.after_ms);
        case QualityDecision::Kind::Undone:
            return fmt::format("{} gave {:.1f} ms (was {:.1f}): back", name_of(d.to), d.after_ms, d.before_ms);
        case QualityDecision::Kind::HeldCheapest:
            return "low quality";
    }
    return {};
}

}  // namespace render
