// The settings switches: each wraps where it should and is saved at once; music and sound
// reach the mixer at once; the volume sliders are kept in the stored settings and set the
// level of a switch that is on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "audio/audio_system.h"
#include "core/audio_mixer_asset.h"
#include "rewards/setting_rules.h"
#include "rewards_fixture.h"

using rewards_test::Rewards_Test;

namespace {

// Reads the mixer of the current run, so the tests compare the level really applied and not just
// the stored switch.
class rewards_Settings : public Rewards_Test {
protected:
    float Mixer(const char* parameter) {
        // A parameter the mixer does not know becomes NAN, which equals nothing and is near
        // nothing, so a wrong name fails the comparison instead of passing as 0.
        return runtime().service<audio::AudioSystem>().mixer().get_float(parameter).value_or(NAN);
    }
};

}  // namespace

TEST_F(rewards_Settings, CyclingSwitchesWrapAndAreSaved) {
    // One press of one switch: `set` puts it at `from`, `press` applies the rule, and `get` and
    // the saved `member` must both show `to`.
    struct Case {
        const char* name;
        std::function<void(Game_MGR&, int)> set;
        std::function<void(Game_MGR&)> press;
        std::function<int(const Game_MGR&)> get;
        const char* member;
        int from, to;
    };
    // The rows pick the edges of each range. Camera goes 2 to 0 and control 3 to 0, but
    // sensitivity goes 6 to 1, since its lowest level is 1. The rows 0 to 1 and 3 to 4 are
    // ordinary steps that must not wrap.
    const std::vector<Case> cases{
        {"camera", [](Game_MGR& g, int v) { g.Game_UI_Camera(v); }, Setting_Rules::Next_Camera,
         [](const Game_MGR& g) { return g.Game_UI_Camera(); }, "m_Game_UI_Camera", 2, 0},
        {"camera", [](Game_MGR& g, int v) { g.Game_UI_Camera(v); }, Setting_Rules::Next_Camera,
         [](const Game_MGR& g) { return g.Game_UI_Camera(); }, "m_Game_UI_Camera", 0, 1},
        {"control", [](Game_MGR& g, int v) { g.Game_UI_Tilt(v); }, Setting_Rules::Next_Tilt,
         [](const Game_MGR& g) { return g.Game_UI_Tilt(); }, "m_Game_UI_Tilt", 3, 0},
        {"sensitivity", [](Game_MGR& g, int v) { g.Game_UI_Sensitivity(v); }, Setting_Rules::Next_Sensitivity,
         [](const Game_MGR& g) { return g.Game_UI_Sensitivity(); }, "m_Game_UI_Sensitivity", 6, 1},
        {"sensitivity", [](Game_MGR& g, int v) { g.Game_UI_Sensitivity(v); }, Setting_Rules::Next_Sensitivity,
         [](const Game_MGR& g) { return g.Game_UI_Sensitivity(); }, "m_Game_UI_Sensitivity", 3, 4},
        {"accel", [](Game_MGR& g, int v) { g.Game_UI_Auto(v); }, Setting_Rules::Toggle_Accel,
         [](const Game_MGR& g) { return g.Game_UI_Auto(); }, "m_Game_UI_Auto", 1, 0},
        {"accel", [](Game_MGR& g, int v) { g.Game_UI_Auto(v); }, Setting_Rules::Toggle_Accel,
         [](const Game_MGR& g) { return g.Game_UI_Auto(); }, "m_Game_UI_Auto", 0, 1},
        {"quality", [](Game_MGR& g, int v) { g.Quality(v); }, Setting_Rules::Toggle_Quality,
         [](const Game_MGR& g) { return g.Quality(); }, "m_Quality", 1, 0},
    };
    Game_MGR& game = Start_At();
    // All rows share one game, which works because each sets its own starting value first.
    for (const Case& c : cases) {
        c.set(game, c.from);
        c.press(game);
        EXPECT_EQ(c.get(game), c.to) << c.name << " from " << c.from;
        // `to` differs from `from` in every row, so a file still holding the starting value fails
        // here.
        EXPECT_EQ(Save_Json("GD.json")[c.member], c.to) << c.name << " is saved at once";
    }
}

