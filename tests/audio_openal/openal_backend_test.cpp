// The OpenAL backend on a real OpenAL device. A machine without sound hardware (CI) still
// runs these on OpenAL Soft's "null" output, which plays in real time into nothing; the tests
// skip when no device opens at all. Also the fallback to silence when the device is missing.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "audio/audio_system.h"
#include "audio/silent_backend.h"
#include "audio/source.h"
#include "audio_openal/openal_backend.h"
#include "audio_openal/sound_output.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"

namespace {

using audio_openal::OpenAlBackend;
using Clock = std::chrono::steady_clock;

std::shared_ptr<const audio::Clip> tone(std::string name, float seconds, int channels = 1) {
    auto clip = std::make_shared<audio::Clip>();
    clip->name = std::move(name);
    clip->sample_rate = 22050;
    clip->channels = channels;
    clip->samples.resize(static_cast<std::size_t>(seconds * 22050.0f) * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = static_cast<std::int16_t>((i % 50) * 400);
    return clip;
}

class audio_openal_Backend : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a sound card, OpenAL Soft's output into nothing (set before its first use).
        setenv("ALSOFT_DRIVERS", "null", 0);
        engine::log::set_quiet(true);
        std::string error;
        backend_ = OpenAlBackend::open(nullptr, error);
        if (!backend_) GTEST_SKIP() << error;
    }

