/*
 * Gives jewels for a watched advert and runs the time bonus slot, which swaps between a countdown
 * and a collectable reward. Enabling opens the Time_Bonus service and draws the slot from it; the
 * frame callback then keeps the countdown current and switches the slot over when the bonus is
 * ready. Collecting pays through the service and draws the slot again. Time_Bonus_Refresh sets
 * m_bWaiting, which tells the frame callback whether a countdown needs following.
 */
#include "lobby/panel_jewel_shop.h"

#include "core/game_mgr.h"
#include "engine/runtime.h"
#include "lobby/lobby_sound.h"
#include "lobby/lobby_ui.h"
#include "lobby/reward_panel_parts.h"
#include "lobby/script_main.h"
#include "race/hud_text.h"
#include "rewards/shop_offers.h"
#include "rewards/time_bonus.h"
#include "services/ad_mgr.h"
#include "ui/image.h"
#include "ui/text.h"

using lobby_ui::Show;

void Panel_Jewel_Shop::on_created() {
    engine::SceneObject* offers = lobby_ui::Find_Under(&object(), "Panel_Offers", TAG);
    m_TF_Slot_AD = lobby_ui::Find_Under(offers, "Btn_Slot_AD", TAG);
    lobby_ui::Bind_Click(lobby_ui::Find_Under(m_TF_Slot_AD, "Btn_Buy", TAG),
                         [this] { Btn_Buy(Shop_Offers::AD_OFFER); });
    engine::SceneObject* bonus = lobby_ui::Find_Under(offers, "Btn_Slot_Time_Bonus", TAG);
    m_T_Time = lobby_ui::Find_Under(bonus, "T_Time", TAG);
    m_T_Bonus = lobby_ui::Find_Under(bonus, "T_Bonus", TAG);
    m_TxT_TB_Second = lobby_ui::Component_Of<ui::Text>(lobby_ui::Find_Under(m_T_Time, "Text_Time", TAG), TAG);
    // The icon and the amount are found by position, so child 0 must stay the image and child 1
    // the text.
    m_IMG_Bonus = lobby_ui::Component_Of<ui::Image>(lobby_ui::Child(m_T_Bonus, 0, TAG), TAG);
    m_Txt_Bonus = lobby_ui::Component_Of<ui::Text>(lobby_ui::Child(m_T_Bonus, 1, TAG), TAG);
    lobby_ui::Bind_Click(m_T_Bonus, [this] { Btn_Buy(Shop_Offers::TIME_BONUS); });
}

void Panel_Jewel_Shop::on_enabled() {
    Show(m_TF_Slot_AD, AD_MGR::Instance && AD_MGR::Instance->Is_Loaded());
    // Opened before the refresh, which reads the service's readiness, next payment and remaining
    // time.
    runtime().service<Time_Bonus>().Open();
    Time_Bonus_Refresh();
    if (Game_MGR::Instance) Set_Text(m_Txt_Jewel, "{}", Game_MGR::Instance->Jewel());
}

bool Panel_Jewel_Shop::CHK_Free() { return runtime().service<Time_Bonus>().CHK_Free(); }

void Panel_Jewel_Shop::Time_Bonus_Refresh() {
    const Time_Bonus& bonus = runtime().service<Time_Bonus>();
    m_bWaiting = !bonus.Ready();
    Show(m_T_Time, m_bWaiting);
    Show(m_T_Bonus, !m_bWaiting);
    // Both halves of the slot are filled, whichever one shows.
    const Payment next = bonus.Next_Payment();
    if (m_IMG_Bonus) m_IMG_Bonus->sprite = runtime().resources().load<engine::Sprite>(reward_panels::Icon_Path(next));
    Set_Text(m_Txt_Bonus, "{}", next.amount);
    if (m_TxT_TB_Second) m_TxT_TB_Second->text = Time_Bonus::Countdown_Text(bonus.Remaining());
}

void Panel_Jewel_Shop::on_frame() {
    // The advert offer comes back once an advert is ready again, not only when the shop reopens.
    if (m_TF_Slot_AD && !m_TF_Slot_AD->active_self() && runtime().service<Input_Lock>().Open() && AD_MGR::Instance &&
        AD_MGR::Instance->Is_Loaded())
        Show(m_TF_Slot_AD, true);
    if (!m_bWaiting) return;
    const Time_Bonus& bonus = runtime().service<Time_Bonus>();
    // The refresh clears m_bWaiting once the bonus is ready, so the following frames stop at the
    // check above.
    if (bonus.Ready()) {
        Time_Bonus_Refresh();
        return;
    }
    if (m_TxT_TB_Second) {
        const std::string shown = Time_Bonus::Countdown_Text(bonus.Remaining());
        // Written only when the countdown text differs, not on every frame.
        if (m_TxT_TB_Second->text != shown) m_TxT_TB_Second->text = shown;
    }
}

void Panel_Jewel_Shop::Btn_Buy(int Index) {
    if (!runtime().service<Input_Lock>().Open() || !Game_MGR::Instance) return;
    if (Index == Shop_Offers::TIME_BONUS) {
        // An empty result means nothing was paid, so the click ends without sound or announcement.
        const auto paid = runtime().service<Time_Bonus>().Collect(*Game_MGR::Instance);
        if (!paid) return;
        Play_Lobby_Sound(LOBBY_SOUND::SE_Cashier);
        reward_panels::Announce(m_SM, *paid);
        Time_Bonus_Refresh();
        return;
    }
    // This shop has two offers; any other index is ignored.
    if (Index != Shop_Offers::AD_OFFER) return;
    reward_panels::Offer_Advert(m_AD, runtime(), REWARD_AD_TYPE::SHOP_JEWEL,
                                Payment::Jewel(Shop_Offers::JEWEL_AD_REWARD), m_TF_Slot_AD, m_SM,
                                [this] { Set_Text(m_Txt_Jewel, "{}", Game_MGR::Instance->Jewel()); });
}
