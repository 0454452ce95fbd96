#include "tools/sound_synth/drum_kit.h"

#include "tools/sound_synth/envelope.h"
#include "tools/sound_synth/filter.h"
#include "tools/sound_synth/random.h"
#include "tools/sound_synth/sound_parts.h"

namespace sound_synth {

// A sine dropping from 150 to 45 Hz, with a short click on top for the beater.
Signal kick_drum() {
    return finish(
        mix({{thump({150.0, 45.0}, 0.35), 0.0, 1.0f}, {noise_hit(0.01, 0.002, {4000.0, 1500.0}, 401), 0.0, 0.15f}}),
        1.0f);
}

// A tuned body at 190 Hz under a band of rattling snare noise.
Signal snare_drum(std::uint64_t seed) {
    Random random(seed);
    Biquad rattle(Biquad::Mode::BandPass, 1800.0, 0.6);
    const Signal wires =
        generate(0.22, [&](double t) { return rattle.process(random.white()) * ramp_in(t, 0.001) * decay(t, 0.05); });
    return finish(mix({{wires, 0.0, 1.0f}, {thump({240.0, 180.0}, 0.12), 0.0, 0.35f}}), 1.0f);
}

// High-passed noise: a tight tick when closed, a longer sizzle when open.
Signal hi_hat(bool open, std::uint64_t seed) {
    Random random(seed);
    Biquad sizzle(Biquad::Mode::HighPass, 7000.0, 0.7);
    const double tau = open ? 0.09 : 0.018;
    return finish(
        generate(open ? 0.35 : 0.08,
                 [&](double t) { return sizzle.process(random.white()) * ramp_in(t, 0.0005) * decay(t, tau); }),
        1.0f);
}

}  // namespace sound_synth
