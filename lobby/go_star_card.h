#pragma once
// GO_Star_Card: the star card popup, showing the stars gathered towards the next card.
#include "lobby/lobby_panel.h"

namespace ui {
class Text;
}

class GO_Star_Card : public Lobby_Panel {
public:
    ui::Text* m_Txt_Star = nullptr;
    void Open_Star_Card();
};
