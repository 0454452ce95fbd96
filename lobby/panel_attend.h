#pragma once
// Panel_Attend: the attendance popup over the title. Its daily rewards come with the rewards
// work; until then no reward is ever due.
#include "lobby/lobby_panel.h"

class Panel_Attend : public Lobby_Panel {
public:
    // 1 when today's attendance reward is due.
    static int CHK_Attand() { return 0; }
};
