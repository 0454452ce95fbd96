/*
 * Builds sound effects as sample buffers: sine partials, oscillators and filtered noise are shaped
 * by envelopes into parts, which can be layered by start time and gain. Most parts end in
 * finished_part, which gives them a common peak and soft edges. The lambdas handed to generate
 * carry phase, filter memory and random state from call to call, so they depend on running once
 * per sample in time order.
 */
#include "tools/sound_synth/sound_parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sound_synth/filter.h"
#include "tools/sound_synth/random.h"
#include "tools/sound_synth/signal_ops.h"

namespace sound_synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Sits a little below half the sample rate, the highest frequency samples can represent; a partial
// above that would fold back as a wrong, lower pitch.
constexpr double kNyquistGuard = 0.45 * kSampleRate;

// Parts come out at peak 1 so recipes mix them with gains that mean what they say.
Signal finished_part(Signal part) { return finish(std::move(part), 1.0f); }

// Adds a decaying sine partial (frequency, amplitude, time constant) over the whole of `out`.
void add_partial(Signal& out, double frequency_hz, double amplitude, double tau) {
    if (frequency_hz >= kNyquistGuard) return;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = time_of(i);
        out[i] +=
            static_cast<float>(amplitude * decay(t, tau) * ramp_in(t, 0.0015) * std::sin(kTwoPi * frequency_hz * t));
    }
}

}  // namespace

Signal mix(const std::vector<Layer>& layers) {
    Signal out;
    for (const Layer& layer : layers) mix_at(out, layer.part, layer.start, layer.gain);
    return out;
}

Signal finish(Signal sound, float target_peak) {
    normalise(sound, target_peak);
    fade_edges(sound, 0.001, 0.004);
    return sound;
}

Signal low_passed(Signal sound, double cutoff_hz) {
    Biquad filter(Biquad::Mode::LowPass, cutoff_hz, 0.707);
    for (float& x : sound) x = filter.process(x);
    return sound;
}

// Equal fractions multiply the frequency by equal ratios: 400 to 100 Hz gives 200 Hz at 0.5, not
// 250. Both ends must be above zero; fractions outside 0 to 1 hold the end values.
double Glide::at(double fraction) const { return from_hz * std::pow(to_hz / from_hz, std::clamp(fraction, 0.0, 1.0)); }

Signal tone(Wave wave, Glide pitch, double seconds, const Adsr& envelope) {
    Oscillator osc(wave);
    // The release is fitted inside the length: a 1 s note with a 0.3 s release is held for 0.7 s,
    // and a note shorter than its release for 0 s.
    const double held = std::max(0.0, seconds - envelope.release);
    return generate(seconds, [&](double t) { return osc.next(pitch.at(t / seconds)) * envelope.at(t, held); });
}

Signal chime(double frequency_hz, double ring) {
    struct Partial {
        double ratio, amplitude, tau_share;
    };
    // A slightly stretched fourth partial gives the glassy shimmer of a small bell.
    constexpr Partial kPartials[] = {{1.0, 1.0, 1.0}, {2.0, 0.45, 0.5}, {3.0, 0.2, 0.33}, {4.2, 0.12, 0.2}};
    // After five time constants the slowest partial is down to about 0.7%, so little is lost by
    // stopping there.
    Signal out(samples_for(5.0 * ring));
    for (const Partial& p : kPartials) add_partial(out, frequency_hz * p.ratio, p.amplitude, ring * p.tau_share);
    return finished_part(std::move(out));
}

Signal whoosh(double seconds, Glide band, double q, double peak_fraction, std::uint64_t seed) {
    Random random(seed);
    Biquad filter(Biquad::Mode::BandPass, band.from_hz, q);
    return finished_part(generate(seconds, [&](double t) {
        const double u = t / seconds;
        filter.tune(band.at(u), q);
        // A quarter sine up, then a quarter cosine down, squared on use: with peak_fraction 0.25
        // the gain is 0.5 at u = 0.125, 1 at 0.25 and 0.5 again at 0.625.
        const double swell = u < peak_fraction
                                 ? std::sin(0.5 * std::numbers::pi * u / peak_fraction)
                                 : std::cos(0.5 * std::numbers::pi * (u - peak_fraction) / (1.0 - peak_fraction));
        return filter.process(random.white()) * swell * swell;
    }));
}

