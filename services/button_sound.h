#pragma once
// The click every start-up panel button makes: "Btn_Sound" on the effects channel.
#include "core/game_mgr.h"

inline void Play_Button_Sound() {
    constexpr int BTN_SOUND = 0;
    constexpr int EFFECT_CHANNEL = 1;
    if (Game_MGR::Instance) Game_MGR::Instance->Play_Sound(EFFECT_CHANNEL, BTN_SOUND, false, false);
}
