#pragma once
// Panel_Mission: the sixteen missions, one row each under m_TF_List in mission order, with the
// reward, the progress bar and the collect button of each mission's next level. A side panel:
// it keeps the screen the lobby's back button returns to.
//   row: "Panel_BG" (child 0 the reward icon, child 1 the reward text), "Text_Explain",
//        "Slider", "Text_Lv", "Text_State", "Btn_Buy", "Text_Complete", "Slot_Complete";
//        the row's own ui::Image takes the row colour.
#include "lobby/lobby_panel.h"

namespace engine {
class SceneObject;
}
namespace ui {
class Text;
}
class UI_Gold;
class UI_Jewel;

class Panel_Mission : public Side_Panel {
public:
    UI_Jewel* m_UI_Jewel = nullptr;
    UI_Gold* m_UI_Gold = nullptr;
    ui::Text* m_Txt_Jewel = nullptr;
    ui::Text* m_Txt_Gold = nullptr;
    engine::SceneObject* m_TF_List = nullptr;

    // Shows or hides the panel when that changes, and the show car the other way.
    void Set_Visible(bool bVisible) override;
    void Refresh_Mission(int Mission_Index);
    void Btn_Get(int Mission_Index);

protected:
    void on_start() override;
    void on_enabled() override;

private:
    engine::SceneObject* Row(int Mission_Index) const;
};
