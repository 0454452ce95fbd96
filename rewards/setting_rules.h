#pragma once
// The settings popup's rules: each switch changes the player data, takes effect at once and
// is saved at once. The volume sliders are kept in the stored settings and reach the mixer
// through its exposed parameters.
class Game_MGR;

namespace Setting_Rules {

constexpr int SENSITIVITY_MIN = 1;
constexpr int SENSITIVITY_MAX = 6;
constexpr int TILT_MAX = 3;

// Music on/off; turning it on starts the lobby music when none plays.
void Toggle_Music(Game_MGR& game);
// Sound effects on/off; the mixer changes before anything else is heard.
void Toggle_Sound(Game_MGR& game);
// Race camera: back, top, front, back ...
void Next_Camera(Game_MGR& game);
// Acceleration mode: manual (0) and automatic (1).
void Toggle_Accel(Game_MGR& game);
// Control scheme 0 ... 3, then 0.
void Next_Tilt(Game_MGR& game);
// Steering sensitivity 1 ... 6, then 1.
void Next_Sensitivity(Game_MGR& game);
// Graphics quality low (0) and high (1).
void Toggle_Quality(Game_MGR& game);

// Volume sliders, 0 ... 1 (held within), stored and applied at once.
void Set_Music_Volume(Game_MGR& game, float Level);
void Set_Effects_Volume(Game_MGR& game, float Level);

// The sensitivity gauge's fill for a level 1 ... 6 (nothing else: -1).
float Sensitivity_Fill(int Level);

}  // namespace Setting_Rules
