/*
 * Mixes a track into one buffer laid out in sixteenth steps. render_track walks the sections and
 * their eight bars, takes each bar's chord root from the section's progression, and calls the play
 * functions for the parts switched on there. Those render voices and hand them to one shared
 * Score, which adds them at a step position. The lead comes once per section, after its bars,
 * because a tune spans the whole section. One Random runs through the drums of the whole track, so
 * adding or removing a drum bar changes the variation in later ones.
 */
#include "tools/sound_synth/arranger.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/sound_synth/drum_kit.h"
#include "tools/sound_synth/instruments.h"
#include "tools/sound_synth/melody.h"
#include "tools/sound_synth/pitch.h"
#include "tools/sound_synth/random.h"
#include "tools/sound_synth/signal_ops.h"

namespace sound_synth {
namespace {

constexpr std::array<int, 7> kMajorSteps = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinorSteps = {0, 2, 3, 5, 7, 8, 10};

// Semitones from the tonic to a scale degree; degrees outside 0..6 move by octaves.
int semitones(Scale scale, int degree) {
    // Rounds towards minus infinity, which plain division would not, so the index below stays in
    // 0..6. Degree -1 gives octave -1 and index 6: in major, 11 - 12 = -1 semitone.
    const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    const auto& steps = scale == Scale::Major ? kMajorSteps : kMinorSteps;
    return 12 * octave + steps[static_cast<std::size_t>(degree - 7 * octave)];
}

// MIDI notes of the chord on `root`, each folded into the octave starting at `lowest`.
std::vector<int> chord_notes(const TrackStyle& style, int root, int lowest) {
    std::vector<int> notes;
    const int tones = style.sevenths ? 4 : 3;
    for (int i = 0; i < tones; ++i) {
        // Chords are stacked thirds within the scale, so root 0 in major takes degrees 0, 2, 4,
        // which are 0, 4 and 7 semitones.
        int note = style.tonic_midi + semitones(style.scale, root + 2 * i);
        while (note < lowest) note += 12;
        while (note >= lowest + 12) note -= 12;
        notes.push_back(note);
    }
    // Folding can put the root above the other tones: 55, 59, 62 with lowest 58 becomes 67, 59,
    // 62. play_arpeggio needs ascending order.
    std::sort(notes.begin(), notes.end());
    return notes;
}

// Samples in one sixteenth note. Every position is a whole multiple of it, so the loop holds
// a whole number of bars exactly.
std::size_t samples_per_step(const TrackStyle& style) {
    // A sixteenth lasts 60 / bpm / 4 seconds, which is 0.125 s at 120 bpm.
    return static_cast<std::size_t>(std::lround(kSampleRate * 15.0 / style.bpm));
}

// Drum hits rendered once and reused; the closed hats come in a few takes for life.
struct Kit {
    Signal kick = kick_drum();
    Signal snare = snare_drum(501);
    Signal open_hat = hi_hat(true, 510);
    std::array<Signal, 4> closed_hats = {hi_hat(false, 511), hi_hat(false, 512), hi_hat(false, 513),
                                         hi_hat(false, 514)};
};

float step_velocity(char symbol) { return symbol == 'x' || symbol == 'o' ? 1.0f : symbol == '-' ? 0.5f : 0.0f; }

// The loop being filled, addressed in sixteenth steps.
class Score {
public:
    explicit Score(const TrackStyle& style)
        : step_(samples_per_step(style)), loop_(style.sections.size() * kBarsPerSection * kStepsPerBar * step_, 0.0f) {}

