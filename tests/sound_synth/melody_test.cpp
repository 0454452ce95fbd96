/*
 * Checks the tunes of compose_melody() by the rules they must keep, since the notes themselves
 * depend on the seed. The parameterised tests apply the rules on range, harmony and repetition to
 * several seeds, and the last test checks that the seed alone decides the tune.
 */
#include "tools/sound_synth/melody.h"

#include <gtest/gtest.h>
#include "tests/support/case_name.h"

namespace sound_synth {
namespace {

constexpr std::array<int, 4> kProgression = {0, 5, 3, 4};
constexpr int kSectionSteps = 8 * 16;

// The double modulo brings negative distances into 0 to 6. Degree -2 over root 3 gives -5, then 2,
// which is the third of the chord.
bool is_chord_tone(int degree, int root) {
    const int above = ((degree - root) % 7 + 7) % 7;
    return above == 0 || above == 2 || above == 4;
}

class MelodySeeds : public testing::TestWithParam<std::uint64_t> {};

TEST_P(MelodySeeds, StaysInsideTheSectionAndLandsOnChordTonesOnTheStrongBeats) {
    const auto melody = compose_melody(kProgression, 0.4, GetParam());
    ASSERT_FALSE(melody.empty());
    int previous_end = 0;
    for (const MelodyNote& note : melody) {
        // Rests are allowed: a note may start later than the previous one ended, but not earlier.
        EXPECT_GE(note.step, previous_end) << "notes overlap or run backwards";
        EXPECT_GT(note.length, 0);
        EXPECT_LE(note.step + note.length, kSectionSteps);
        EXPECT_GE(note.degree, -2);
        EXPECT_LE(note.degree, 9);
        // A bar has 16 steps and the four roots repeat after four bars, so step 70 lies in bar
        // index 4 and uses root 0 again.
        const int root = kProgression[static_cast<std::size_t>((note.step / 16) % 4)];
        if (note.step % 8 == 0) {
            EXPECT_TRUE(is_chord_tone(note.degree, root)) << "step " << note.step;
        }
        previous_end = note.step + note.length;
    }
    const MelodyNote& last = melody.back();
    EXPECT_GE(last.step, 7 * 16) << "the cadence closes the last bar";
    EXPECT_GE(last.length, 4);
}

TEST_P(MelodySeeds, TheCallReturnsInBarsFiveAndSix) {
    const auto melody = compose_melody(kProgression, 0.4, GetParam());
    std::vector<std::pair<int, int>> call, reprise;
    for (const MelodyNote& note : melody) {
        // Only starts and degrees are compared, so note lengths may differ between the call and
        // its return.
        if (note.step < 32) call.emplace_back(note.step, note.degree);
        if (note.step >= 64 && note.step < 96) reprise.emplace_back(note.step - 64, note.degree);
    }
    EXPECT_EQ(call, reprise);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MelodySeeds, testing::Values(1u, 1001u, 2002u, 99999u),
                         [](const auto& test) { return test_support::case_name("Seed", test.param); });

TEST(Melody, SameSeedSameTuneOtherSeedOtherTune) {
    auto as_pairs = [](const std::vector<MelodyNote>& m) {
        std::vector<std::array<int, 3>> out;
        for (const MelodyNote& n : m) out.push_back({n.step, n.length, n.degree});
        return out;
    };
    EXPECT_EQ(as_pairs(compose_melody(kProgression, 0.4, 5)), as_pairs(compose_melody(kProgression, 0.4, 5)));
    EXPECT_NE(as_pairs(compose_melody(kProgression, 0.4, 5)), as_pairs(compose_melody(kProgression, 0.4, 6)));
}

}  // namespace
}  // namespace sound_synth
