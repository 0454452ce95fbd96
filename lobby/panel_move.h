#pragma once
// Panel_Move: the prompt shown when the player has too little currency. It offers the jewel
// shop (m_GO 0) or the gold shop (m_GO 1) and remembers the screen that asked, to go back to
// on "no" (the back button and the escape key act as "no").
//   (second child)        the message box; its first child is the message ui::Text
//   Btn_Yes, Btn_No       ui::Button
#include "lobby/lobby_panel.h"

class Panel_Move : public Lobby_Panel {
public:
    static constexpr int GO_JEWEL_SHOP = 0;
    static constexpr int GO_GOLD_SHOP = 1;

    PP_TYPE m_PP_TYPE = PP_TYPE::NONE;
    CARPORT_STATE m_CARPORT_STATE = CARPORT_STATE::STAND;
    int m_GO = -1;

    void Set_Move(PP_TYPE Type, CARPORT_STATE State, int Go);
    void Btn_Yes();
    void Btn_No();

protected:
    void on_start() override;
};
