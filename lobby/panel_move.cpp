/*
 * Asks whether the player wants to go to a shop. Set_Move stores the asking screen, the carport
 * state and the target shop, and the two buttons read them later, so it has to run before a click.
 */
#include "lobby/panel_move.h"

#include "core/text_rows.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "lobby/lobby_sound.h"
#include "lobby/lobby_ui.h"
#include "lobby/script_main.h"
#include "race/hud_text.h"

void Panel_Move::on_start() {
    lobby_ui::Bind_Click(lobby_ui::Find_Under(&object(), "Btn_Yes", "[MOVE]"), [this] { Btn_Yes(); });
    lobby_ui::Bind_Click(lobby_ui::Find_Under(&object(), "Btn_No", "[MOVE]"), [this] { Btn_No(); });
}

// The values are stored before the message is looked up, so the buttons still work when the text
// is missing.
void Panel_Move::Set_Move(PP_TYPE Type, CARPORT_STATE State, SHOP_OFFER Go) {
    m_PP_TYPE = Type;
    m_CARPORT_STATE = State;
    m_GO = Go;
    engine::Transform* box = transform().child(1);
    engine::Transform* message = box ? box->child(0) : nullptr;
    ui::Text* text = message ? message->object().get<ui::Text>() : nullptr;
    if (!text) {
        engine::log::warn("===>> [MOVE] missing: the message text (first child of the second child)");
        return;
    }
    text->text = Language_Text(Go == GO_JEWEL_SHOP ? text_row::Go_Jewel_Shop : text_row::Go_Gold_Shop);
}

void Panel_Move::Btn_Yes() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    if (!m_SM) return;
    // With neither shop as target, "yes" only plays its sound.
    if (m_GO == GO_JEWEL_SHOP)
        m_SM->Move_Jewel(m_PP_TYPE, m_CARPORT_STATE);
    else if (m_GO == GO_GOLD_SHOP)
        m_SM->Move_Gold(m_PP_TYPE, m_CARPORT_STATE);
}

void Panel_Move::Btn_No() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    if (m_SM) m_SM->PP_Open(m_PP_TYPE);
}
