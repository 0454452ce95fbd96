#pragma once
// A token bucket: `rate` messages a second on average, up to `burst` at once.
#include <algorithm>

namespace rooms {

class RateLimiter {
public:
    RateLimiter(double rate, double burst) : rate_(rate), burst_(burst), tokens_(burst) {}

    // Whether a message arriving at `now` (seconds) is within the limit; it uses a token if so.
    bool allow(double now) {
        tokens_ = std::min(burst_, tokens_ + (now - last_) * rate_);
        last_ = now;
        if (tokens_ < 1.0) return false;
        tokens_ -= 1.0;
        return true;
    }

private:
    double rate_;
    double burst_;
    double tokens_;
    double last_ = 0.0;
};

}  // namespace rooms
