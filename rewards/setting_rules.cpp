/*
 * Applies the settings popup's choices. The switches and cycles set a new value in the player data
 * and end with Save; the two volume setters write to the runtime's settings and do not call Save.
 * Sound changes go on to Apply_Sound_Switches, after the new value is set.
 */
#include "rewards/setting_rules.h"

#include <algorithm>
#include <array>

#include "core/game_mgr.h"
#include "engine/runtime.h"

namespace Setting_Rules {

void Toggle_Music(Game_MGR& game) {
    game.Game_UI_Music(!game.Game_UI_Music());
    game.Apply_Sound_Switches();
    // Read after the flip, so this is the new state; music already playing is not started over.
    if (game.Game_UI_Music() && !game.IsPlay_Music()) game.Play_Music(0);
    game.Save();
}

void Toggle_Sound(Game_MGR& game) {
    game.Game_UI_Sound(!game.Game_UI_Sound());
    game.Apply_Sound_Switches();
    game.Save();
}

void Next_Camera(Game_MGR& game) {
    const int next = game.Game_UI_Camera() + 1;
    game.Game_UI_Camera(next >= game.Game_UI_Camera_Total() ? 0 : next);
    game.Save();
}

void Toggle_Accel(Game_MGR& game) {
    game.Game_UI_Auto(game.Game_UI_Auto() == 0 ? 1 : 0);
    game.Save();
}

void Next_Tilt(Game_MGR& game) {
    const int next = game.Game_UI_Tilt() + 1;
    game.Game_UI_Tilt(next > TILT_MAX ? 0 : next);
    game.Save();
}

void Next_Sensitivity(Game_MGR& game) {
    const int next = game.Game_UI_Sensitivity() + 1;
    // Wraps to 1 and not to 0: 6 + 1 = 7 is above the maximum and gives 1.
    game.Game_UI_Sensitivity(next > SENSITIVITY_MAX ? SENSITIVITY_MIN : next);
    game.Save();
}

void Toggle_Quality(Game_MGR& game) {
    game.Quality(game.Quality() == 0 ? 1 : 0);
    game.Save();
}

void Set_Music_Volume(Game_MGR& game, float Level) {
    game.runtime().settings().set_float(Game_MGR::MUSIC_VOLUME_SETTING, std::clamp(Level, 0.0f, 1.0f));
    game.Apply_Sound_Switches();
}

void Set_Effects_Volume(Game_MGR& game, float Level) {
    game.runtime().settings().set_float(Game_MGR::EFFECTS_VOLUME_SETTING, std::clamp(Level, 0.0f, 1.0f));
    game.Apply_Sound_Switches();
}

float Sensitivity_Fill(int Level) {
    static constexpr std::array<float, 6> fills{0.182f, 0.329f, 0.512f, 0.659f, 0.824f, 1.0f};
    if (Level < SENSITIVITY_MIN || Level > SENSITIVITY_MAX) return -1.0f;
    // The table starts at level 1, so level 3 reads entry 2, which is 0.512.
    return fills[static_cast<std::size_t>(Level - SENSITIVITY_MIN)];
}

}  // namespace Setting_Rules
