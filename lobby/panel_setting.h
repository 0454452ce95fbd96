#pragma once
// Panel_Setting: the settings popup over the title.
#include "lobby/lobby_panel.h"

class Panel_Setting : public Lobby_Panel {
public:
    // Closes the popup and shows the title again.
    void Setting_Back();
};
