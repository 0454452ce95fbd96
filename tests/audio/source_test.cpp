/*
 * Drives audio::Source through a real Runtime and AudioSystem, with a backend that records the
 * settings given to its voices. A test sets fields on the source, calls play, pause or stop, then
 * runs frames of a quarter second. It checks both ends: what the source reports, such as time()
 * and is_playing(), and what the backend would sound. Changes to volume, pitch or the mixer are
 * checked after a frame has run, since the tick is what carries them to voices already playing.
 */
#include "audio/source.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_system.h"
#include "audio/silent_backend.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace {

using audio::VoiceId;
using audio::VoiceSettings;

// The silent backend, remembering the settings every voice last got: what a device would hear.
class WatchedBackend : public audio::Backend {
public:
    VoiceId start(std::shared_ptr<const audio::Clip> clip, const VoiceSettings& settings) override {
        VoiceId voice = inner_.start(std::move(clip), settings);
        // Recorded under the id the inner backend hands out, so later changes and is_active()
        // refer to the same voice.
        settings_[voice] = settings;
        return voice;
    }
    void stop(VoiceId voice) override { inner_.stop(voice); }
    void set_paused(VoiceId voice, bool paused) override { inner_.set_paused(voice, paused); }
    void set_settings(VoiceId voice, const VoiceSettings& settings) override {
        inner_.set_settings(voice, settings);
        settings_[voice] = settings;
    }
    bool is_active(VoiceId voice) const override { return inner_.is_active(voice); }
    double position(VoiceId voice) const override { return inner_.position(voice); }
    void update(float real_dt) override { inner_.update(real_dt); }

    std::vector<VoiceSettings> active_voices() const {
        std::vector<VoiceSettings> active;
        // Ended voices stay in settings_, so they are filtered out here by asking the inner
        // backend. The result follows the order of voice ids, not of any source.
        for (const auto& [voice, settings] : settings_)
            if (inner_.is_active(voice)) active.push_back(settings);
        return active;
    }

private:
    audio::SilentBackend inner_;
    std::map<VoiceId, VoiceSettings> settings_;
};

std::shared_ptr<const audio::Clip> clip_of(float seconds, const char* name = "Clip") {
    constexpr int kRate = 8000;
    // Mono silence at 8000 samples a second: 0.5 seconds gives 4000 samples. Only the length
    // matters to these tests.
    return std::make_shared<audio::Clip>(
        audio::Clip{name, kRate, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * kRate))});
}

class audioSource : public ::testing::Test {
protected:
    audioSource() {
        engine::log::set_quiet(true);
        auto watched = std::make_unique<WatchedBackend>();
        // The plain pointer is taken before ownership moves to the system; it stays usable only
        // while that backend is installed.
        backend = watched.get();
        system.set_backend(std::move(watched));
        system.mixer().add_group("BGM");
        system.mixer().add_group("SFX");
        system.mixer().expose_volume("Vol_BGM", "BGM");
        system.mixer().expose_volume("Vol_SFX", "SFX");
        channel.clip = clip_of(1.0f);
    }
    void frames(int count) {
        // A quarter second is exact in binary, so play positions add up without drift and the
        // fixture's one-second clip ends on the fourth frame.
        for (int i = 0; i < count; ++i) runtime.tick(0.25f);
    }

    engine::Runtime runtime;
    // Member order matters: the runtime must exist before this reference is taken from it, and
    // manager before channel is added to it.
    audio::AudioSystem& system = runtime.service<audio::AudioSystem>();
    WatchedBackend* backend = nullptr;
    engine::SceneObject& manager = runtime.create_object("Game_MGR");
    audio::Source& channel = manager.add<audio::Source>();
};

TEST_F(audioSource, PlaysInRealTimeAndStopsAtTheClipEnd) {
    runtime.set_time_scale(0.0f);  // a paused game does not hold sound
    channel.play();
    frames(3);
    EXPECT_TRUE(channel.is_playing());
    EXPECT_FLOAT_EQ(channel.time(), 0.75f);
    frames(1);
    EXPECT_FALSE(channel.is_playing());
    EXPECT_FLOAT_EQ(channel.time(), 0.0f);
    EXPECT_TRUE(backend->active_voices().empty());
}

