/*
 * Turns time replies into an offset to add to local time, and moves the offset in use gradually
 * towards it. Samples set offset_; applied_ follows through applied_at(), and advance() stores how
 * far it got. A rough offset serves until the first sample.
 */
#include "net/network_clock.h"

#include <algorithm>
#include <cmath>

namespace net {

void NetworkClock::add_sample(double sent, double server_time, double received) {
    const double round_trip = received - sent;
    if (round_trip < 0.0) return;
    const bool first = count_ == 0;
    advance(received);  // the correction so far stays; the new estimate counts from here
    // Sent at 10.0, answered 50.0, received at 10.2: round trip 0.2, offset 50.0 + 0.1 - 10.2 =
    // 39.9.
    recent_[next_] = {round_trip, server_time + round_trip / 2.0 - received};
    next_ = (next_ + 1) % kRecent;
    count_ = std::min(count_ + 1, kRecent);
    const auto best = std::min_element(recent_.begin(), recent_.begin() + count_,
                                       [](const Sample& a, const Sample& b) { return a.round_trip < b.round_trip; });
    offset_ = best->offset;
    round_trip_ = best->round_trip;
    if (first) {
        applied_ = offset_;  // the first real estimate replaces the rough one at once
        last_advance_ = received;
    }
}

void NetworkClock::set_rough(double server_time, double received) {
    if (count_ > 0) return;
    offset_ = applied_ = server_time - received;
    last_advance_ = received;
}

double NetworkClock::applied_at(double local) const {
    const double gap = offset_ - applied_;
    if (std::abs(gap) > kMaxSlewGap) return offset_;
    // A gap of 0.3 one second after the last advance moves by 0.1; a local time before it moves
    // nothing.
    const double step = kSlewRate * std::max(0.0, local - last_advance_);
    return applied_ + std::clamp(gap, -step, step);
}

void NetworkClock::advance(double local) {
    if (local <= last_advance_) return;
    applied_ = applied_at(local);
    last_advance_ = local;
}

}  // namespace net
