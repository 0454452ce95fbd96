#include "net/network_clock.h"

#include <algorithm>

namespace net {

void NetworkClock::add_sample(double sent, double server_time, double received) {
    const double round_trip = received - sent;
    if (round_trip < 0.0) return;
    recent_[next_] = {round_trip, server_time + round_trip / 2.0 - received};
    next_ = (next_ + 1) % kRecent;
    count_ = std::min(count_ + 1, kRecent);
    const auto best = std::min_element(recent_.begin(), recent_.begin() + count_,
                                       [](const Sample& a, const Sample& b) { return a.round_trip < b.round_trip; });
    offset_ = best->offset;
    round_trip_ = best->round_trip;
}

void NetworkClock::set_rough(double server_time, double received) {
    if (count_ == 0) offset_ = server_time - received;
}

}  // namespace net