TEST_F(audioSource, LoopingClipWrapsAround) {
    channel.loop = true;
    channel.play();
    // Five frames are 1.25 seconds, which wraps to 0.25 in the one-second clip.
    frames(5);
    EXPECT_TRUE(channel.is_playing());
    EXPECT_FLOAT_EQ(channel.time(), 0.25f);
}

TEST_F(audioSource, PitchSetsHowFastTheClipRunsOut) {
    struct Case {
        float pitch;
        int frames_to_end;
    };
    // The clip lasts four frames at pitch 1, so 4 / pitch gives the count: 2 at double speed, 8 at
    // half. Checking one frame earlier as well catches a clip that ends too soon.
    for (const Case& c : {Case{1.0f, 4}, Case{2.0f, 2}, Case{0.5f, 8}}) {
        channel.pitch = c.pitch;
        channel.play();
        frames(c.frames_to_end - 1);
        EXPECT_TRUE(channel.is_playing()) << "pitch " << c.pitch;
        frames(1);
        EXPECT_FALSE(channel.is_playing()) << "pitch " << c.pitch;
    }
}

TEST_F(audioSource, PitchChangedWhilePlayingAppliesFromThatFrame) {
    channel.play();
    frames(1);
    channel.pitch = 2.0f;
    frames(1);
    // One frame at pitch 1 and one at pitch 2: 0.25 + 0.25 * 2 = 0.75.
    EXPECT_FLOAT_EQ(channel.time(), 0.75f);
}

TEST_F(audioSource, PauseHoldsThePositionUntilUnpaused) {
    channel.play();
    frames(2);
    channel.pause();
    EXPECT_FALSE(channel.is_playing());
    EXPECT_TRUE(channel.is_paused());
    // Two seconds pass, longer than the whole clip, so a pause that leaked time would have ended
    // it.
    frames(8);
    EXPECT_FLOAT_EQ(channel.time(), 0.5f);
    channel.unpause();
    EXPECT_TRUE(channel.is_playing());
    frames(1);
    EXPECT_FLOAT_EQ(channel.time(), 0.75f);
}

