/*
 * Runs the low-fuel blink and its written warning as a pair and sounds the alarm clip from an
 * event in the animation; references the scene left unset are looked up on this object and its
 * children when it is created.
 */
#include "race/fuel_alarm.h"

#include "anim/animation.h"
#include "engine/scene_object.h"
#include "race/hud_sound.h"
#include "ui/image.h"

void Fuel_Alarm::on_created() {
    if (!Ani) Ani = get<anim::Animation>();
    if (!IMG)
        if (engine::Transform* gauge = transform().find("IMG_Gage")) IMG = gauge->object().get<ui::Image>();
    if (!Text_Low)
        if (engine::Transform* low = transform().find("Text_Low_Fuel")) Text_Low = &low->object();
    if (Ani) Ani->on_event(SOUND_EVENT, [this] { Sound_Fuel(); });
}

void Fuel_Alarm::Alarm_start() {
    if (Text_Low) Text_Low->set_active(true);
    if (!Ani) return;
    Ani->stop();
    Ani->play();
}

void Fuel_Alarm::Alarm_Finish() {
    if (Text_Low) Text_Low->set_active(false);
    if (Ani) Ani->stop();
    // Set after the stop, so the gauge does not keep a colour from the middle of a blink.
    if (IMG) IMG->color = Gauge_Rest;
}

void Fuel_Alarm::Sound_Fuel() { Play_HUD_Sound(HUD_SOUND::SE_Car_Alarm); }
