/*
 * Renders the clips of the recipe table and judges them by measurement, not against stored
 * reference audio. A parameterised suite holds each entry of clip_recipes() to the same limits on
 * length, level and edges. The single tests then fetch clips by path through render(), cut time
 * windows with seconds(), and compare pitch, brightness or loudness using the functions of
 * signal_measures.h.
 */
#include "tools/sound_synth/clip_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/sound_synth/signal_measures.h"

namespace sound_synth {

// Test names and failure messages show a clip by its path.
void PrintTo(const ClipRecipe& clip, std::ostream* out) { *out << clip.resource_path; }

namespace {

constexpr int kRate = kSampleRate;

// Both ends are clamped to the signal's size, so a window past the end comes back shorter or
// empty. At 44100 samples a second, 0.25 to 0.5 gives samples 11025 up to but not including 22050.
// The result is a view into x, so the signal must outlive it.
std::span<const float> seconds(const Signal& x, double from, double to) {
    const auto begin = std::min(x.size(), static_cast<std::size_t>(from * kRate));
    const auto end = std::min(x.size(), static_cast<std::size_t>(to * kRate));
    return std::span<const float>(x).subspan(begin, end - begin);
}

double length_of(const Signal& x) { return static_cast<double>(x.size()) / kRate; }

// ADD_FAILURE does not stop the test: with an unknown path the caller carries on with an empty
// signal.
Signal render(std::string_view resource_path) {
    for (const ClipRecipe& clip : clip_recipes())
        if (clip.resource_path == resource_path) return clip.render();
    ADD_FAILURE() << "no clip " << resource_path;
    return {};
}

// gtest allows only letters, digits and underscores in a name, so "Sound/SE_Brake" becomes
// "SE_Brake". Without a slash, rfind gives npos, and adding 1 wraps to 0, which keeps the whole
// path. Two clips with the same last part would collide.
std::string test_name(const testing::TestParamInfo<ClipRecipe>& info) {
    std::string name(info.param.resource_path.substr(info.param.resource_path.rfind('/') + 1));
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

class EveryClip : public testing::TestWithParam<ClipRecipe> {};

TEST_P(EveryClip, IsAudibleUnclippedAndOfAClipsLength) {
    const Signal clip = GetParam().render();
    const double length = length_of(clip);
    EXPECT_GE(length, GetParam().loops ? 0.5 : 0.04);
    EXPECT_LE(length, 2.5);
    // Needs its own check because peak_of passes over NaN: std::max keeps its first argument when
    // the comparison is false.
    EXPECT_TRUE(std::all_of(clip.begin(), clip.end(), [](float x) { return std::isfinite(x); }));
    EXPECT_GE(peak_of(clip), 0.5f) << "too quiet";
    EXPECT_LE(peak_of(clip), 0.95f) << "no headroom: would clip";
    EXPECT_GE(rms_of(clip), 0.03) << "mostly silence";
    EXPECT_NEAR(mean_of(clip), 0.0, 0.01) << "DC offset";
}

TEST_P(EveryClip, OneShotsStartAndEndInSilenceAndLoopsJoinSeamlessly) {
    const Signal clip = GetParam().render();
    if (GetParam().loops) {
        // The measure wraps round the end, so the seam is tested together with the inside of the
        // loop.
        EXPECT_LT(circular_click_crest(clip), 12.0) << "a click, or a seam that does not join";
        EXPECT_LT(std::fabs(clip.front()), 0.05f) << "a loop should start near a zero crossing";
    } else {
        EXPECT_LT(std::fabs(clip.front()), 0.01f);
        // A one-shot is checked over its last 5 ms rather than at its last sample alone, which
        // could happen to be a zero crossing.
        EXPECT_LT(peak_of(seconds(clip, length_of(clip) - 0.005, length_of(clip))), 0.02f) << "ends with a click";
    }
}

// The comparison is exact, so random numbers or state carried over from one render to the next
// would fail here.
TEST_P(EveryClip, RendersTheSameSamplesEveryTime) { EXPECT_EQ(GetParam().render(), GetParam().render()); }

// begin and end come from two separate calls, so clip_recipes() has to hand out the same
// underlying table each time.
INSTANTIATE_TEST_SUITE_P(ClipTable, EveryClip, testing::ValuesIn(clip_recipes().begin(), clip_recipes().end()),
                         test_name);

TEST(ClipTable, EveryResourcePathIsASoundPathOfItsOwn) {
    std::set<std::string_view> seen;
    for (const ClipRecipe& clip : clip_recipes()) {
        EXPECT_TRUE(clip.resource_path.starts_with("Sound/")) << clip.resource_path;
        // render() returns the first match, so a second clip under the same path would escape the
        // character tests.
        EXPECT_TRUE(seen.insert(clip.resource_path).second) << "twice: " << clip.resource_path;
    }
}

// The clips have to sound like what the game uses them for.

TEST(ClipCharacter, EngineHumSitsLowAndLeavesRoomToBePitchedUp) {
    const Signal hum = render("Sound/low_off");
    EXPECT_NEAR(dominant_frequency(hum, 40.0, 2000.0, 2.0, kRate), 120.0, 5.0);
    EXPECT_LT(spectral_centroid(seconds(hum, 0.0, 0.25), 20.0, 8000.0, 20.0, kRate), 1000.0);
    // Played at pitch 1.5 (boost) nothing may fold over the top of the band.
    double high = 0.0, all = 0.0;
    // At pitch 1.5 a partial at f moves to 1.5 f, which passes 22050 Hz when f is above 14700 Hz.
    // Less than a thousandth of the scanned power may lie up there.
    for (double f = 20.0; f < 22000.0; f += 50.0) {
        const double p = tone_power(seconds(hum, 0.0, 0.1), f, kRate);
        all += p;
        if (f > 22050.0 / 1.5) high += p;
    }
    EXPECT_LT(high / all, 1e-3);
}

TEST(ClipCharacter, GoBeepIsHigherThanTheCountBeep) {
    const double count = dominant_frequency(render("Sound/SE_Count"), 200.0, 4000.0, 5.0, kRate);
    const double go = dominant_frequency(render("Sound/SE_CountStart"), 200.0, 4000.0, 5.0, kRate);
    EXPECT_NEAR(count, 880.0, 10.0);
    // With the count beep at 880 Hz, the go beep has to lie above 1320 Hz.
    EXPECT_GT(go, 1.5 * count);
}

TEST(ClipCharacter, CoinChimeRisesFromItsFirstNoteToItsSecond) {
    const Signal coin = render("Sound/SE_Get_Money");
    // The windows leave out 0.06 to 0.1 s, so the change between the notes blurs neither reading.
    const double first = dominant_frequency(seconds(coin, 0.0, 0.06), 500.0, 2000.0, 5.0, kRate);
    const double second = dominant_frequency(seconds(coin, 0.1, 0.3), 500.0, 2000.0, 5.0, kRate);
    EXPECT_GT(second, first * 1.2);
}

TEST(ClipCharacter, FuelAlarmAlternatesBetweenTwoTones) {
    const Signal alarm = render("Sound/SE_Car_Alarm");
    const double high = dominant_frequency(seconds(alarm, 0.0, 0.25), 300.0, 2000.0, 4.0, kRate);
    const double low = dominant_frequency(seconds(alarm, 0.25, 0.5), 300.0, 2000.0, 4.0, kRate);
    const double high_again = dominant_frequency(seconds(alarm, 0.5, 0.75), 300.0, 2000.0, 4.0, kRate);
    // The difference is signed, so this also fixes the order: the higher tone comes first. The
    // third window then has to return to it within one 4 Hz scan step.
    EXPECT_GT(high - low, 100.0);
    EXPECT_NEAR(high_again, high, 4.0);
}

TEST(ClipCharacter, BrakeSquealIsHighAndCrashesCarryBothAThumpAndDebris) {
    // The rendered temporary lives until the end of the full expression, so the span into it stays
    // valid while the centroid is taken.
    EXPECT_GT(spectral_centroid(seconds(render("Sound/SE_Brake"), 0.1, 0.4), 20.0, 8000.0, 20.0, kRate), 1200.0);
    for (std::string_view crash :
         {"Sound/SE_carcrash1", "Sound/SE_carcrash2", "Sound/SE_carcrash3", "Sound/SE_carcrash4"}) {
        const Signal hit = render(crash);
        const auto impact = seconds(hit, 0.0, 0.2);
        // The squared RMS is the mean-square power, the same unit band_power returns, so each
        // quotient below is a share of the impact's total power.
        const double total = rms_of(impact) * rms_of(impact);
        EXPECT_GT(band_power(impact, 30.0, 200.0, kRate) / total, 0.05) << crash << ": no thump";
        EXPECT_GT(band_power(impact, 2000.0, 8000.0, kRate) / total, 0.05) << crash << ": no crunch";
    }
}

TEST(LowFuelAlarm, SitsInsideTheMixOfTheRacesEffects) {
    // Loudness in dB (RMS) of the alarm against the effects a race plays around it.
    auto loudness = [](const Signal& x) { return 20.0 * std::log10(rms_of(x)); };
    std::vector<double> effects;
    for (const char* path : {"Sound/SE_Pass", "Sound/SE_ItemGet", "Sound/SE_Overtake", "Sound/SE_Booster",
                             "Sound/SE_carcrash1", "Sound/SE_truckpass", "Sound/SE_SuperRush", "Sound/SE_Sector"})
        effects.push_back(loudness(render(path)));
    std::sort(effects.begin(), effects.end());
    // With eight effects the median is the mean of the fourth and fifth sorted values. Changing
    // the length of the list means changing these indices.
    const double median = (effects[3] + effects[4]) / 2.0;
    const double alarm = loudness(render("Sound/SE_Car_Alarm"));
    // The window of 3 dB above to 6 dB below the median is about 1.4 times to half its RMS.
    EXPECT_LE(alarm, median + 3.0) << "the alarm would stand out of the mix by " << alarm - median << " dB";
    EXPECT_GE(alarm, median - 6.0) << "the alarm would be lost in the mix";
}

}  // namespace
}  // namespace sound_synth
