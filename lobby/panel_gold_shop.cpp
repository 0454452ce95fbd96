/*
 * Sells gold for jewels and gives gold for a watched advert, both through one click handler that
 * takes the offer's index. Creation finds the buttons; each enabling decides whether the advert
 * slot shows and rereads the balances. The purchase rule sits in Shop_Offers, so the code here
 * only turns its result into a sound, an announcement or a prompt.
 */
#include "lobby/panel_gold_shop.h"

#include <string>

#include "core/game_mgr.h"
#include "engine/runtime.h"
#include "lobby/lobby_sound.h"
#include "lobby/lobby_ui.h"
#include "lobby/reward_panel_parts.h"
#include "lobby/script_main.h"
#include "race/hud_text.h"
#include "rewards/shop_offers.h"
#include "services/ad_mgr.h"

using lobby_ui::Show;

void Panel_Gold_Shop::on_created() {
    engine::SceneObject* offers = lobby_ui::Find_Under(&object(), "Panel_Offers", TAG);
    for (int i = 0; i < Shop_Offers::SLOT_MAX; ++i) {
        engine::SceneObject* slot = lobby_ui::Find_Under(offers, "Btn_Slot_" + std::to_string(i), TAG);
        // The lambda copies i, so each button keeps its own offer number after the loop has ended.
        lobby_ui::Bind_Click(lobby_ui::Find_Under(slot, "Btn_Buy", TAG), [this, i] { Btn_Buy(i); });
    }
    m_TF_Slot_AD = lobby_ui::Find_Under(offers, "Btn_Slot_AD", TAG);
    lobby_ui::Bind_Click(lobby_ui::Find_Under(m_TF_Slot_AD, "Btn_Buy", TAG),
                         [this] { Btn_Buy(Shop_Offers::AD_OFFER); });
}

void Panel_Gold_Shop::on_enabled() {
    Show(m_TF_Slot_AD, AD_MGR::Instance && AD_MGR::Instance->Is_Loaded());
    Refresh_Counters();
}

void Panel_Gold_Shop::Refresh_Counters() {
    if (!Game_MGR::Instance) return;
    Set_Text(m_Txt_Gold, "{}", Game_MGR::Instance->Gold());
    Set_Text(m_Txt_Jewel, "{}", Game_MGR::Instance->Jewel());
}

void Panel_Gold_Shop::Btn_Buy(int Index) {
    if (!runtime().service<Input_Lock>().Open()) return;
    Game_MGR& game = *Game_MGR::Instance;
    // The advert offer has no jewel price, so it leaves before Buy_Gold; the balances are redrawn
    // by the callback.
    if (Index == Shop_Offers::AD_OFFER) {
        reward_panels::Offer_Advert(m_AD, runtime(), REWARD_AD_TYPE::SHOP_GOLD,
                                    Payment::Gold(Shop_Offers::GOLD_AD_REWARD), m_TF_Slot_AD, m_SM,
                                    [this] { Refresh_Counters(); });
        return;
    }
    switch (Shop_Offers::Buy_Gold(game, Index)) {
        case Shop_Offers::Buy_Result::Bought: {
            Play_Lobby_Sound(LOBBY_SOUND::SE_Cashier);
            reward_panels::Announce(m_SM,
                                    Payment::Gold(Shop_Offers::Gold_Offers()[static_cast<std::size_t>(Index)].gold));
            Refresh_Counters();
            break;
        }
        // Jewels are what is short, so the prompt leads to the jewel shop, with this shop passed
        // as the screen that asked.
        case Shop_Offers::Buy_Result::Short_Of_Jewels:
            Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
            if (m_SM) m_SM->Move_Center(PP_TYPE::GOLD_SHOP, CARPORT_STATE::STAND, SHOP_OFFER::JEWEL_SHOP);
            break;
        default:
            break;
    }
}
