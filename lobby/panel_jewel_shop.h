#pragma once
// Panel_Jewel_Shop: the side panel that gives jewels for a watched rewarded advert
// ("Panel_Offers/Btn_Slot_AD") and holds the time bonus ("Btn_Slot_Time_Bonus": "T_Time" with
// the countdown "Text_Time" while it waits, "T_Bonus" with the ready reward's icon and amount,
// which collects it). The time bonus's rule is Time_Bonus (rewards/).
#include "lobby/lobby_panel.h"
#include "rewards/reward_ad_request.h"

namespace ui {
class Image;
class Text;
}  // namespace ui

class Panel_Jewel_Shop : public Side_Panel {
public:
    static constexpr const char* TAG = "[JEWEL_SHOP]";

    engine::SceneObject* m_TF_Slot_AD = nullptr;
    engine::SceneObject* m_T_Time = nullptr;
    engine::SceneObject* m_T_Bonus = nullptr;
    ui::Text* m_TxT_TB_Second = nullptr;
    ui::Image* m_IMG_Bonus = nullptr;
    ui::Text* m_Txt_Bonus = nullptr;
    ui::Text* m_Txt_Jewel = nullptr;  // the shop's own counter

    // The advert offer (Shop_Offers::AD_OFFER) or the time bonus (Shop_Offers::TIME_BONUS).
    void Btn_Buy(int Index);
    // The time bonus is ready (the top bar's jewel button pulses then).
    bool CHK_Free();
    void Time_Bonus_Refresh();

protected:
    void on_created() override;
    void on_enabled() override;
    void on_frame() override;
    void on_destroyed() override { m_AD.Cancel(); }

private:
    Reward_Ad_Request m_AD;
    bool m_bWaiting = false;  // the countdown shows
};
