#pragma once
// Panel_Attend: the attendance popup over the title screen. Seven day slots in track order
// (the panel's second child); the marker "Slot_Select" frames today's slot while its reward
// can be collected; "Button_OK" collects it, "Button_AD" collects it twice after a watched
// rewarded advert (shown only when one is ready). The rule itself is Attendance (rewards/).
#include "lobby/lobby_panel.h"
#include "rewards/reward_ad_request.h"

class Panel_Attend : public Lobby_Panel {
public:
    static constexpr const char* TAG = "[ATTEND]";

    // 1 when today's reward can be collected (checked once per run).
    static int CHK_Attand();

    engine::SceneObject* m_TF_Days = nullptr;   // the seven day slots
    engine::SceneObject* m_TF_Toady = nullptr;  // the marker "Slot_Select"
    engine::SceneObject* m_Button_OK = nullptr;
    engine::SceneObject* m_Button_AD = nullptr;
    int m_Reward_Type = -1;  // 0 jewels, 1 gold: what the last collection paid
    int m_Reward_Total = 0;  // what it paid

    void Set_Visible(bool bVisible) override;
    void Btn_Ok();
    void Btn_AD();

protected:
    void on_created() override;
    void on_enabled() override;
    void on_destroyed() override { m_AD.Cancel(); }

private:
    void Calcu_Reward(int Rate);
    void Refresh();

    Reward_Ad_Request m_AD;
};
