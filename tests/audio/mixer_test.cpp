/*
 * Checks how the mixer turns decibels into gain and multiplies gains from a group up to the
 * master. The fixture builds a small tree, Master over BGM and SFX with Engine under SFX, and
 * exposes a volume parameter for the first three. Tests set parameters by name and read the
 * resulting gains, so a change on a parent has to show up in its children.
 */
#include "audio/mixer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/log.h"

namespace {

TEST(audioMixer, DecibelsToGain) {
    struct Case {
        float db;
        float gain;
    };
    const Case cases[] = {
        {0.0f, 1.0f},     {-6.0206f, 0.5f}, {-20.0f, 0.1f},
        {-60.0f, 0.001f}, {6.0206f, 2.0f},  {-79.9f, 1.0116e-4f},  // just above silence still sounds
        {-80.0f, 0.0f},   {-120.0f, 0.0f},
    };
    // The tolerance is a thousandth of the expected gain, so tiny gains are checked as strictly as
    // large ones; the added 1e-9 leaves a little room where the expected gain is zero.
    for (const Case& c : cases) EXPECT_NEAR(audio::db_to_gain(c.db), c.gain, c.gain * 1e-3f + 1e-9f) << c.db << " dB";
}

class audioMixerGroups : public ::testing::Test {
protected:
    audioMixerGroups() {
        engine::log::set_quiet(true);
        mixer.add_group("BGM");
        mixer.add_group("SFX");
        mixer.add_group("Engine", "SFX");
        mixer.expose_volume("Vol_Master", "Master");
        mixer.expose_volume("Vol_BGM", "BGM");
        mixer.expose_volume("Vol_SFX", "SFX");
    }
    audio::Mixer mixer;
};

TEST_F(audioMixerGroups, GroupsKeepTheirOrderBehindTheMaster) {
    std::vector<std::string> names;
    for (const auto& g : mixer.groups()) names.push_back(g.name);
    // Master comes first although the fixture never adds it: the mixer brings it along.
    EXPECT_EQ(names, (std::vector<std::string>{"Master", "BGM", "SFX", "Engine"}));
}

TEST_F(audioMixerGroups, GainIsTheProductAlongTheChain) {
    mixer.set_float("Vol_Master", -6.0206f);
    mixer.set_float("Vol_SFX", -6.0206f);
    // Engine has no parameter of its own: 1 * 0.5 (SFX) * 0.5 (Master) = 0.25.
    EXPECT_NEAR(mixer.gain("Engine"), 0.25f, 1e-4f);
    EXPECT_NEAR(mixer.gain("SFX"), 0.25f, 1e-4f);
    EXPECT_NEAR(mixer.gain("BGM"), 0.5f, 1e-4f);
    EXPECT_NEAR(mixer.gain(""), 0.5f, 1e-4f) << "no group plays through the master";
    EXPECT_NEAR(mixer.gain("Nowhere"), 0.5f, 1e-4f);
}

TEST_F(audioMixerGroups, MinusEightySilencesAGroupAndWhatFeedsIt) {
    mixer.set_float("Vol_SFX", -80.0f);
    EXPECT_EQ(mixer.gain("SFX"), 0.0f);
    EXPECT_EQ(mixer.gain("Engine"), 0.0f);
    EXPECT_EQ(mixer.gain("BGM"), 1.0f);
    mixer.set_float("Vol_SFX", 0.0f);
    EXPECT_EQ(mixer.gain("Engine"), 1.0f);
}

TEST_F(audioMixerGroups, ParametersReadBackHeldWithinRange) {
    EXPECT_EQ(mixer.get_float("Vol_BGM"), 0.0f);
    EXPECT_TRUE(mixer.set_float("Vol_BGM", -80.0f));
    EXPECT_EQ(mixer.get_float("Vol_BGM"), -80.0f);
    // Out-of-range values are clamped rather than refused: -200 is held at -80, and 50 below at
    // 20.
    mixer.set_float("Vol_BGM", -200.0f);
    EXPECT_EQ(mixer.get_float("Vol_BGM"), -80.0f);
    mixer.set_float("Vol_BGM", 50.0f);
    EXPECT_EQ(mixer.get_float("Vol_BGM"), 20.0f);
    // NaN cannot be clamped to a range, so it is refused and the earlier 20 stays.
    EXPECT_FALSE(mixer.set_float("Vol_BGM", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(mixer.get_float("Vol_BGM"), 20.0f);
}

TEST_F(audioMixerGroups, UnknownParametersAndBadGroupsAreRefused) {
    EXPECT_FALSE(mixer.set_float("Vol_Voice", 0.0f));
    EXPECT_FALSE(mixer.get_float("Vol_Voice"));
    EXPECT_FALSE(mixer.add_group("SFX")) << "name taken";
    EXPECT_FALSE(mixer.add_group("Voice", "Nowhere")) << "no such parent";
    EXPECT_FALSE(mixer.expose_volume("Vol_BGM", "SFX")) << "parameter taken";
    EXPECT_FALSE(mixer.expose_volume("Vol_Voice", "Voice")) << "no such group";
    // The refused calls left no group behind: still Master, BGM, SFX and Engine.
    EXPECT_EQ(mixer.groups().size(), 4u);
}

}  // namespace
