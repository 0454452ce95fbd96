/*
 * Runs the start countdown from animation events: on_created binds one handler per event name,
 * on_start looks up the HUD, and the handlers then change the text, play sounds and start the
 * race. The order and timing of the steps come from the animation.
 */
#include "race/time_count.h"

#include "anim/animation.h"
#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "race/hud_sound.h"
#include "race/ui_main.h"
#include "ui/text.h"

void Time_Count::on_created() {
    m_Text = get<ui::Text>();
    if (auto* animation = get<anim::Animation>()) {
        animation->on_event(EVENT_2, [this] { Time_Count_2(); });
        animation->on_event(EVENT_1, [this] { Time_Count_1(); });
        animation->on_event(EVENT_0, [this] { Time_Count_0(); });
        animation->on_event(EVENT_START, [this] { Time_Count_Start(); });
        animation->on_event(EVENT_FINISH, [this] { Time_Count_Finish(); });
    } else {
        // With no animation nothing is bound, so this component neither counts down nor calls
        // Race_Start by itself.
        engine::log::warn("===>> [HUD] missing: animation of {}", object().name());
    }
}

void Time_Count::on_start() {
    if (engine::SceneObject* canvas = runtime().find("Canvas")) m_UI_Main = canvas->get<UI_Main>();
    if (!m_UI_Main) engine::log::warn("===>> [HUD] missing: Canvas with UI_Main");
}

void Time_Count::Show(const char* Text) {
    if (m_Text) m_Text->text = Text;
}

void Time_Count::Time_Count_2() {
    Show("2");
    Play_HUD_Sound(HUD_SOUND::SE_Count);
}

void Time_Count::Time_Count_1() {
    Show("1");
    Play_HUD_Sound(HUD_SOUND::SE_Count);
}

// Only plays the start sound; the text stays as it was until Time_Count_Start shows "GO".
void Time_Count::Time_Count_0() { Play_HUD_Sound(HUD_SOUND::SE_CountStart); }

void Time_Count::Time_Count_Start() {
    Show("GO");
    // The HUD on "Canvas" starts the race: the single-player one, or the battle's in a battle.
    if (m_UI_Main) m_UI_Main->Race_Start();
}

void Time_Count::Time_Count_Finish() { Show(""); }
