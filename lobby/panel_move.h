#pragma once
// Panel_Move: the prompt shown when the player has too little currency. It offers the jewel
// shop or the gold shop (m_GO) and remembers the screen that asked, to go back to
// on "no" (the back button and the escape key act as "no").
//   (second child)        the message box; its first child is the message ui::Text
//   Btn_Yes, Btn_No       ui::Button
#include "lobby/lobby_panel.h"

class Panel_Move : public Lobby_Panel {
public:
    static constexpr SHOP_OFFER GO_JEWEL_SHOP = SHOP_OFFER::JEWEL_SHOP;
    static constexpr SHOP_OFFER GO_GOLD_SHOP = SHOP_OFFER::GOLD_SHOP;

    PP_TYPE m_PP_TYPE = PP_TYPE::NONE;
    CARPORT_STATE m_CARPORT_STATE = CARPORT_STATE::STAND;
    SHOP_OFFER m_GO = SHOP_OFFER::NONE;

    void Set_Move(PP_TYPE Type, CARPORT_STATE State, SHOP_OFFER Go);
    void Btn_Yes();
    void Btn_No();

protected:
    void on_start() override;
};