TEST_F(rewards_Settings, MusicAndSoundSwitchTheMixerAtOnce) {
    Game_MGR& game = Start_At();
    // Both switches are on after a first start, so one toggle turns each off.
    Setting_Rules::Toggle_Sound(game);
    EXPECT_FALSE(game.Game_UI_Sound());
    EXPECT_EQ(Mixer(MIXER_VOLUME_EFFECTS), -80.0f);
    Setting_Rules::Toggle_Music(game);
    EXPECT_EQ(Mixer(MIXER_VOLUME_MUSIC), -80.0f);
    // Stopped by hand first, so that music playing after the next toggle can only come from that
    // toggle.
    game.Stop_Music();
    Setting_Rules::Toggle_Music(game);
    EXPECT_EQ(Mixer(MIXER_VOLUME_MUSIC), 0.0f);
    EXPECT_TRUE(game.IsPlay_Music()) << "turning music on starts the lobby music";
    // Sound was toggled once and music twice, so the file must hold one off and one on.
    EXPECT_EQ(Save_Json("GD.json")["m_bSound"], false);
    EXPECT_EQ(Save_Json("GD.json")["m_bMusic"], true);
}

TEST_F(rewards_Settings, VolumeSlidersAreStoredAndSetTheLevelOfASwitchThatIsOn) {
    Game_MGR& game = Start_At();
    Setting_Rules::Set_Music_Volume(game, 0.5f);
    Setting_Rules::Set_Effects_Volume(game, 0.0f);
    // The mixer level is in decibels: 20 * log10(0.5) is about -6.02.
    EXPECT_NEAR(Mixer(MIXER_VOLUME_MUSIC), -6.02f, 0.01f);
    // The logarithm of 0 has no finite value, so a slider at 0 must land on the same floor of -80
    // as a switch that is off.
    EXPECT_EQ(Mixer(MIXER_VOLUME_EFFECTS), -80.0f);
    // 7 is held to 1, and 20 * log10(1) is 0 decibels.
    Setting_Rules::Set_Effects_Volume(game, 7.0f);
    EXPECT_EQ(Mixer(MIXER_VOLUME_EFFECTS), 0.0f) << "held within 0 ... 1";

    // A second run on the same data folder. Mixer looks up the current runtime, so from here on it
    // reads the new run's mixer, and the music level there can only come from the stored settings.
    Game_MGR& again = Start_At();
    EXPECT_FLOAT_EQ(again.Music_Volume(), 0.5f);
    EXPECT_NEAR(Mixer(MIXER_VOLUME_MUSIC), -6.02f, 0.01f) << "a restart applies the stored level";
    Setting_Rules::Toggle_Music(again);
    EXPECT_EQ(Mixer(MIXER_VOLUME_MUSIC), -80.0f) << "the switch still silences";
    // Switching back on must return to the slider's level, not to full volume, so the toggle may
    // not overwrite the stored 0.5.
    Setting_Rules::Toggle_Music(again);
    EXPECT_NEAR(Mixer(MIXER_VOLUME_MUSIC), -6.02f, 0.01f);
}

TEST(rewards_Setting_Rules, SensitivityGaugeFills) {
    // Levels run from 1 to 6. Level 1 already shows part of the gauge and level 6 fills it; the
    // levels just outside, 0 and 7, give a negative fill, which no valid level may do.
    EXPECT_FLOAT_EQ(Setting_Rules::Sensitivity_Fill(1), 0.182f);
    EXPECT_FLOAT_EQ(Setting_Rules::Sensitivity_Fill(6), 1.0f);
    EXPECT_LT(Setting_Rules::Sensitivity_Fill(0), 0.0f);
    EXPECT_LT(Setting_Rules::Sensitivity_Fill(7), 0.0f);
}
