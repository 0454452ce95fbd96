// The sound channels, the clip table and music, played through the silent backend.
#include <gtest/gtest.h>

#include <fstream>

#include "audio/audio_system.h"
#include "audio/source.h"
#include "core/audio_mixer_asset.h"
#include "core_fixture.h"
#include "tests/support/listening_backend.h"

using core_test::Core_Test;

namespace {

// Gives each test a started manager whose audio goes to a backend that reports every voice it
// starts. The count separates a sound that really started from a channel whose settings merely
// changed.
class core_Sound : public Core_Test {
protected:
    void SetUp() override {
        Core_Test::SetUp();
        // Start comes before the backend is set, because the backend goes into the audio system of
        // the runtime that the manager runs in.
        game = &Start();
        runtime().service<audio::AudioSystem>().set_backend(
            std::make_unique<test_support::Listening_Backend>([this](const audio::Clip*) { ++voices_started; }));
    }
    void Frames(int n) {
        // Steps of 1/60 second: Frames(30) moves playback on by half a second.
        for (int i = 0; i < n; ++i) runtime().tick(1.0f / 60.0f);
    }
    // There is no range check, so i has to be 0 to 4, the five channels set up by the manager.
    audio::Source& Channel(int i) { return *game->m_Sound.m_AS[i]; }

    Game_MGR* game = nullptr;
    int voices_started = 0;
};

// These are indexes into m_AC, the same numbers that Play_Sound takes as its clip.
constexpr int Engine_Clip = 2;  // "low_off"
constexpr int Button_Clip = 0;  // "Btn_Sound"

}  // namespace

TEST_F(core_Sound, ChannelsAreSetUpSilent) {
    EXPECT_EQ(game->m_Sound.m_AMG, (std::vector<std::string>{"Master", "BGM", "SFX"}));
    EXPECT_EQ(game->Audio_BGM(), "BGM");
    EXPECT_EQ(game->Audio_SFX(), "SFX");
    // All the channels are sources on one and the same object.
    EXPECT_EQ(game->object().get_all<audio::Source>().size(), 5u);
    struct Expected {
        int clip;  // -1: none
        bool loop;
        const char* group;
        float volume;
    };
    // One row per channel. Channel 2 is the only one in the music group; channels 0 and 3 have
    // their loop clip from the start, the others wait for a call.
    const Expected expected[5] = {{2, true, "SFX", 0.3f},
                                  {-1, false, "SFX", 1.0f},
                                  {-1, true, "BGM", 1.0f},
                                  {3, true, "SFX", 1.0f},
                                  {-1, false, "SFX", 0.3f}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Channel(i).clip, expected[i].clip < 0 ? nullptr : game->m_Sound.m_AC[expected[i].clip]) << i;
        EXPECT_EQ(Channel(i).loop, expected[i].loop) << i;
        EXPECT_EQ(Channel(i).group, expected[i].group) << i;
        EXPECT_FLOAT_EQ(Channel(i).volume, expected[i].volume) << i;
        EXPECT_FALSE(Channel(i).is_playing()) << i;
    }
}

TEST_F(core_Sound, EveryClipOfTheTableLoads) {
    for (int i = 0; i < Game_MGR::CLIP_TOTAL; ++i) {
        // Entry 18 of the table is empty on purpose of this check: the indexes after it must not
        // shift, and playing it has to be harmless.
        if (i == 18)
            EXPECT_EQ(game->m_Sound.m_AC[i], nullptr);
        else
            EXPECT_NE(game->m_Sound.m_AC[i], nullptr) << "clip " << i;
    }
}

