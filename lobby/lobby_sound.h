#pragma once
// The effect clips the lobby plays, by their index in the game manager's clip table. Every
// lobby sound is a one-shot on the effects channel; Overlap asks for no same-clip check.
#include "core/game_mgr.h"

enum class LOBBY_SOUND : int {
    Btn_Sound = 0,
    SE_OvertakeCritical = 8,
    startup = 11,
    SE_Sector = 12,
    SE_Get_Money = 16,
    SE_Cashier = 23,
};

inline constexpr int LOBBY_SOUND_CHANNEL = 1;

inline void Play_Lobby_Sound(LOBBY_SOUND Clip, bool Overlap = false) {
    if (Game_MGR::Instance) Game_MGR::Instance->Play_Sound(LOBBY_SOUND_CHANNEL, static_cast<int>(Clip), false, Overlap);
}
