/*
 * Subscribes to the animation's event at creation and turns its integer argument into one HUD
 * sound.
 */
#include "race/ani_sound.h"

#include <variant>

#include "anim/animation.h"
#include "engine/scene_object.h"
#include "race/hud_sound.h"

void Ani_Sound::on_created() {
    if (auto* animation = get<anim::Animation>())
        animation->on_event(EVENT, [this](const anim::Event& event) {
            // get_if gives null when the argument holds another type; Sound then gets 0 and plays
            // the default sound.
            const int* index = std::get_if<int>(&event.arg);
            Sound(index ? *index : 0);
        });
}

void Ani_Sound::Sound(int Index) {
    switch (Index) {
        case 100:
            Play_HUD_Sound(HUD_SOUND::SE_BOX_01);
            break;
        case 101:
            Play_HUD_Sound(HUD_SOUND::SE_itembox_01);
            break;
        default:
            Play_HUD_Sound(HUD_SOUND::SE_truckwarn);
            break;
    }
}
