#pragma once
// Panel_Review: the review prompt, opened once at the fourth first-race bonus; "Btn_Ok" opens
// the game's store page, "Btn_X" closes it. The rule is Review_Prompt (rewards/).
#include "lobby/lobby_panel.h"

class Panel_Review : public Lobby_Panel {
public:
    static constexpr const char* TAG = "[REVIEW]";

    void CHK_Visible();
    void Btn_Ok();
    void Btn_X();

protected:
    void on_created() override;
};
