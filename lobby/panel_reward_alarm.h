#pragma once
// Panel_Reward_Alarm: the reward notice, a short banner with the reward's icon and amount that
// goes by itself.
#include "lobby/lobby_panel.h"
#include "lobby/lobby_types.h"

namespace ui {
class Image;
class Text;
}  // namespace ui

class Panel_Reward_Alarm : public Lobby_Panel {
public:
    static constexpr float SHOW_SECONDS = 2.5f;
    ui::Image* m_IMG_Icon = nullptr;
    ui::Text* m_Txt_Amount = nullptr;
    REWARD_ALARM_TYPE m_Type = REWARD_ALARM_TYPE::GOLD;
    int m_Amount = 0;

    void Set_Reward(REWARD_ALARM_TYPE Type, int Amount);
};
