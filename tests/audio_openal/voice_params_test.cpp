// How voice settings and clips map onto OpenAL, without a device.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "audio/mixer.h"
#include "audio_openal/voice_params.h"

namespace {

using audio_openal::source_params;

TEST(audio_openal_VoiceParams, GainsStayWithinSilenceAndTheMixersTopLevel) {
    struct Case {
        float gain;
        float expected;
    };
    // The limit comes from the mixer's own constant, so the two top-level rows follow it if it
    // changes: three times the limit must come back as the limit itself.
    const float top = audio::db_to_gain(audio::Mixer::kMaxDb);
    // NaN has its own row because it fails every ordered comparison, so a plain clamp could pass
    // it through; it must end as silence, like a negative gain.
    const Case cases[] = {
        {0.0f, 0.0f},
        {0.3f, 0.3f},
        {1.0f, 1.0f},
        {top, top},
        {top * 3.0f, top},
        {-0.5f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        EXPECT_FLOAT_EQ(source_params({c.gain, 1.0f, false}).gain, c.expected);
    }
    // A literal pins the absolute level, which the rows above leave open: 20 dB of amplitude is
    // 10^(20/20) = 10.
    EXPECT_FLOAT_EQ(audio_openal::max_voice_gain(), 10.0f) << "+20 dB";
}

TEST(audio_openal_VoiceParams, APitchOfZeroHoldsTheVoiceAndOthersAreClamped) {
    struct Case {
        float pitch;
        float expected;
        bool held;
    };
    // The sign decides before the range does: 0.001 is positive, so it is raised to kMinPitch and
    // keeps playing, while zero, negatives and NaN set held and report a neutral pitch of 1.
    const Case cases[] = {
        {1.0f, 1.0f, false},
        {1.5f, 1.5f, false},
        {0.25f, 0.25f, false},
        {0.001f, audio_openal::kMinPitch, false},
        {100.0f, audio_openal::kMaxPitch, false},
        {0.0f, 1.0f, true},
        {-2.0f, 1.0f, true},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        const audio_openal::SourceParams params = source_params({0.5f, c.pitch, true});
        EXPECT_FLOAT_EQ(params.pitch, c.expected);
        EXPECT_EQ(params.held, c.held);
        // Looping must survive in the held rows too.
        EXPECT_TRUE(params.looping);
    }
}

TEST(audio_openal_VoiceParams, OnlySixteenBitMonoAndStereoClipsWithSamplesGoToTheDevice) {
    struct Case {
        int channels;
        int rate;
        std::size_t samples;
        std::optional<ALenum> format;
    };
    // Each refused row breaks one condition: six channels, no samples, or a rate of zero.
    const Case cases[] = {
        {1, 22050, 100, AL_FORMAT_MONO16}, {2, 44100, 100, AL_FORMAT_STEREO16}, {6, 44100, 600, std::nullopt},
        {1, 22050, 0, std::nullopt},       {1, 0, 100, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        audio::Clip clip;
        clip.channels = c.channels;
        clip.sample_rate = c.rate;
        clip.samples.resize(c.samples);
        EXPECT_EQ(audio_openal::buffer_format(clip), c.format);
    }
}

}  // namespace
