#include "tools/sound_synth/melody.h"

#include <algorithm>

#include "tools/sound_synth/random.h"

namespace sound_synth {
namespace {

constexpr int kSixteenthsPerBar = 16;
constexpr int kEighthsPerMotif = 16;  // two bars
constexpr int kLowestDegree = -2;
constexpr int kHighestDegree = 9;

using Rhythm = std::array<bool, kEighthsPerMotif>;

bool is_chord_tone(int degree, int chord_root) {
    const int above_root = ((degree - chord_root) % 7 + 7) % 7;
    return above_root == 0 || above_root == 2 || above_root == 4;
}

int nearest_chord_tone(int degree, int chord_root) {
    for (int distance = 0;; ++distance) {
        if (is_chord_tone(degree + distance, chord_root) && degree + distance <= kHighestDegree)
            return degree + distance;
        if (is_chord_tone(degree - distance, chord_root) && degree - distance >= kLowestDegree)
            return degree - distance;
    }
}

// The first chord tone strictly beyond `degree` in `direction` (±1), turning back at the
// edge of the range.
int next_chord_tone(int degree, int direction, int chord_root) {
    for (int d = degree + direction; d >= kLowestDegree && d <= kHighestDegree; d += direction)
        if (is_chord_tone(d, chord_root)) return d;
    return next_chord_tone(degree, -direction, chord_root);
}

Rhythm motif_rhythm(Random& random, double density) {
    Rhythm onsets{};
    for (int e = 0; e < kEighthsPerMotif - 2; ++e)  // the last beat stays free to breathe
        onsets[e] = e == 0 || random.chance(e % 2 == 0 ? 0.75 : density);
    return onsets;
}

// A cadence: a few notes in the first bar, then one long note from beat three on.
Rhythm cadence_rhythm(Random& random) {
    Rhythm onsets{};
    onsets[0] = true;
    for (int e : {2, 4, 6}) onsets[e] = random.chance(0.6);
    onsets[8] = true;
    return onsets;
}

class Composer {
public:
    Composer(const std::array<int, 4>& chord_roots, std::uint64_t seed)
        : roots_(chord_roots), random_(seed), degree_(chord_roots[0]) {}

    // Writes pitches for `rhythm` placed at bar `first_bar` of the section.
    void phrase(const Rhythm& rhythm, int first_bar, std::vector<MelodyNote>& out) {
        for (int e = 0; e < kEighthsPerMotif; ++e) {
            if (!rhythm[e]) continue;
            const int root = roots_[(first_bar + e / 8) % 4];
            constexpr int kMoves[] = {-2, -1, -1, 1, 1, 2};
            const int move = kMoves[random_.below(6)];
            const int direction = move > 0 ? 1 : -1;
            int next_degree = std::clamp(degree_ + move, kLowestDegree, kHighestDegree);
            if (e % 4 == 0) {
                next_degree = nearest_chord_tone(next_degree, root);
                if (next_degree == degree_) next_degree = next_chord_tone(degree_, direction, root);
            } else if (next_degree == degree_) {  // only at the edge of the range
                next_degree -= direction;
            }
            degree_ = next_degree;
            int next = e + 1;
            while (next < kEighthsPerMotif - 2 && !rhythm[next]) ++next;
            out.push_back({kSixteenthsPerBar * first_bar + 2 * e, 2 * std::min(next - e, 4), degree_});
        }
    }

    Random& random() { return random_; }

private:
    std::array<int, 4> roots_;
    Random random_;
    int degree_;
};

}  // namespace

std::vector<MelodyNote> compose_melody(const std::array<int, 4>& chord_roots, double density, std::uint64_t seed) {
    Composer composer(chord_roots, seed);
    const Rhythm call = motif_rhythm(composer.random(), density);
    std::vector<MelodyNote> call_notes;
    composer.phrase(call, 0, call_notes);

    std::vector<MelodyNote> melody = call_notes;
    composer.phrase(call, 2, melody);     // the answer: same rhythm, new pitches
    for (MelodyNote note : call_notes) {  // bars 5-6 carry the same chords as bars 1-2
        note.step += 4 * kSixteenthsPerBar;
        melody.push_back(note);
    }
    composer.phrase(cadence_rhythm(composer.random()), 6, melody);
    return melody;
}

}  // namespace sound_synth
