// Recipes for the sounds of cars and traffic: engine, brakes, crashes, horns, boosts.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "tools/sound_synth/filter.h"
#include "tools/sound_synth/random.h"
#include "tools/sound_synth/recipes.h"
#include "tools/sound_synth/signal_ops.h"
#include "tools/sound_synth/sound_parts.h"

namespace sound_synth::recipes {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Phase in cycles of a tone at base_hz with a sine vibrato (relative depth, rate vibrato_hz).
// When base_hz and vibrato_hz both make whole cycles over a loop, so does the phase: the
// vibrato's contribution returns to zero at every whole vibrato cycle.
double vibrato_phase(double base_hz, double t, double depth, double vibrato_hz) {
    return base_hz * t + depth * base_hz / (kTwoPi * vibrato_hz) * (1.0 - std::cos(kTwoPi * vibrato_hz * t));
}

// White noise shaped by a filter as a seamless loop of the given length.
template <class Filter>
Signal looped_noise(double seconds, Filter filter, std::uint64_t seed) {
    Random random(seed);
    Signal noise = generate(seconds, [&](double) { return random.white(); });
    filter_looped(noise, filter);
    normalise(noise, 1.0f);
    return noise;
}

// Smooth 0→1 step between t0 and t1.
double smooth_step(double t, double t0, double t1) {
    const double u = std::clamp((t - t0) / (t1 - t0), 0.0, 1.0);
    return u * u * (3.0 - 2.0 * u);
}

}  // namespace

// The player car's engine. Played looped with a pitch from 0 (standing) to 1.5 (boost), so
// it is band-limited additive synthesis: sawtooth-like harmonics with a formant around the
// 3rd-5th, half orders for the uneven firing, and exhaust noise that puffs per revolution.
// Every component makes whole cycles in one second, so the loop has no seam.
Signal engine_hum_loop() {
    constexpr double kSeconds = 1.0;
    constexpr double kFiringHz = 120.0;  // at pitch 1, full speed
    constexpr int kHarmonics = 60;
    const Signal exhaust = looped_noise(kSeconds, Biquad(Biquad::Mode::BandPass, 700.0, 0.7), 11);
    Signal loop(samples_for(kSeconds));
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const double t = time_of(i);
        const double phase = vibrato_phase(kFiringHz, t, 0.006, 3.0);
        double value = 0.5 * std::sin(kTwoPi * 0.5 * phase) + 0.25 * std::sin(kTwoPi * 1.5 * phase);
        for (int k = 1; k <= kHarmonics; ++k) {
            const double formant = (k >= 3 && k <= 5) ? 1.6 : 1.0;
            const double rolloff = 1.0 / (1.0 + (k / 12.0) * (k / 12.0));
            value += formant * rolloff / k * std::sin(kTwoPi * k * phase);
        }
        const double puff = std::pow(0.5 + 0.5 * std::cos(kTwoPi * 0.5 * phase), 3.0);
        const double throb = 1.0 + 0.06 * std::sin(kTwoPi * 4.0 * t);
        loop[i] = static_cast<float>((value + 0.35 * puff * exhaust[i]) * throb);
    }
    rotate_to_zero_crossing(loop);
    normalise(loop, 0.85f);
    return loop;
}

// Starter motor cranking, the engine catching with a short rev, then settling to idle.
Signal engine_start() {
    auto rpm = [](double t) {
        if (t < 0.6) return 10.0 + 3.0 * std::sin(kTwoPi * 2.0 * t);  // cranking
        const double flare = 53.0 * smooth_step(t, 0.6, 0.75) * std::exp(-std::max(0.0, t - 0.75) / 0.25);
        return 32.0 + flare;  // idle plus the rev of catching
    };
    auto level = [](double t) { return (t < 0.6 ? 0.5 : 1.0) * (1.0 - smooth_step(t, 1.5, 2.0)); };
    const Signal starter_whine = tone(Wave::Saw, {190.0, 230.0}, 0.62, Adsr{0.02, 0.1, 0.8, 0.05});
    return finish(mix({{engine(2.0, rpm, level, 21), 0.0, 1.0f}, {starter_whine, 0.0, 0.12f}}), 0.9f);
}

// The car revving twice as the race is chosen: idle, a quick blip, a longer roar.
Signal race_start_rev() {
    auto rpm = [](double t) {
        const double first = 80.0 * smooth_step(t, 0.05, 0.3) * (1.0 - smooth_step(t, 0.35, 0.7));
        const double second = 110.0 * smooth_step(t, 0.75, 1.1) * (1.0 - smooth_step(t, 1.2, 1.6));
        return 32.0 + first + second;
    };
    auto level = [](double t) { return (0.7 + 0.3 * smooth_step(t, 0.75, 1.0)) * (1.0 - smooth_step(t, 1.25, 1.6)); };
    return finish(engine(1.6, rpm, level, 31), 0.9f);
}