TEST_F(core_Sound, TheMusicListNamesTheGeneratedTracks) {
    std::ifstream list(std::string(DASH_TEST_GENERATED_ASSETS_DIR) + "/Sound/music.txt");
    std::vector<std::string> generated;
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) generated.push_back(line);
    // Vectors compare element by element, so the order counts too: a track is chosen by its index.
    EXPECT_EQ(core_test::Shipped_Tuning().Music, generated);
    ASSERT_EQ(game->m_Sound.m_AC_Music.size(), 2u);
    EXPECT_NE(game->m_Sound.m_AC_Music[0], nullptr);
    EXPECT_NE(game->m_Sound.m_AC_Music[1], nullptr);
}

TEST_F(core_Sound, NothingPlaysWithSoundOff) {
    game->Game_UI_Sound(false);
    // With sound off the return value is 0 even for a loop, which otherwise returns its clip
    // length.
    EXPECT_EQ(game->Play_Sound(0, Engine_Clip, true, false), 0.0f);
    EXPECT_EQ(game->Play_Sound(1, Button_Clip, false, false), 0.0f);
    game->Crash_Volume(0.9f);
    game->Boost_On(true);
    Frames(1);
    EXPECT_EQ(voices_started, 0);
    // Crash_Volume(0.9) and Boost_On(true) are ignored as well, so channels 4 and 0 keep their
    // starting volume.
    EXPECT_FLOAT_EQ(Channel(4).volume, 0.3f);
    EXPECT_FLOAT_EQ(Channel(0).volume, 0.3f);
    // The channel's clip index is not touched either: it stays 0 instead of becoming 2.
    EXPECT_EQ(game->m_Sound.m_AC_Index[0], 0);
}

TEST_F(core_Sound, ALoopingStartReturnsTheClipLength) {
    const float length = game->Play_Sound(0, Engine_Clip, true, true);
    EXPECT_GT(length, 0.0f);
    EXPECT_FLOAT_EQ(length, game->m_Sound.m_AC[Engine_Clip]->length());
    EXPECT_TRUE(Channel(0).is_playing());
    EXPECT_EQ(game->m_Sound.m_AC_Index[0], Engine_Clip);
}

TEST_F(core_Sound, OverlapCheckKeepsALoopFromRestarting) {
    game->Play_Sound(3, 3, true, true);
    // Moves playback away from 0; otherwise a restart would look the same as a loop that was left
    // alone.
    Frames(30);
    const float playing_for = Channel(3).time();
    ASSERT_GT(playing_for, 0.0f);
    EXPECT_EQ(game->Play_Sound(3, 3, true, true), 0.0f);  // already looping: nothing happens
    EXPECT_FLOAT_EQ(Channel(3).time(), playing_for);
    EXPECT_EQ(voices_started, 1);
    // A restart shows in three ways: a length is returned, a second voice starts and the time is
    // back at 0.
    EXPECT_GT(game->Play_Sound(3, 3, true, false), 0.0f);  // without the check it restarts
    EXPECT_EQ(voices_started, 2);
    EXPECT_FLOAT_EQ(Channel(3).time(), 0.0f);
}

TEST_F(core_Sound, OneShotsOverlapAndKeepTheChannelsClip) {
    game->Play_Sound(0, Engine_Clip, true, false);
    // The button sound is laid over the channel without replacing its clip, and a one-shot returns
    // 0 even though it plays, so 0 does not mean that nothing happened.
    EXPECT_EQ(game->Play_Sound(0, Button_Clip, false, false), 0.0f);
    EXPECT_EQ(Channel(0).clip, game->m_Sound.m_AC[Engine_Clip]);
    EXPECT_FALSE(Channel(0).loop);  // the channel takes the call's looping
    EXPECT_EQ(game->Play_Sound(1, 4, false, false), 0.0f);
    EXPECT_EQ(game->Play_Sound(1, 4, false, false), 0.0f);
    // One loop, one button sound and clip 4 twice make four voices.
    EXPECT_EQ(voices_started, 4);
    // The last argument asks for the overlap check. It compares clips and not just the channel, so
    // clip 4 is refused while it sounds and clip 5 is let in.
    EXPECT_EQ(game->Play_Sound(1, 4, false, true), 0.0f);  // the same clip is still sounding
    EXPECT_EQ(voices_started, 4);
    EXPECT_EQ(game->Play_Sound(1, 5, false, true), 0.0f);  // another clip may join
    EXPECT_EQ(voices_started, 5);
}

