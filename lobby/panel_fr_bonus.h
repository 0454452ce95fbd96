#pragma once
// Panel_FR_Bonus: the first-race bonus over the garage. Its rule comes with the rewards work;
// until then no bonus is ever due.
#include "lobby/lobby_panel.h"

class Panel_FR_Bonus : public Lobby_Panel {
public:
    // Shows the first-race bonus when one is due; true when it showed.
    bool CHK_Visible() { return false; }
    void Btn_PP_Back() { Set_Visible(false); }
};
