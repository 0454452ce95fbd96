/*
 * Shows the lobby's gold and jewel balances and opens the matching shop on a tap. The shared
 * counter base binds the click and writes the label, while the subclasses supply the balance and
 * the shop. The balance is read on enabling, so a change while the counter is visible needs a
 * Set_Value call.
 */
#include "lobby/ui_top.h"

#include "core/game_mgr.h"
#include "engine/scene_object.h"
#include "lobby/lobby_sound.h"
#include "lobby/lobby_ui.h"
#include "lobby/script_main.h"
#include "race/hud_text.h"
#include "ui/text.h"

void UI_Top::Set_Visible_Btn_Star(bool bVisible) {
    lobby_ui::Show(m_GO_Btn_Mission, bVisible);
    lobby_ui::Show(m_GO_Btn_Random_Box, bVisible);
}

void Currency_Counter::on_start() {
    lobby_ui::Bind_Click(&object(), [this] { Btn_Shop(); });
}

void Currency_Counter::on_enabled() {
    // Current() dereferences the manager unchecked, so this test has to come first.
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