TEST_F(audioSource, PlayRestartsFromTheBeginningAndEndsAPause) {
    channel.play();
    frames(2);
    channel.pause();
    channel.play();
    EXPECT_TRUE(channel.is_playing());
    EXPECT_FLOAT_EQ(channel.time(), 0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(channel.time(), 0.25f);
    EXPECT_EQ(backend->active_voices().size(), 1u) << "the old voice is gone";
}

TEST_F(audioSource, OneShotsOverlapWithoutTakingTheClipsPlace) {
    channel.loop = true;
    channel.play();
    frames(1);
    channel.play_one_shot(clip_of(0.5f, "SE_Pass"), 0.5f);
    channel.play_one_shot(clip_of(0.75f, "SE_Pass"), 1.0f);
    EXPECT_EQ(backend->active_voices().size(), 3u);
    // Half a second uses up the first shot and leaves the second 0.25 seconds; the looping clip
    // moves from 0.25 to 0.75.
    frames(2);
    EXPECT_EQ(backend->active_voices().size(), 2u) << "the shorter shot ended";
    EXPECT_EQ(channel.clip->length(), 1.0f);
    EXPECT_FLOAT_EQ(channel.time(), 0.75f) << "the clip went on beside the shots";
    frames(1);
    EXPECT_EQ(backend->active_voices().size(), 1u);
}

TEST_F(audioSource, OneShotsAloneCountAsPlayingAndStopEndsThem) {
    channel.clip = nullptr;
    channel.play_one_shot(clip_of(0.5f), 1.0f);
    channel.play_one_shot(clip_of(1.0f), 1.0f);
    frames(2);
    EXPECT_TRUE(channel.is_playing()) << "one shot still sounds";
    EXPECT_FLOAT_EQ(channel.time(), 0.0f) << "time belongs to the clip, which is not playing";
    channel.stop();
    EXPECT_FALSE(channel.is_playing());
    EXPECT_TRUE(backend->active_voices().empty());
}

TEST_F(audioSource, PauseHoldsOneShotsTooEvenOnesStartedWhilePaused) {
    channel.play_one_shot(clip_of(0.5f), 1.0f);
    channel.pause();
    channel.play_one_shot(clip_of(0.5f), 1.0f);
    // Two seconds is four times the length of either shot, so both survive only if the pause holds
    // them, including the one started after pause().
    frames(8);
    EXPECT_EQ(backend->active_voices().size(), 2u);
    channel.unpause();
    // Exactly the half second both shots need, so neither had moved before unpause().
    frames(2);
    EXPECT_FALSE(channel.is_playing());
}

TEST_F(audioSource, SilencedGroupGivesGainZeroButKeepsPlaying) {
    channel.group = "SFX";
    channel.volume = 0.5f;
    system.mixer().set_float("Vol_SFX", -80.0f);
    channel.play();
    // The shot has scale 1, so it ends up with the same gain as the clip and one loop can check
    // both voices.
    channel.play_one_shot(clip_of(1.0f), 1.0f);
    frames(1);
    EXPECT_TRUE(channel.is_playing());
    EXPECT_EQ(channel.gain(), 0.0f);
    for (const VoiceSettings& s : backend->active_voices()) EXPECT_EQ(s.gain, 0.0f);

    system.mixer().set_float("Vol_SFX", 0.0f);
    // The voices started while silenced are still running; after this frame they carry 0.5 * 1.0
    // without being started again.
    frames(1);
    EXPECT_FLOAT_EQ(channel.gain(), 0.5f);
    for (const VoiceSettings& s : backend->active_voices()) EXPECT_FLOAT_EQ(s.gain, 0.5f);
}

TEST_F(audioSource, BackendHearsVolumeMuteOneShotScaleAndLoop) {
    channel.group = "BGM";
    channel.volume = 0.8f;
    system.mixer().set_float("Vol_BGM", -6.0206f);
    channel.play_one_shot(clip_of(1.0f), 0.5f);
    frames(1);
    ASSERT_EQ(backend->active_voices().size(), 1u);
    // Source volume 0.8, group gain 0.5 at -6.0206 dB, and shot scale 0.5 multiply to 0.2.
    EXPECT_NEAR(backend->active_voices()[0].gain, 0.8f * 0.5f * 0.5f, 1e-4f);

    channel.stop();
    channel.loop = true;
    channel.pitch = 1.5f;
    channel.play();
    // Muted after play() on purpose: the voice already exists, so the zero gain has to arrive
    // through a settings update.
    channel.mute = true;
    frames(1);
    ASSERT_EQ(backend->active_voices().size(), 1u);
    VoiceSettings s = backend->active_voices()[0];
    EXPECT_EQ(s.gain, 0.0f);
    EXPECT_EQ(s.pitch, 1.5f);
    EXPECT_TRUE(s.loop);
    EXPECT_EQ(channel.gain(), 0.0f);
}

TEST_F(audioSource, DisabledSourceFallsSilentAndIgnoresPlay) {
    channel.play();
    channel.play_one_shot(clip_of(1.0f), 1.0f);
    manager.set_active(false);
    EXPECT_FALSE(channel.is_playing());
    EXPECT_TRUE(backend->active_voices().empty());

    std::vector<std::string> lines;
    // Capture covers just the refused play(), so the single line counted below belongs to it. It
    // is switched off again before the local vector goes away.
    engine::log::set_capture(&lines);
    channel.play();
    engine::log::set_capture(nullptr);
    EXPECT_FALSE(channel.is_playing());
    EXPECT_EQ(lines.size(), 1u);

    manager.set_active(true);
    EXPECT_FALSE(channel.is_playing()) << "enabling again does not resume";
    channel.play();
    EXPECT_TRUE(channel.is_playing());
}

TEST_F(audioSource, DestroyedSourceLeavesTheSystem) {
    channel.play();
    // The channel reference is not used past this point; the check goes through the backend, which
    // the system still owns.
    runtime.destroy(manager);
    frames(2);  // would reach the freed source if it were still listed
    EXPECT_TRUE(backend->active_voices().empty());
}

TEST_F(audioSource, WithoutAClipNothingPlays) {
    channel.clip = nullptr;
    channel.play();
    channel.play_one_shot(nullptr, 1.0f);
    EXPECT_FALSE(channel.is_playing());
    EXPECT_TRUE(backend->active_voices().empty());
}

TEST_F(audioSource, NewBackendStartsWithEverySourceStopped) {
    channel.loop = true;
    channel.play();
    // The watched backend is replaced here, so the fixture's backend pointer is left alone from
    // now on and the checks go through the source.
    system.set_backend(std::make_unique<audio::SilentBackend>());
    EXPECT_FALSE(channel.is_playing());
    channel.play();
    frames(1);
    EXPECT_FLOAT_EQ(channel.time(), 0.25f);
}

}  // namespace
