/*
 * Shows the selected car's first-race bonus and pays it only as the popup closes. CHK_Visible asks
 * First_Race_Bonus what is due and fills the labels without crediting anything. A tap on the panel
 * or the back button then leads to CHK_Close, which pays, refreshes the lobby counters and lets
 * Panel_Review decide whether to appear. m_bTouch holds both ways out shut until the delay has
 * run.
 */
#include "lobby/panel_fr_bonus.h"

#include "core/game_mgr.h"
#include "engine/runtime.h"
#include "lobby/lobby_sound.h"
#include "lobby/lobby_ui.h"
#include "lobby/panel_review.h"
#include "lobby/script_main.h"
#include "race/hud_text.h"
#include "rewards/first_race_bonus.h"
#include "ui/text.h"

void Panel_FR_Bonus::on_created() {
    m_TxT_Car_Name =
        lobby_ui::Component_Of<ui::Text>(lobby_ui::Find_Under(&object(), "IMG_Panel/Text_Car_Name", TAG), TAG);
    m_TxT_Gold = lobby_ui::Component_Of<ui::Text>(lobby_ui::Find_Under(&object(), "IMG_Panel/Text_Gold", TAG), TAG);
    m_TxT_Jewel = lobby_ui::Component_Of<ui::Text>(lobby_ui::Find_Under(&object(), "IMG_Panel/Text_Jewel", TAG), TAG);
    lobby_ui::Bind_Click(&object(), [this] {
        if (m_bTouch) CHK_Close();
    });
    lobby_ui::Bind_Click(lobby_ui::Find_Under(&object(), "Btn_Back", TAG), [this] { Btn_PP_Back(); });
}

// The review prompt counts as part of this popup, so code that means this panel alone, like
// Btn_PP_Back, has to call Lobby_Panel::Get_Visible.
bool Panel_FR_Bonus::Get_Visible() const {
    return Lobby_Panel::Get_Visible() || (m_Panel_Review && m_Panel_Review->Get_Visible());
}

bool Panel_FR_Bonus::CHK_Visible() {
    const auto due = runtime().service<First_Race_Bonus>().Due(*Game_MGR::Instance);
    if (!due) return false;
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    Set_Visible(true);
    // Input stays blocked for TOUCH_DELAY, 0.6 seconds, until the delayed call below sets the
    // flag.
    m_bTouch = false;
    invoke("Reward_Finish", TOUCH_DELAY, [this] {
        m_bTouch = true;
        Play_Lobby_Sound(LOBBY_SOUND::SE_Sector);
    });
    if (m_TxT_Car_Name) m_TxT_Car_Name->text = Game_MGR::Instance->Get_Name(due->car);
    Set_Text(m_TxT_Gold, "{}", due->gold);
    Set_Text(m_TxT_Jewel, "{}", due->jewel);
    return true;
}

void Panel_FR_Bonus::Btn_PP_Back() {
    if (!m_bTouch) return;
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    if (m_Panel_Review && m_Panel_Review->Get_Visible())
        m_Panel_Review->Btn_X();
    else if (Lobby_Panel::Get_Visible())
        CHK_Close();
}

void Panel_FR_Bonus::CHK_Close() {
    Set_Visible(false);
    Play_Lobby_Sound(LOBBY_SOUND::SE_Get_Money);
    runtime().service<First_Race_Bonus>().Pay(*Game_MGR::Instance);
    // The counters are refreshed after Pay; before it they would still show the old amounts.
    if (m_SM) {
        m_SM->Refresh_Gold();
        m_SM->Refresh_Jewel();
    }
    if (m_Panel_Review) m_Panel_Review->CHK_Visible();
}
