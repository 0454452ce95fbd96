#pragma once
// GO_Star_Card: the star-card popup. Below STAR_MAX stars it shows the progress ("TF_Info":
// "Text_Star_Count" and the gauge); with enough stars it pays the cycle's next reward
// ("TF_Reward": icon, name, value) and offers it once more for a watched rewarded advert
// ("Btn_AD") once the reward's animation has ended; until then it takes no press. A tap closes
// it with the reward notice and moves the cycle on; the escape key closes it quietly and keeps
// the step. The rule is Star_Card (rewards/).
#include "engine/routine.h"
#include "lobby/lobby_panel.h"
#include "rewards/payment.h"
#include "rewards/reward_ad_request.h"

namespace ui {
class Image;
class Text;
}  // namespace ui

class GO_Star_Card : public Lobby_Panel {
public:
    static constexpr const char* TAG = "[STAR_CARD]";
    // The length of the reward's pop-in ("Reward_In").
    static constexpr float REWARD_IN_SECONDS = 0.4f;

    engine::SceneObject* TF_Info = nullptr;
    engine::SceneObject* TF_Reward = nullptr;
    engine::SceneObject* Btn_AD = nullptr;
    ui::Text* m_Txt_Star = nullptr;  // "Text_Star_Count"
    ui::Image* m_IMG_Gage = nullptr;
    ui::Image* IMG_Icon = nullptr;
    ui::Text* Txt_Name = nullptr;
    ui::Text* Txt_Value = nullptr;
    bool m_bCHK_Touch = false;

    void Open_Star_Card();
    void Btn_Touch();
    void Btn_Reward_AD();
    void Escape();

protected:
    void on_created() override;
    void on_frame() override;
    void on_destroyed() override { m_AD.Cancel(); }

private:
    void Close(bool By_Tap);
    engine::Routine Reward_Shown();

    Payment m_Paid;
    Reward_Ad_Request m_AD;
};