// Tyre squeal held while braking, as a seamless one-second loop.
Signal brake_squeal_loop() {
    constexpr double kSeconds = 1.0;
    const Signal hiss = looped_noise(kSeconds, Biquad(Biquad::Mode::BandPass, 3000.0, 1.5), 41);
    const Signal rumble = looped_noise(kSeconds, OnePole(OnePole::Mode::LowPass, 400.0), 42);
    Signal loop(samples_for(kSeconds));
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const double t = time_of(i);
        const double phase = vibrato_phase(1500.0, t, 0.015, 6.0);
        const double squeal =
            std::sin(kTwoPi * phase) + 0.3 * std::sin(kTwoPi * 2.0 * phase) + 0.12 * std::sin(kTwoPi * 3.0 * phase);
        const double flutter = 1.0 + 0.25 * std::sin(kTwoPi * 11.0 * t) + 0.15 * std::sin(kTwoPi * 17.0 * t);
        loop[i] = static_cast<float>(squeal * flutter + 0.5 * hiss[i] + 0.4 * rumble[i]);
    }
    rotate_to_zero_crossing(loop);
    normalise(loop, 0.8f);
    return loop;
}

// A short hard stop: a squeal that sags in pitch and dies away, over tyre hiss.
Signal brake_squeal() {
    constexpr double kSeconds = 0.9;
    Oscillator squeal(Wave::Triangle);
    const Glide pitch{1850.0, 1350.0};
    const Signal voice = generate(kSeconds, [&](double t) {
        const double wobble = 1.0 + 0.02 * std::sin(kTwoPi * 7.0 * t);
        const double tyres_stop = 1.0 - smooth_step(t, 0.6, kSeconds);
        return squeal.next(pitch.at(t / kSeconds) * wobble) * ramp_in(t, 0.03) * decay(t, 0.35) * tyres_stop;
    });
    return finish(mix({{voice, 0.0, 1.0f}, {whoosh(kSeconds, {3500.0, 2200.0}, 1.2, 0.1, 43), 0.0, 0.45f}}), 0.85f);
}

// The car scraping along the guard rail: a metal clang, a scrape and a dull knock.
Signal guard_rail_hit() {
    Signal hit = mix({{metal_clang(380.0, 0.18, 51), 0.0, 0.8f},
                      {noise_hit(0.8, 0.2, {5000.0, 1500.0}, 52), 0.0, 0.5f},
                      {thump({110.0, 45.0}, 0.35), 0.0, 0.7f}});
    saturate(hit, 1.8f);
    return finish(std::move(hit), 0.9f);
}

// A car rushing past: the noise band falls like a passing car's pitch, over its engine.
Signal overtake_whoosh() {
    constexpr double kSeconds = 0.55;
    auto rpm = [](double t) { return 95.0 - 35.0 * smooth_step(t, 0.15, 0.35); };
    auto level = [](double t) { return std::sin(std::numbers::pi * t / kSeconds); };
    return finish(mix({{whoosh(kSeconds, {2800.0, 600.0}, 0.9, 0.4, 61), 0.0, 1.0f},
                       {engine(kSeconds, rpm, level, 62), 0.0, 0.35f}}),
                  0.85f);
}

// An air horn blown twice: two sawtooth notes a major third apart.
Signal truck_warning_horn() {
    const Adsr blast{0.02, 0.05, 0.9, 0.08};
    const Signal one = low_passed(mix({{tone(Wave::Saw, {185.0, 185.0}, 0.45, blast), 0.0, 1.0f},
                                       {tone(Wave::Saw, {233.1, 233.1}, 0.45, blast), 0.0, 0.8f}}),
                                  1800.0);
    return finish(mix({{one, 0.0, 1.0f}, {one, 0.6, 1.0f}}), 0.85f);
}

// A truck roaring past: deep engine and a slow low whoosh that swell and fade.
Signal truck_pass_by() {
    constexpr double kSeconds = 1.6;
    auto rpm = [](double t) { return 42.0 - 12.0 * smooth_step(t, 0.5, 0.9); };
    auto level = [](double t) { return std::pow(std::sin(std::numbers::pi * t / kSeconds), 2.0); };
    return finish(mix({{engine(kSeconds, rpm, level, 71), 0.0, 1.0f},
                       {whoosh(kSeconds, {1400.0, 300.0}, 0.8, 0.45, 72), 0.0, 0.7f}}),
                  0.9f);
}

