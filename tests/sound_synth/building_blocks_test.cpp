/*
 * Tests the parts that sounds are built from: oscillators, envelopes, filters, signal mixing,
 * random noise and finished sound parts. Most tests make a short signal, pass it through one part
 * and measure the result by peak, mean, level or zero crossings. The mixing tests use a few
 * hand-made samples so that the expected output can be worked out exactly.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "tests/sound_synth/signal_measures.h"
#include "tools/sound_synth/envelope.h"
#include "tools/sound_synth/filter.h"
#include "tools/sound_synth/oscillator.h"
#include "tools/sound_synth/random.h"
#include "tools/sound_synth/signal_ops.h"
#include "tools/sound_synth/sound_parts.h"

namespace sound_synth {
namespace {

// Counts steps from below zero to zero or above, one for each cycle of a simple wave.
int rising_zero_crossings(const Signal& x) {
    int count = 0;
    for (std::size_t i = 1; i < x.size(); ++i) count += x[i - 1] < 0.0f && x[i] >= 0.0f;
    return count;
}

class OscillatorWave : public testing::TestWithParam<Wave> {};

TEST_P(OscillatorWave, RunsAtTheRequestedFrequencyWithinUnitRange) {
    Oscillator osc(GetParam(), 0.25);  // off zero so the first sample is not itself a crossing
    const Signal second = generate(1.0, [&](double) { return osc.next(440.0); });
    EXPECT_NEAR(rising_zero_crossings(second), 440, 1);
    EXPECT_LE(peak_of(second), 1.1f);  // band-limiting may overshoot a little, never far
    EXPECT_NEAR(mean_of(second), 0.0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    AllWaves, OscillatorWave, testing::Values(Wave::Sine, Wave::Saw, Wave::Square, Wave::Triangle),
    [](const auto& test) {
        // The name is picked by the numeric value of the wave, so this order has to match the
        // order of the Wave enum.
        return std::string(std::array{"Sine", "Saw", "Square", "Triangle"}[static_cast<int>(test.param)]);
    });

TEST(Adsr, RisesHoldsAndReleasesToSilence) {
    // The attack takes 0.1, the decay 0.2 down to a level of 0.5, and the release 0.3. A note held
    // for 1.0 therefore lasts 1.3.
    const Adsr env{0.1, 0.2, 0.5, 0.3};
    EXPECT_DOUBLE_EQ(env.at(0.0, 1.0), 0.0);
    EXPECT_NEAR(env.at(0.1, 1.0), 1.0, 1e-9);
    EXPECT_NEAR(env.at(0.5, 1.0), 0.5, 1e-9);
    EXPECT_NEAR(env.at(1.0 - 1e-9, 1.0), env.at(1.0, 1.0), 1e-6);  // no jump when the key lifts
    EXPECT_DOUBLE_EQ(env.at(1.31, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(env.length(1.0), 1.3);
    // A note released during its attack fades from where it got to.
    EXPECT_NEAR(env.at(0.05, 0.05), 0.5, 1e-9);
}

TEST(Biquad, BandPassKeepsItsCentreAndCutsFarFrequencies) {
    auto gain_at = [](double hz) {
        Biquad filter(Biquad::Mode::BandPass, 1000.0, 2.0);
        const Signal in = generate(0.5, [&](double t) { return std::sin(2.0 * std::numbers::pi * hz * t); });
        Signal out;
        for (float x : in) out.push_back(filter.process(x));
        // Only the second half is measured, so the filter's settling at the start does not affect
        // the gain.
        return rms_of(std::span(out).subspan(out.size() / 2)) / rms_of(std::span(in).subspan(in.size() / 2));
    };
    EXPECT_NEAR(gain_at(1000.0), 1.0, 0.05);
    EXPECT_LT(gain_at(100.0), 0.1);
    EXPECT_LT(gain_at(10000.0), 0.1);
}

TEST(SignalOps, WrappedMixCarriesTheTailRoundToTheStart) {
    Signal loop(4, 0.0f);
    // Starting at index 2 with a gain of 0.5, the first two samples land as 0.5 and 1.0. The third
    // passes the end and lands at index 0 as 1.5.
    mix_wrapped(loop, Signal{1.0f, 2.0f, 3.0f}, 2, 0.5f);
    EXPECT_EQ(loop, (Signal{1.5f, 0.0f, 0.5f, 1.0f}));
}

TEST(SignalOps, MixAtLengthensTheTarget) {
    Signal out{1.0f};
    // The position is in seconds and equals two samples here, so index 1 is filled with silence
    // and the signal grows to four samples.
    mix_at(out, Signal{1.0f, 1.0f}, 2.0 / kSampleRate);
    EXPECT_EQ(out, (Signal{1.0f, 0.0f, 1.0f, 1.0f}));
}

TEST(SignalOps, NormaliseLeavesSilenceSilent) {
    Signal silent(10, 0.0f);
    normalise(silent, 0.9f);
    EXPECT_EQ(silent, Signal(10, 0.0f));
    Signal quiet{0.1f, -0.2f};
    // The largest magnitude is 0.2, so the gain is 4 and -0.2 becomes -0.8; the sign is kept.
    normalise(quiet, 0.8f);
    EXPECT_FLOAT_EQ(quiet[1], -0.8f);
}

TEST(SignalOps, LoopedFilteringJoinsTheEndToTheStart) {
    Random random(7);
    Signal noise = generate(0.2, [&](double) { return random.white(); });
    Signal plain = noise;
    OnePole once(OnePole::Mode::LowPass, 300.0);
    for (float& x : plain) x = once.process(x);
    OnePole looped(OnePole::Mode::LowPass, 300.0);
    filter_looped(noise, looped);
    // Filtered noise changes slowly; only the looped version carries its end into its start.
    EXPECT_TRUE(wraps_seamlessly(noise, 0.9));
    EXPECT_FALSE(wraps_seamlessly(plain, 0.9));
}

TEST(Random, SameSeedSameStreamAndNoiseStaysInRange) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const float x = a.white();
        EXPECT_EQ(x, b.white());
        // Two streams may share a single value by chance, so one difference in the thousand
        // samples is enough.
        differs |= x != c.white();
        EXPECT_GE(x, -1.0f);
        EXPECT_LT(x, 1.0f);
    }
    EXPECT_TRUE(differs);
}

TEST(SoundParts, GlideEndsWhereItSaysAndPartsComeOutAtUnitPeak) {
    const Glide glide{100.0, 400.0};
    EXPECT_DOUBLE_EQ(glide.at(0.0), 100.0);
    EXPECT_DOUBLE_EQ(glide.at(0.5), 200.0);  // exponential: an octave halfway
    EXPECT_DOUBLE_EQ(glide.at(1.0), 400.0);
    EXPECT_FLOAT_EQ(peak_of(whoosh(0.3, {500.0, 3000.0}, 1.0, 0.5, 1)), 1.0f);
    EXPECT_FLOAT_EQ(peak_of(chime(1000.0, 0.1)), 1.0f);
}

}  // namespace
}  // namespace sound_synth
