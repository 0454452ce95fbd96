#pragma once
// Panel_Random_Card: the star-card box panel, a side panel.
#include "lobby/lobby_panel.h"

class Panel_Random_Card : public Side_Panel {
public:
    bool m_bIs_Selection = false;  // a box is being opened: back waits
};