// Nitro: a burst of rushing air and the engine jumping up in revs.
Signal booster_burst() {
    constexpr double kSeconds = 1.2;
    auto rpm = [](double t) { return 70.0 + 90.0 * smooth_step(t, 0.0, 0.4); };
    auto level = [](double t) { return 1.0 - smooth_step(t, 0.6, kSeconds); };
    return finish(mix({{whoosh(kSeconds, {400.0, 4000.0}, 0.8, 0.25, 81), 0.0, 1.0f},
                       {engine(kSeconds, rpm, level, 82), 0.0, 0.6f},
                       {thump({90.0, 50.0}, 0.3), 0.0, 0.5f}}),
                  0.9f);
}

// The super rush: a long rising sweep with the engine climbing, ending in sparkle.
Signal super_rush() {
    constexpr double kSeconds = 1.8;
    auto rpm = [](double t) { return 60.0 + 130.0 * smooth_step(t, 0.0, 1.2); };
    auto level = [](double t) { return 1.0 - smooth_step(t, 1.2, kSeconds); };
    const Signal sweep = low_passed(tone(Wave::Saw, {110.0, 880.0}, 1.4, Adsr{0.1, 0.3, 0.7, 0.4}), 2500.0);
    return finish(mix({{whoosh(kSeconds, {300.0, 5000.0}, 0.7, 0.5, 91), 0.0, 0.9f},
                       {engine(kSeconds, rpm, level, 92), 0.0, 0.5f},
                       {sweep, 0.0, 0.45f},
                       {chime(2093.0, 0.12), 1.1, 0.3f},
                       {chime(2637.0, 0.12), 1.2, 0.25f}}),
                  0.9f);
}

// Low-fuel warning: a hi-lo two-tone alarm as a seamless loop. Each quarter second starts with
// a chirp of its tone at phase zero and ends in silence, so the loop joins without a click.
Signal fuel_alarm_loop() {
    // Short two-tone chirps with rests between them: it must be heard over the race, not drown
    // it, so it sits at the loudness of the other effects although its peak is like theirs.
    constexpr double kSegment = 0.25;
    constexpr double kChirp = 0.09;
    constexpr std::array kTones = {988.0, 784.0, 988.0, 784.0};
    Signal loop(samples_for(kSegment * kTones.size()));
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const double t = time_of(i);
        const auto segment = std::min(kTones.size() - 1, static_cast<std::size_t>(t / kSegment));
        const double local = t - segment * kSegment;
        if (local >= kChirp) continue;
        const double phase = kTones[segment] * local;
        double value = 0.0;
        for (int k = 1; k <= 3; k += 2) value += std::sin(kTwoPi * k * phase) / (k * k);
        const double attack = std::min(1.0, local / 0.005);
        const double release = std::min(1.0, (kChirp - local) / 0.01);
        loop[i] = static_cast<float>(value * attack * release * std::exp(-local / 0.06));
    }
    normalise(loop, 0.6f);
    return loop;
}

// Crashing into a traffic car. Four variants so repeated crashes do not sound identical:
// a noise burst for the crunch, a low thump for the impact, a metal clang and debris.
Signal crash(int variant) {
    struct Shape {
        double seconds, thump_hz, crunch_tau, metal_hz;
        int debris_pieces;
    };
    constexpr std::array kShapes = {Shape{1.3, 85.0, 0.12, 340.0, 10}, Shape{1.5, 70.0, 0.18, 280.0, 14},
                                    Shape{1.1, 100.0, 0.09, 420.0, 7}, Shape{1.7, 60.0, 0.22, 250.0, 18}};
    const Shape& s = kShapes.at(static_cast<std::size_t>(variant));
    const std::uint64_t seed = 100 + 10 * static_cast<std::uint64_t>(variant);
    Signal hit = mix({{noise_hit(s.seconds, s.crunch_tau, {7000.0, 900.0}, seed), 0.0, 1.0f},
                      {thump({2.0 * s.thump_hz, 0.6 * s.thump_hz}, 0.45), 0.0, 0.9f},
                      {metal_clang(s.metal_hz, 0.12, seed + 1), 0.01, 0.45f},
                      {debris(s.seconds - 0.15, s.debris_pieces, seed + 2), 0.12, 0.35f}});
    saturate(hit, 2.5f);
    return finish(std::move(hit), 0.9f);
}

}  // namespace sound_synth::recipes
