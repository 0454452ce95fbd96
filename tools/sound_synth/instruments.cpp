/*
 * Builds each voice the same way: oscillators feed a low-pass filter, and an envelope shapes the
 * result. The lambdas run once per sample and advance the oscillators and filter they capture, so
 * these are created afresh for every note.
 */
#include "tools/sound_synth/instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sound_synth/envelope.h"
#include "tools/sound_synth/filter.h"
#include "tools/sound_synth/signal_ops.h"

namespace sound_synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

}  // namespace

Signal bass_note(double frequency_hz, double held) {
    const Adsr env{0.005, 0.15, 0.75, 0.06};
    Oscillator saw(Wave::Saw);
    Oscillator sub(Wave::Sine);
    Biquad filter(Biquad::Mode::LowPass, 1200.0, 1.1);
    return generate(env.length(held), [&](double t) {
        // The cutoff falls from 1200 Hz towards 300 Hz, passing about 631 Hz after 0.08 s.
        filter.tune(300.0 + 900.0 * decay(t, 0.08), 1.1);
        const double raw = 0.6 * saw.next(frequency_hz) + 0.8 * sub.next(frequency_hz * 0.5);
        return 0.8 * filter.process(static_cast<float>(raw)) * env.at(t, held);
    });
}

Signal pad_chord(const std::vector<double>& frequencies_hz, double held, Wave wave, double brightness_hz) {
    const Adsr env{0.35, 0.4, 0.8, 0.6};
    std::vector<Oscillator> voices;
    for (std::size_t i = 0; i < frequencies_hz.size(); ++i) {
        // Voices 2i and 2i + 1 belong to note i; different starting phases keep them from lining
        // up at the onset.
        voices.emplace_back(wave, 0.13 * i);
        voices.emplace_back(wave, 0.57 + 0.13 * i);
    }
    Biquad filter(Biquad::Mode::LowPass, brightness_hz, 0.707);
    // Averages over two oscillators per note, 1/6 for a triad; the max avoids dividing by zero for
    // an empty chord.
    const double level = 1.0 / (2.0 * std::max<std::size_t>(1, frequencies_hz.size()));
    return generate(env.length(held), [&](double t) {
        double sum = 0.0;
        for (std::size_t i = 0; i < frequencies_hz.size(); ++i) {
            // At 440 Hz the pair sounds at 438.68 and 441.32 Hz, beating about 2.6 times a second.
            sum += voices[2 * i].next(frequencies_hz[i] * 0.997);
            sum += voices[2 * i + 1].next(frequencies_hz[i] * 1.003);
        }
        return filter.process(static_cast<float>(sum * level)) * env.at(t, held);
    });
}

Signal lead_note(double frequency_hz, double held, Wave wave, double brightness_hz) {
    const Adsr env{0.01, 0.12, 0.7, 0.12};
    Oscillator osc(wave);
    Biquad filter(Biquad::Mode::LowPass, brightness_hz, 0.8);
    return generate(env.length(held), [&](double t) {
        // Depth grows to 0.6% over the first 0.4 s, so short notes stay nearly steady.
        const double vibrato = 1.0 + 0.006 * std::min(1.0, t / 0.4) * std::sin(kTwoPi * 5.5 * t);
        return filter.process(osc.next(frequency_hz * vibrato)) * env.at(t, held);
    });
}

Signal pluck_note(double frequency_hz) {
    Oscillator osc(Wave::Square);
    Biquad filter(Biquad::Mode::LowPass, 3000.0, 0.9);
    Signal note = generate(0.35, [&](double t) {
        filter.tune(800.0 + 3000.0 * decay(t, 0.04), 0.9);
        return filter.process(osc.next(frequency_hz)) * ramp_in(t, 0.002) * decay(t, 0.07);
    });
    // After 0.35 s the decay is still at about 0.7%, so a final 10 ms fade prevents a click.
    fade_edges(note, 0.0, 0.01);
    return note;
}

}  // namespace sound_synth
