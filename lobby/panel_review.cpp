/*
 * Shows the review prompt when Review_Prompt allows it; either answer hides the panel, and
 * accepting also opens the store page.
 */
#include "lobby/panel_review.h"

#include "engine/runtime.h"
#include "lobby/lobby_sound.h"
#include "lobby/lobby_ui.h"
#include "lobby/script_main.h"
#include "rewards/outward_links.h"
#include "rewards/review_prompt.h"

void Panel_Review::on_created() {
    lobby_ui::Bind_Click(lobby_ui::Find_Under(&object(), "Btn_Ok", TAG), [this] { Btn_Ok(); });
    lobby_ui::Bind_Click(lobby_ui::Find_Under(&object(), "Btn_X", TAG), [this] { Btn_X(); });
    lobby_ui::Bind_Click(lobby_ui::Find_Under(&object(), "Btn_Back", TAG), [this] { Btn_X(); });
}

void Panel_Review::CHK_Visible() {
    if (Review_Prompt::CHK_Visible(runtime())) Set_Visible(true);
}

void Panel_Review::Btn_Ok() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    Set_Visible(false);
    // open_address is tried first; only when it returns false, and the lobby script is linked,
    // does the player get the no-browser notice.
    if (!runtime().application().open_address(Outward_Links::STORE_PAGE) && m_SM) m_SM->Show_No_Browser();
}

void Panel_Review::Btn_X() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    Set_Visible(false);
}