    void place(const Signal& sound, int step, float gain) { mix_wrapped(loop_, sound, step * step_, gain); }
    double seconds(int steps) const { return static_cast<double>(steps * step_) / kSampleRate; }
    // Moves the buffer out, so nothing may be placed afterwards.
    Signal take() { return std::move(loop_); }

private:
    // Must stay declared before loop_: members initialise in declaration order, and the
    // constructor sizes loop_ from it.
    std::size_t step_;
    Signal loop_;
};

// Patterns are indexed without a bounds check, so each needs at least 16 characters. The fill
// replaces only the snare pattern; kick and hats carry on.
void play_drums(const TrackStyle& style, const Kit& kit, Random& random, bool fill, int bar_step, Score& score) {
    const Grooves& g = style.grooves;
    const Levels& mix = style.levels;
    const std::string_view snare = fill ? g.fill_snare : g.snare;
    for (int i = 0; i < kStepsPerBar; ++i) {
        const int at = bar_step + i;
        if (float v = step_velocity(g.kick[i]); v > 0) score.place(kit.kick, at, mix.kick * v);
        if (float v = step_velocity(snare[i]); v > 0) score.place(kit.snare, at, mix.snare * v);
        // Drawn on every step, even when the hat rests, while the take below is drawn only for
        // closed hits. Moving either draw changes all later variation in the track.
        const float humanise = static_cast<float>(random.between(0.85, 1.1));
        if (g.hats[i] == 'o') {
            score.place(kit.open_hat, at, mix.hats * humanise);
        } else if (float v = step_velocity(g.hats[i]); v > 0) {
            score.place(kit.closed_hats[random.below(4)], at, mix.hats * v * humanise);
        }
    }
}

void play_bass(const TrackStyle& style, int root, int bar_step, Score& score) {
    const std::string_view pattern = style.grooves.bass;
    int root_semitones = semitones(style.scale, root);
    // Degree 4 in major is 7 semitones up and becomes -5; degree 3, at 5, stays.
    if (root_semitones >= 7) root_semitones -= 12;  // keep the bass low whatever the chord
    for (int i = 0; i < kStepsPerBar; ++i) {
        const char symbol = pattern[i];
        if (symbol == '.') continue;
        // A note lasts to the next symbol or the end of the bar, never beyond. In "r...f..." the
        // first note spans 4 steps and is held for 3.4 of them, leaving room for its release.
        // Rests that open a bar stay silent.
        int next = i + 1;
        while (next < kStepsPerBar && pattern[next] == '.') ++next;
        const int interval = symbol == 'f' ? 7 : symbol == 'o' ? 12 : 0;
        const double hz = note_hz(style.tonic_midi + root_semitones + interval);
        score.place(bass_note(hz, 0.85 * score.seconds(next - i)), bar_step + i, style.levels.bass);
    }
}

void play_pad(const TrackStyle& style, int root, int bar_step, Score& score) {
    std::vector<double> hz;
    for (int note : chord_notes(style, root, style.tonic_midi + 10)) hz.push_back(note_hz(note));
    // Held just short of the bar, so the pad's release sounds under the slow attack of the next
    // chord.
    const Signal chord = pad_chord(hz, score.seconds(kStepsPerBar) - 0.15, style.pad_wave, style.pad_brightness_hz);
    score.place(chord, bar_step, style.levels.pad);
}

void play_arpeggio(const TrackStyle& style, int root, int bar_step, Score& score) {
    std::vector<int> notes = chord_notes(style, root, style.tonic_midi + 22);
    // Brings triads up to four notes, so the cycle restarts on the lowest note at every accented
    // beat.
    if (notes.size() == 3) notes.push_back(notes.front() + 12);
    for (int i = 0; i < kStepsPerBar; ++i) {
        const float accent = i % 4 == 0 ? 1.0f : 0.7f;
        score.place(pluck_note(note_hz(notes[i % notes.size()])), bar_step + i, style.levels.arpeggio * accent);
    }
}

void play_lead(const TrackStyle& style, const std::vector<MelodyNote>& melody, int section_step, Score& score) {
    const int lead_tonic = style.tonic_midi + 24;
    for (const MelodyNote& note : melody) {
        const double hz = note_hz(lead_tonic + semitones(style.scale, note.degree));
        const Signal voice = lead_note(hz, 0.9 * score.seconds(note.length), style.lead_wave, style.lead_brightness_hz);
        score.place(voice, section_step + note.step, style.levels.lead);
        // Three sixteenths after the note, reusing the rendered voice at 30% of its level.
        score.place(voice, section_step + note.step + 3, 0.3f * style.levels.lead);  // dotted-eighth echo
    }
}

}  // namespace

Signal render_track(const TrackStyle& style) {
    const Kit kit;
    Random random(style.seed);
    Score score(style);
    std::map<int, std::vector<MelodyNote>> melodies;  // one tune per progression: returning sections repeat it
    for (std::size_t s = 0; s < style.sections.size(); ++s) {
        const Section& section = style.sections[s];
        const auto& roots = style.progressions.at(static_cast<std::size_t>(section.progression));
        const int section_step = static_cast<int>(s) * kBarsPerSection * kStepsPerBar;
        for (int bar = 0; bar < kBarsPerSection; ++bar) {
            // The four roots run twice through the eight bars.
            const int root = roots[static_cast<std::size_t>(bar % 4)];
            const int bar_step = section_step + bar * kStepsPerBar;
            if (section.drums) play_drums(style, kit, random, bar == kBarsPerSection - 1, bar_step, score);
            if (section.bass) play_bass(style, root, bar_step, score);
            if (section.pad) play_pad(style, root, bar_step, score);
            if (section.arpeggio) play_arpeggio(style, root, bar_step, score);
        }
        if (section.lead) {
            // Inserts an empty tune if this progression has none yet; fresh tells whether it still
            // has to be composed.
            auto [tune, fresh] = melodies.try_emplace(section.progression);
            // The progression number shifts the seed, so progressions do not share one random
            // sequence.
            if (fresh)
                tune->second = compose_melody(roots, style.lead_density, style.seed + 7919u * section.progression);
            play_lead(style, tune->second, section_step, score);
        }
    }
    Signal loop = score.take();
    // Has to follow the last placement, since overlapping and wrapped notes add up. The style's
    // levels therefore set the balance between parts, not the final loudness.
    normalise(loop, 0.89f);
    return loop;
}

}  // namespace sound_synth
