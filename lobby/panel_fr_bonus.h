#pragma once
// Panel_FR_Bonus: after the first race with each car, the popup showing the gold and jewels of
// its first-race bonus; closing it (a tap once its animation ended, or the back button) pays
// them, and may open the review prompt. The rule is First_Race_Bonus (rewards/).
#include "lobby/lobby_panel.h"

namespace ui {
class Text;
}

class Panel_Review;

class Panel_FR_Bonus : public Lobby_Panel {
public:
    static constexpr const char* TAG = "[FR_BONUS]";
    static constexpr float TOUCH_DELAY = 0.6f;  // the panel's animation before a tap closes it

    ui::Text* m_TxT_Car_Name = nullptr;
    ui::Text* m_TxT_Gold = nullptr;
    ui::Text* m_TxT_Jewel = nullptr;
    Panel_Review* m_Panel_Review = nullptr;
    bool m_bTouch = false;

    // Shows the selected car's bonus when it is still due; true when it showed.
    bool CHK_Visible();
    void Btn_PP_Back();
    bool Get_Visible() const;

protected:
    void on_created() override;

private:
    void CHK_Close();
};
