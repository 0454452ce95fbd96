// Recipes for interface and reward sounds: clicks, beeps, chimes, fanfares, box reveals.

#include <vector>

#include "tools/sound_synth/pitch.h"
#include "tools/sound_synth/recipes.h"
#include "tools/sound_synth/sound_parts.h"

namespace sound_synth::recipes {
namespace {

// Notes of a rising arpeggio as chime layers, one every `step` seconds.
std::vector<Layer> chime_arpeggio(const std::vector<int>& midi_notes, double start, double step, double ring,
                                  float gain) {
    std::vector<Layer> layers;
    for (std::size_t i = 0; i < midi_notes.size(); ++i)
        layers.push_back({chime(note_hz(midi_notes[i]), ring), start + step * i, gain});
    return layers;
}

// A plain electronic beep at a fixed pitch.
Signal beep(double frequency_hz, double seconds) {
    return tone(Wave::Square, {frequency_hz, frequency_hz}, seconds, Adsr{0.003, 0.05, 0.7, 0.08});
}

std::vector<Layer> joined(std::vector<Layer> a, const std::vector<Layer>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// A short, soft tick with a hint of pitch: every button press.
Signal button_click() {
    return finish(mix({{tone(Wave::Triangle, {1800.0, 1200.0}, 0.06, Adsr{0.0005, 0.03, 0.2, 0.025}), 0.0, 1.0f},
                       {noise_hit(0.02, 0.003, {8000.0, 3000.0}, 201), 0.0, 0.35f}}),
                  0.75f);
}

// Countdown "3, 2, 1": a short beep at A5.
Signal countdown_beep() { return finish(beep(880.0, 0.28), 0.7f); }

// Countdown "GO": an octave higher and longer, with the lower octave underneath.
Signal countdown_go_beep() {
    return finish(mix({{beep(1760.0, 0.65), 0.0, 1.0f},
                       {tone(Wave::Sine, {880.0, 880.0}, 0.65, Adsr{0.003, 0.1, 0.75, 0.25}), 0.0, 0.5f}}),
                  0.75f);
}

// A quick upward blip.
Signal count_up_blip() {
    return finish(tone(Wave::Square, {660.0, 1320.0}, 0.22, Adsr{0.003, 0.05, 0.6, 0.07}), 0.65f);
}

// Coin pickup: the bright two-note chime, B5 then E6.
Signal coin_pickup() {
    const Adsr short_note{0.002, 0.03, 0.6, 0.02};
    const Adsr ringing{0.002, 0.25, 0.0, 0.05};
    return finish(mix({{tone(Wave::Square, {987.8, 987.8}, 0.07, short_note), 0.0, 0.35f},
                       {chime(987.8, 0.06), 0.0, 0.6f},
                       {tone(Wave::Square, {1318.5, 1318.5}, 0.35, ringing), 0.07, 0.35f},
                       {chime(1318.5, 0.12), 0.07, 0.8f}}),
                  0.8f);
}

// One tick of a counter running up through gold: a tiny high coin.
Signal money_tick() {
    return finish(mix({{chime(2637.0, 0.012), 0.0, 1.0f}, {noise_hit(0.01, 0.002, {9000.0, 5000.0}, 211), 0.0, 0.2f}}),
                  0.6f);
}

// Collecting a reward: C major arpeggio up to the octave, then the chord rings.
Signal reward_fanfare() {
    std::vector<Layer> layers = chime_arpeggio({72, 76, 79, 84}, 0.0, 0.08, 0.18, 0.8f);
    for (int note : {72, 76, 79})
        layers.push_back(
            {tone(Wave::Triangle, {note_hz(note), note_hz(note)}, 0.7, Adsr{0.01, 0.2, 0.5, 0.3}), 0.32, 0.35f});
    return finish(mix(layers), 0.85f);
}

// A panel sliding in: a short rising swish.
Signal popup_slide() {
    return finish(mix({{whoosh(0.35, {600.0, 3500.0}, 1.2, 0.6, 221), 0.0, 1.0f},
                       {tone(Wave::Sine, {300.0, 600.0}, 0.2, Adsr{0.01, 0.05, 0.6, 0.08}), 0.05, 0.3f}}),
                  0.75f);
}

// A star for the sector time: a sparkling ding.
Signal sector_star_chime() {
    return finish(mix({{chime(1318.5, 0.12), 0.0, 1.0f}, {chime(1975.5, 0.1), 0.04, 0.7f}}), 0.8f);
}

// Sector bonus and refuel shown: a light rush of air under a rising ping.
Signal sector_passing() {
    return finish(mix({{whoosh(0.5, {800.0, 2500.0}, 1.0, 0.35, 231), 0.0, 0.6f},
                       {tone(Wave::Sine, {1046.5, 1568.0}, 0.18, Adsr{0.005, 0.05, 0.5, 0.08}), 0.05, 0.5f},
                       {chime(1568.0, 0.1), 0.2, 0.6f}}),
                  0.8f);
}

// Passing the sector gate: a two-note rise G5 → D6 with a whoosh.
Signal gate_pass() {
    return finish(mix(joined(chime_arpeggio({79, 86}, 0.0, 0.09, 0.14, 0.9f),
                             {{whoosh(0.45, {1000.0, 4000.0}, 1.0, 0.3, 241), 0.0, 0.45f}})),
                  0.8f);
}

// A perfect overtake: the rush of the pass crowned with a bright chord.
Signal perfect_overtake() {
    return finish(mix(joined(chime_arpeggio({88, 93, 96}, 0.12, 0.05, 0.15, 0.8f),
                             {{whoosh(0.5, {3000.0, 700.0}, 0.9, 0.35, 251), 0.0, 0.8f}})),
                  0.85f);
}

// The cash register: the drawer's two clicks, then the "ching" of two bells.
Signal cash_register() {
    return finish(mix({{noise_hit(0.05, 0.008, {6000.0, 2000.0}, 261), 0.0, 0.6f},
                       {noise_hit(0.05, 0.008, {5000.0, 1800.0}, 262), 0.06, 0.5f},
                       {chime(2093.0, 0.22), 0.12, 0.9f},
                       {chime(2637.0, 0.2), 0.13, 0.7f}}),
                  0.85f);
}

// Picking up an item on the road: three quick rising blips and a sparkle.
Signal item_pickup() {
    std::vector<Layer> layers;
    const Adsr blip{0.002, 0.02, 0.5, 0.02};
    int i = 0;
    for (int note : {79, 83, 86}) {
        layers.push_back({tone(Wave::Square, {note_hz(note), note_hz(note)}, 0.05, blip), 0.05 * i, 0.35f});
        layers.push_back({chime(note_hz(note + 12), 0.04), 0.05 * i, 0.5f});
        ++i;
    }
    return finish(mix(layers), 0.8f);
}

// A star-card box landing: a soft wooden knock and a shimmer as it settles.
Signal box_drop() {
    return finish(mix({{thump({120.0, 60.0}, 0.4), 0.0, 1.0f},
                       {noise_hit(0.15, 0.03, {1500.0, 600.0}, 271), 0.0, 0.5f},
                       {chime(1975.5, 0.1), 0.15, 0.3f},
                       {chime(2637.0, 0.1), 0.2, 0.25f}}),
                  0.85f);
}

// A box shaking before it opens: a rattle of small knocks.
Signal item_box_rattle() {
    return finish(mix({{debris(0.6, 12, 281), 0.0, 1.0f}, {thump({160.0, 90.0}, 0.15), 0.0, 0.5f}}), 0.8f);
}

// A card turning over: a rising swish into a chime.
Signal card_reveal() {
    return finish(mix(joined(chime_arpeggio({84, 88, 91}, 0.3, 0.06, 0.15, 0.8f),
                             {{whoosh(0.45, {500.0, 6000.0}, 1.0, 0.7, 291), 0.0, 0.7f}})),
                  0.85f);
}

// A new skin: a brassy C major chord with a rising arpeggio and shimmer over it.
Signal new_skin_fanfare() {
    std::vector<Layer> layers = chime_arpeggio({72, 76, 79, 84, 88, 91}, 0.0, 0.07, 0.2, 0.6f);
    const Adsr brass{0.04, 0.3, 0.6, 0.5};
    for (int note : {48, 60, 64, 67})
        layers.push_back(
            {low_passed(tone(Wave::Saw, {note_hz(note), note_hz(note)}, 1.3, brass), 2200.0), 0.35, 0.25f});
    layers.push_back({whoosh(1.2, {2000.0, 8000.0}, 1.5, 0.4, 301), 0.3, 0.25f});
    return finish(mix(layers), 0.85f);
}

}  // namespace sound_synth::recipes
