#pragma once
// The effect clips the race HUD plays, by their index in the game manager's clip table. Every
// HUD sound is a one-shot on the effects channel.
#include "core/game_mgr.h"

enum class HUD_SOUND : int {
    Btn_Sound = 0,
    Passing = 6,
    SE_truckwarn = 9,
    SE_Sector = 12,
    SE_CountStart = 13,
    SE_Count = 14,
    SE_CountUp = 15,
    SE_Count_Money = 17,
    SE_Get_Reward = 19,
    SE_Slide_Popup = 20,
    SE_SuperRush = 22,
    SE_Pass = 25,
    SE_Car_Alarm = 26,
    SE_BOX_01 = 31,
    SE_itembox_01 = 32,
};

inline constexpr int HUD_SOUND_CHANNEL = 1;

inline void Play_HUD_Sound(HUD_SOUND Clip) {
    if (Game_MGR::Instance) Game_MGR::Instance->Play_Sound(HUD_SOUND_CHANNEL, static_cast<int>(Clip), false, false);
}
