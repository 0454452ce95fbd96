#include <gtest/gtest.h>

#include "net/network_clock.h"

namespace {

TEST(NetworkClock, TrustsTheQuickestRecentRoundTrip) {
    // The server's clock is 100 s ahead. Each answer is read by the server after `up` seconds
    // and arrives `down` seconds later; only the symmetric, quick trip tells the true offset.
    net::NetworkClock clock;
    const double offset = 100.0;
    auto trip = [&](double sent, double up, double down) {
        clock.add_sample(sent, sent + up + offset, sent + up + down);
    };
    trip(0.0, 0.080, 0.010);  // slow and lopsided: 35 ms off
    EXPECT_NEAR(clock.offset(), offset + 0.035, 1e-9);
    trip(1.0, 0.005, 0.005);
    trip(2.0, 0.001, 0.150);
    EXPECT_NEAR(clock.offset(), offset, 1e-9);
    EXPECT_NEAR(clock.round_trip(), 0.010, 1e-9);
    clock.advance(5.0);  // long enough for the 35 ms correction
    EXPECT_NEAR(clock.to_network(5.0), 105.0, 1e-9);
}

TEST(NetworkClock, ACorrectionIsSlewedSoTimeNeverRunsBackwards) {
    net::NetworkClock clock;
    clock.add_sample(0.0, 50.1, 0.2);  // offset 50.0 from a slow trip
    EXPECT_NEAR(clock.to_network(0.2), 50.2, 1e-9);
    clock.add_sample(1.0, 50.951, 1.002);  // a quick trip: the true offset is 49.95
    double previous_t = 1.002, previous = clock.to_network(previous_t);
    for (double t = 1.005; t < 1.6; t += 0.005) {
        if (int(t * 1000) % 20 == 0) clock.advance(t);  // readings between advances too
        const double now = clock.to_network(t);
        EXPECT_GE(now - previous, (t - previous_t) * (1.0 - net::NetworkClock::kSlewRate) - 1e-9) << "at " << t;
        previous_t = t;
        previous = now;
    }
    clock.advance(1.6);
    EXPECT_NEAR(clock.applied_offset(), 49.95, 1e-9) << "caught up after half a second";

    clock.add_sample(2.0, 2.0 + 60.0 + 0.001, 2.002);  // the server restarted: taken at once
    clock.advance(2.01);
    EXPECT_NEAR(clock.applied_offset(), 60.0, 1e-6);
}

TEST(NetworkClock, ForgetsOldRoundTripsAndIgnoresImpossibleOnes) {
    net::NetworkClock clock;
    clock.add_sample(0.0, 50.0, 0.002);  // very quick, offset ~ 49.999
    for (int i = 1; i <= int(net::NetworkClock::kRecent); ++i) clock.add_sample(i, i + 60.0 + 0.01, i + 0.02);
    EXPECT_NEAR(clock.offset(), 60.0, 1e-9) << "the quick sample has left the recent ones";
    clock.add_sample(20.0, 999.0, 19.0);  // arrived before it was sent
    EXPECT_NEAR(clock.offset(), 60.0, 1e-9);
}

TEST(NetworkClock, RoughOffsetOnlyUntilARoundTripIsKnown) {
    net::NetworkClock clock;
    clock.set_rough(10.0, 4.0);
    EXPECT_FALSE(clock.synced());
    EXPECT_DOUBLE_EQ(clock.offset(), 6.0);
    clock.add_sample(4.0, 10.5, 4.2);
    clock.set_rough(0.0, 0.0);
    EXPECT_TRUE(clock.synced());
    EXPECT_NEAR(clock.offset(), 6.4, 1e-9);
}

}  // namespace