    // Waits, moving the backend on, until the condition holds or two seconds have passed.
    template <class Condition>
    bool eventually(Condition condition) {
        const auto deadline = Clock::now() + std::chrono::seconds(2);
        while (Clock::now() < deadline) {
            backend_->update(0.01f);
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::unique_ptr<OpenAlBackend> backend_;
};

TEST_F(audio_openal_Backend, AVoicePlaysToItsEndOnceOrLoopsOn) {
    const auto once = backend_->start(tone("once", 0.15f), {1.0f, 1.0f, false});
    const auto looped = backend_->start(tone("looped", 0.15f), {1.0f, 1.0f, true});
    ASSERT_NE(once, audio::kNoVoice);
    ASSERT_NE(looped, audio::kNoVoice);
    EXPECT_NE(once, looped);
    EXPECT_TRUE(backend_->is_active(once));
    EXPECT_TRUE(eventually([&] { return backend_->position(looped) > 0.02; })) << "the device moves it on";

    EXPECT_TRUE(eventually([&] { return !backend_->is_active(once); }));
    EXPECT_EQ(backend_->position(once), 0.0);
    EXPECT_TRUE(backend_->is_active(looped)) << "a looping voice wraps at its end";
    EXPECT_LT(backend_->position(looped), 0.15);

    backend_->stop(looped);
    EXPECT_FALSE(backend_->is_active(looped));
    // Sources of ended voices serve new ones, which get new ids.
    const auto next = backend_->start(tone("next", 0.15f), {1.0f, 1.0f, false});
    EXPECT_GT(next, looped);
}

TEST_F(audio_openal_Backend, PauseAndAPitchOfZeroHoldThePlayPosition) {
    const auto voice = backend_->start(tone("long", 2.0f), {1.0f, 1.0f, false});
    ASSERT_TRUE(eventually([&] { return backend_->position(voice) > 0.05; }));

    backend_->set_paused(voice, true);
    const double paused_at = backend_->position(voice);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_TRUE(backend_->is_active(voice)) << "a paused voice still counts";
    EXPECT_DOUBLE_EQ(backend_->position(voice), paused_at);

    // Zero pitch while paused: unpausing alone does not move it.
    backend_->set_settings(voice, {1.0f, 0.0f, false});
    backend_->set_paused(voice, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_DOUBLE_EQ(backend_->position(voice), paused_at);

    backend_->set_settings(voice, {0.5f, 2.0f, false});
    EXPECT_TRUE(eventually([&] { return backend_->position(voice) > paused_at + 0.05; }));
}

TEST_F(audio_openal_Backend, EachClipGoesUpOnceAndItsBufferGoesWithIt) {
    auto engine_loop = tone("engine", 0.5f);
    auto stereo = tone("stereo", 0.5f, 2);
    std::vector<audio::VoiceId> voices;
    for (int i = 0; i < 3; ++i) voices.push_back(backend_->start(engine_loop, {1.0f, 1.0f, false}));
    EXPECT_EQ(backend_->buffers(), 1u);
    voices.push_back(backend_->start(stereo, {1.0f, 1.0f, false}));
    EXPECT_EQ(backend_->buffers(), 2u);
    for (auto voice : voices) EXPECT_TRUE(backend_->is_active(voice));

    for (auto voice : voices) backend_->stop(voice);
    stereo.reset();
    backend_->update(0.0f);
    EXPECT_EQ(backend_->buffers(), 1u) << "the buffer of a clip that is gone is let go";
}

TEST_F(audio_openal_Backend, ClipsTheDeviceCannotTakeStartNothing) {
    EXPECT_EQ(backend_->start(nullptr, {}), audio::kNoVoice);
    EXPECT_EQ(backend_->start(tone("surround", 0.1f, 6), {}), audio::kNoVoice);
    EXPECT_EQ(backend_->start(tone("empty", 0.0f), {}), audio::kNoVoice);
    EXPECT_EQ(backend_->buffers(), 0u);
    // Unknown voices are ignored.
    backend_->set_paused(12345, true);
    backend_->set_settings(12345, {});
    backend_->stop(12345);
    EXPECT_FALSE(backend_->is_active(12345));
}

TEST_F(audio_openal_Backend, SourcesOfTheGamePlayThroughIt) {
    engine::Runtime runtime;
    auto& system = runtime.service<audio::AudioSystem>();
    system.set_backend(std::move(backend_));
    engine::SceneObject& object = runtime.create_object("Game_MGR");
    auto& channel = object.add<audio::Source>();
    channel.clip = tone("music", 1.0f);
    channel.loop = true;
    channel.play();
    runtime.tick(1.0f / 60.0f);
    EXPECT_TRUE(channel.is_playing());
    channel.pause();
    runtime.tick(1.0f / 60.0f);
    EXPECT_FALSE(channel.is_playing());
    channel.unpause();
    channel.play_one_shot(tone("click", 0.05f));
    runtime.tick(1.0f / 60.0f);
    EXPECT_TRUE(channel.is_playing());
}

TEST(audio_openal_SoundOutput, AMissingDeviceFallsBackToSilenceWithOneLogLine) {
    engine::log::set_quiet(true);
    std::vector<std::string> lines;
    engine::log::set_capture(&lines);
    std::unique_ptr<audio::Backend> output = audio_openal::open_sound_output("no such sound device");
    engine::log::set_capture(nullptr);
    ASSERT_NE(output, nullptr);
    EXPECT_NE(dynamic_cast<audio::SilentBackend*>(output.get()), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("sound off"), std::string::npos) << lines[0];

    // Silence still keeps time, so the game's is-playing checks work on.
    const auto voice = output->start(tone("click", 0.1f), {});
    output->update(0.05f);
    EXPECT_TRUE(output->is_active(voice));
    output->update(0.1f);
    EXPECT_FALSE(output->is_active(voice));
}

}  // namespace

namespace {

// A full-scale clip: a square wave of the given frequency.
std::shared_ptr<const audio::Clip> loud(std::string name, int period) {
    auto clip = std::make_shared<audio::Clip>();
    clip->name = std::move(name);
    clip->sample_rate = 44100;
    clip->channels = 1;
    clip->samples.resize(44100);
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = (i / static_cast<std::size_t>(period)) % 2 ? 32767 : -32767;
    return clip;
}

TEST(audio_openal_Mix, ALoudMomentIsLimitedBelowFullScaleNotClipped) {
    engine::log::set_quiet(true);
    std::string error;
    auto backend = OpenAlBackend::open_loopback(44100, error);
    if (!backend) GTEST_SKIP() << error;
    // A crash over the booster, the super rush, the alarm, the engine and the music: six voices at
    // full scale and full gain, several times what the output can carry.
    std::vector<std::shared_ptr<const audio::Clip>> clips;
    for (int period : {20, 27, 33, 45, 61, 90}) clips.push_back(loud("loud" + std::to_string(period), period));
    for (const auto& clip : clips) backend->start(clip, {1.0f, 1.0f, true});
    std::vector<float> mix(2 * 44100 / 2);
    float peak = 0.0f;
    double energy = 0.0;
    for (int block = 0; block < 4; ++block) {
        ASSERT_TRUE(backend->render(mix));
        for (float sample : mix) {
            peak = std::max(peak, std::abs(sample));
            energy += static_cast<double>(sample) * sample;
        }
    }
    EXPECT_LE(peak, 1.0f) << "the master output clips";
    EXPECT_GT(energy / (4.0 * static_cast<double>(mix.size())), 0.1) << "the moment is still loud";
}

}  // namespace