Signal thump(Glide pitch, double seconds) {
    double phase = 0.0;
    return finished_part(generate(seconds, [&](double t) {
        const double value = std::sin(kTwoPi * phase) * decay(t, seconds / 5.0);
        // Summing cycles sample by sample keeps the wave at the intended pitch while it glides;
        // multiplying the current pitch by t would bend the frequency further.
        phase += pitch.at(t / seconds) / kSampleRate;
        return value;
    }));
}

Signal noise_hit(double seconds, double tau, Glide cutoff, std::uint64_t seed) {
    Random random(seed);
    Biquad filter(Biquad::Mode::LowPass, cutoff.from_hz, 0.7);
    return finished_part(generate(seconds, [&](double t) {
        filter.tune(cutoff.at(t / seconds), 0.7);
        return filter.process(random.white()) * ramp_in(t, 0.002) * decay(t, tau);
    }));
}

Signal metal_clang(double base_hz, double tau, std::uint64_t seed) {
    // Ratios of a struck plate; the small random detune makes each clang its own.
    constexpr double kRatios[] = {1.0, 1.47, 2.09, 2.56, 3.39, 4.21, 5.57};
    Random random(seed);
    Signal out(samples_for(5.0 * tau));
    for (std::size_t k = 0; k < std::size(kRatios); ++k) {
        // Drawn even for a partial that add_partial then skips, so the later partials keep their
        // detune.
        const double detune = random.between(0.98, 1.02);
        add_partial(out, base_hz * kRatios[k] * detune, 1.0 / (1.0 + 0.5 * k), tau / (1.0 + 0.4 * k));
    }
    return finished_part(std::move(out));
}

Signal debris(double seconds, int pieces, std::uint64_t seed) {
    Random random(seed);
    Signal out(samples_for(seconds));
    for (int i = 0; i < pieces; ++i) {
        // The factor 0.8 keeps new pieces out of the last fifth. Over 2 s, a draw of 0.5 starts a
        // piece at about 0.61 s.
        const double start = seconds * 0.8 * std::pow(random.uniform(), 1.4);  // denser early on
        const double loudness = (0.3 + 0.7 * random.uniform()) * (1.0 - start / seconds);
        const double pitch_hz = random.between(2200.0, 6500.0);
        const Signal piece = random.chance(0.5) ? noise_hit(random.between(0.02, 0.05), 0.006,
                                                            {pitch_hz, pitch_hz * 0.5}, random.next_u64())
                                                : chime(pitch_hz, random.between(0.015, 0.04));
        mix_at(out, piece, start, static_cast<float>(loudness));
    }
    return finished_part(std::move(out));
}

Signal engine(double seconds, const std::function<double(double)>& rpm_hz, const std::function<double(double)>& level,
              std::uint64_t seed) {
    Random random(seed);
    Oscillator body(Wave::Saw);
    Oscillator upper(Wave::Saw, 0.3);
    Oscillator sub(Wave::Square);
    Biquad tone_filter(Biquad::Mode::LowPass, 600.0, 0.8);
    Biquad air_filter(Biquad::Mode::BandPass, 900.0, 0.8);
    double firing_phase = 0.0;
    return finished_part(generate(seconds, [&](double t) {
        const double f = rpm_hz(t);
        // Brightness follows the revs: 50 Hz opens the filter to 600 Hz, and the cap takes over
        // from 1450 Hz.
        tone_filter.tune(std::min(6.0 * f + 300.0, 9000.0), 0.8);
        // The factor 2.004 sets the upper saw slightly off the body's second harmonic, so the two
        // beat slowly: 0.4 Hz apart at f = 100.
        const double tonal = body.next(f) + 0.35 * upper.next(2.004 * f) + 0.4 * sub.next(0.5 * f);
        // Noise that puffs once per firing: the chug of the exhaust.
        const double puff = std::pow(0.5 + 0.5 * std::cos(kTwoPi * firing_phase), 3.0);
        firing_phase += f / kSampleRate;
        const double air = air_filter.process(random.white()) * puff;
        return (tone_filter.process(static_cast<float>(tonal)) + 1.2 * air) * level(t);
    }));
}

}  // namespace sound_synth
