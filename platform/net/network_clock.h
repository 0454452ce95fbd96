#pragma once
// The estimate of the room service's clock from time requests: each answer gives a round trip
// and an offset (server time + half the round trip - local time of arrival); the offset of the
// quickest of the recent round trips is the one trusted, as a slow trip says least about when
// the server read its clock. Pure: the caller passes the local times.
#include <array>
#include <cstddef>

namespace net {

class NetworkClock {
public:
    // With a round trip every quarter second, the last 8 s: enough trips that the quickest of
    // them is close to the path's own delay even with 200 ms of jitter.
    static constexpr std::size_t kRecent = 32;
    static constexpr double kSlewRate = 0.1;    // seconds of correction per second
    static constexpr double kMaxSlewGap = 1.0;  // a larger change is taken at once

    // A time request sent at local time `sent` was answered with `server_time`, arriving at
    // local time `received`. Answers with a negative round trip are ignored.
    void add_sample(double sent, double server_time, double received);
    // A first rough offset before any round trip is known (from the greeting).
    void set_rough(double server_time, double received);

    // Keeps the correction made up to `local` (the client calls it every poll).
    void advance(double local);

    bool synced() const { return count_ > 0; }
    double offset() const { return offset_; }           // the estimate
    double applied_offset() const { return applied_; }  // in use at the last advance
    double round_trip() const { return round_trip_; }
    double to_network(double local) const { return local + applied_at(local); }
    void reset() { *this = NetworkClock(); }

private:
    // The offset in use at `local`: the one of the last advance, moved towards the estimate by
    // at most kSlewRate of the time since, so that network time only ever runs forwards.
    double applied_at(double local) const;

    struct Sample {
        double round_trip;
        double offset;
    };
    std::array<Sample, kRecent> recent_{};
    std::size_t count_ = 0;
    std::size_t next_ = 0;
    double offset_ = 0.0;
    double applied_ = 0.0;
    double last_advance_ = 0.0;
    double round_trip_ = 0.0;
};

}  // namespace net
