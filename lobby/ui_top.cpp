/*
 * Drives the pulses on the lobby's top bar and the currency labels beside it. Enabling the bar
 * evaluates both pulses and disabling it stops them. The counters share one base that writes the
 * label, while each subclass supplies its balance and shop. Later balance changes show only after
 * Refresh_Hints or Set_Value is called.
 */
#include "lobby/ui_top.h"

#include "anim/animation.h"
#include "core/game_mgr.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "lobby/lobby_sound.h"
#include "lobby/lobby_ui.h"
#include "lobby/script_main.h"
#include "race/hud_text.h"
#include "rewards/random_box_mgr.h"
#include "rewards/time_bonus.h"
#include "ui/text.h"

void UI_Top::Set_Visible_Btn_Star(bool bVisible) {
    lobby_ui::Show(m_GO_Btn_Mission, bVisible);
    lobby_ui::Show(m_GO_Btn_Random_Box, bVisible);
}

namespace {

// Plays the object's pulse, or stops it with the object back at its own size.
void Pulse(engine::SceneObject* Object, bool bOn) {
    auto* pulse = Object ? Object->get<anim::Animation>() : nullptr;
    if (!pulse) return;
    if (bOn) {
        // Refresh_Hints can run repeatedly, so a running pulse is left alone.
        if (!pulse->is_playing()) pulse->play();
        return;
    }
    pulse->stop();
    // Stopping may leave a mid-pulse scale; the reset assumes a normal scale of 1.
    Object->transform().set_local_scale(engine::Vec3(1.0f));
}

}  // namespace

void UI_Top::on_enabled() { Refresh_Hints(); }

void UI_Top::on_disabled() {
    Pulse(m_Btn, false);
    Pulse(m_GO_Btn_Random_Box, false);
}

void UI_Top::Refresh_Hints() {
    const Game_MGR* game = Game_MGR::Instance;
    if (!game) return;
    Pulse(m_Btn, runtime().service<Time_Bonus>().CHK_Free());
    const Random_Box_MGR* boxes = Random_Box_MGR::Instance;
    // Either currency is enough, and an exact match counts: needing 10 stars, 10 pulse but 9 need
    // enough jewels.
    Pulse(m_GO_Btn_Random_Box,
          boxes && (game->Star_Count() >= boxes->m_Need_Star || game->Jewel() >= boxes->m_Need_Jewel));
}

void Currency_Counter::on_start() {
    lobby_ui::Bind_Click(&object(), [this] { Btn_Shop(); });
}

void Currency_Counter::on_enabled() {
    // Current() dereferences the manager unchecked, so this test must come first.
    if (Game_MGR::Instance) Set_Value(Current());
}

void Currency_Counter::Set_Value(int Value) {
    engine::SceneObject* label = lobby_ui::Child(&object(), 1, "[TOP]");
    Set_Text(lobby_ui::Component_Of<ui::Text>(label, "[TOP]"), "{}", Value);
}

int UI_Gold::Current() const { return Game_MGR::Instance->Gold(); }
int UI_Jewel::Current() const { return Game_MGR::Instance->Jewel(); }

void UI_Gold::Btn_Shop() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    if (m_SM) m_SM->PP_Open(PP_TYPE::GOLD_SHOP);
}

void UI_Jewel::Btn_Shop() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    if (m_SM) m_SM->PP_Open(PP_TYPE::JEWEL_SHOP);
}
