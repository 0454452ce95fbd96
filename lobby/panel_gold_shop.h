#pragma once
// Panel_Gold_Shop: the side panel that exchanges jewels for gold in six offers
// ("Panel_Offers/Btn_Slot_0" ... "_5", each with "Text_Value", "Text_Bonus" and "Btn_Buy"
// whose "Text_Price" holds the jewels) and gives gold for a watched rewarded advert
// ("Btn_Slot_AD", shown while one is ready). The offers are Shop_Offers (rewards/).
#include "lobby/lobby_panel.h"
#include "rewards/reward_ad_request.h"

namespace ui {
class Text;
}

class Panel_Gold_Shop : public Side_Panel {
public:
    static constexpr const char* TAG = "[GOLD_SHOP]";

    engine::SceneObject* m_TF_Slot_AD = nullptr;
    ui::Text* m_Txt_Gold = nullptr;  // the shop's own counters
    ui::Text* m_Txt_Jewel = nullptr;

    // Offers 0 ... 5, or the advert offer (Shop_Offers::AD_OFFER).
    void Btn_Buy(int Index);

protected:
    void on_created() override;
    void on_enabled() override;
    void on_destroyed() override { m_AD.Cancel(); }

private:
    void Refresh_Counters();

    Reward_Ad_Request m_AD;
};
