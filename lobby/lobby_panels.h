#pragma once
// The lobby panels whose own rules the rewards and shops work fills in: they are scene
// objects now with the members the lobby controller calls, so that every screen change works.
//   Panel_Attend        the attendance popup over the title (its daily rule: nothing due yet)
//   Panel_Setting       the settings popup over the title
//   Panel_Random_Card   the star-card box panel (a side panel)
//   Panel_Jewel_Shop, Panel_Gold_Shop   the shops (side panels)
//   Panel_FR_Bonus      the first-race bonus over the garage (nothing due yet)
//   Panel_Review        the review prompt
//   Panel_Reward_Alarm  the reward notice: a short banner with the reward's icon and amount
//   GO_Star_Card        the star card popup
#include "lobby/lobby_panel.h"
#include "lobby/lobby_types.h"

namespace ui {
class Image;
class Text;
}  // namespace ui

class Panel_Attend : public Lobby_Panel {
public:
    // 1 when today's attendance reward is due.
    static int CHK_Attand() { return 0; }
};

class Panel_Setting : public Lobby_Panel {
public:
    // Closes the popup and shows the title again.
    void Setting_Back();
};

class Panel_Random_Card : public Side_Panel {
public:
    bool m_bIs_Selection = false;  // a box is being opened
};

class Panel_Jewel_Shop : public Side_Panel {};
class Panel_Gold_Shop : public Side_Panel {};

class Panel_FR_Bonus : public Lobby_Panel {
public:
    // Shows the first-race bonus when one is due; true when it showed.
    bool CHK_Visible() { return false; }
    void Btn_PP_Back() { Set_Visible(false); }
};

class Panel_Review : public Lobby_Panel {};

class Panel_Reward_Alarm : public Lobby_Panel {
public:
    static constexpr float SHOW_SECONDS = 2.5f;
    ui::Image* m_IMG_Icon = nullptr;
    ui::Text* m_Txt_Amount = nullptr;
    REWARD_ALARM_TYPE m_Type = REWARD_ALARM_TYPE::GOLD;
    int m_Amount = 0;

    void Set_Reward(REWARD_ALARM_TYPE Type, int Amount);
};

class GO_Star_Card : public Lobby_Panel {
public:
    ui::Text* m_Txt_Star = nullptr;
    void Open_Star_Card();
};
