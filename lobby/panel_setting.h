#pragma once
// Panel_Setting: the settings popup over the title, with the language popup it opens.
#include "lobby/lobby_panel.h"

class Panel_Language;

class Panel_Setting : public Lobby_Panel {
public:
    Panel_Language* m_PP_Language = nullptr;

    // True while the settings popup or its language popup shows.
    bool Get_Visible() const;
    // Closes the language popup when it shows, else closes the popup and shows the title again.
    void Setting_Back();
    // Opens the language popup in place of the settings.
    void PP_Language_On();
};