TEST_F(core_Sound, BadChannelOrClipPlaysNothing) {
    // Channels run from 0 to 4, so this is the first one past the end.
    EXPECT_EQ(game->Play_Sound(5, 1, true, false), 0.0f);
    EXPECT_EQ(game->Play_Sound(-1, 1, true, false), 0.0f);
    EXPECT_EQ(game->Play_Sound(1, 35, false, false), 0.0f);
    EXPECT_EQ(game->Play_Sound(1, 18, true, false), 0.0f);  // the empty entry
    // The returned 0 alone would prove little, since one-shots return it as well; the voice count
    // shows that nothing started.
    EXPECT_EQ(voices_started, 0);
}

TEST_F(core_Sound, PitchPauseAndVolumes) {
    game->Play_Sound(0, Engine_Clip, true, false);
    game->Pitch_Sound(0, 1.5f);
    EXPECT_FLOAT_EQ(Channel(0).pitch, 1.5f);
    game->Pause_Sound(0, true);
    EXPECT_FALSE(Channel(0).is_playing());
    game->Pause_Sound(0, false);
    EXPECT_TRUE(Channel(0).is_playing());
    // With sound on, the boost moves channel 0 between 0.3 and 1.0.
    game->Boost_On(true);
    EXPECT_FLOAT_EQ(Channel(0).volume, 1.0f);
    game->Boost_On(false);
    EXPECT_FLOAT_EQ(Channel(0).volume, 0.3f);
    game->Crash_Volume(0.8f);
    EXPECT_FLOAT_EQ(Channel(4).volume, 0.8f);
}

TEST_F(core_Sound, MusicFollowsItsSwitch) {
    game->Game_UI_Music(false);
    // The switch is read when the track is asked for, so the refused call is not made up for
    // later; Play_Music has to be called again.
    game->Play_Music(0);
    EXPECT_FALSE(game->IsPlay_Music());
    game->Game_UI_Music(true);
    game->Play_Music(1);
    EXPECT_TRUE(game->IsPlay_Music());
    EXPECT_EQ(Channel(2).clip, game->m_Sound.m_AC_Music[1]);
    game->Pause_Music(true);
    // A paused track counts as not playing, so IsPlay_Music cannot tell a pause from a stop.
    EXPECT_FALSE(game->IsPlay_Music());
    game->Pause_Music(false);
    EXPECT_TRUE(game->IsPlay_Music());
    game->Stop_Music();
    EXPECT_FALSE(game->IsPlay_Music());
    game->Play_Music(2);  // no such track: logged, nothing plays
    EXPECT_FALSE(game->IsPlay_Music());
}

TEST_F(core_Sound, SwitchesSetTheMixer) {
    const audio::Mixer& mixer = runtime().service<audio::AudioSystem>().mixer();
    game->Game_UI_Music(false);
    // The test applies the switches explicitly after each change, and one call sets both the music
    // and the effects volume.
    game->Apply_Sound_Switches();
    EXPECT_EQ(mixer.get_float(MIXER_VOLUME_MUSIC), -80.0f);
    EXPECT_EQ(mixer.get_float(MIXER_VOLUME_EFFECTS), 0.0f);
    // The lowest setting, -80, has to come out as a gain of 0, real silence and not just a very
    // quiet track.
    EXPECT_FLOAT_EQ(mixer.gain("BGM"), 0.0f);
    game->Game_UI_Music(true);
    game->Game_UI_Sound(false);
    game->Apply_Sound_Switches();
    EXPECT_EQ(mixer.get_float(MIXER_VOLUME_MUSIC), 0.0f);
    EXPECT_EQ(mixer.get_float(MIXER_VOLUME_EFFECTS), -80.0f);
}
