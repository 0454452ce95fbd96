#pragma once
// Panel_Random_Card: the box screen. "Panel_Center" offers the normal box ("Slot_0", paid with
// stars) and the big box ("Slot_1", paid with jewels). Opening one drops it ("Panel_Result":
// "Panel_Normal" or "Panel_Big"), then deals its cards one at a time, a tap for each: gold,
// jewels, an item, or a skin (the lobby camera swings onto the car that received it).
// The prices, odds and grants are Random_Box_MGR and the box rules (rewards/).
#include <vector>

#include "lobby/lobby_panel.h"
#include "rewards/box_opening.h"

namespace ui {
class Image;
class Slider;
class Text;
}  // namespace ui

class Panel_Random_Card : public Side_Panel {
public:
    static constexpr const char* TAG = "[BOX]";
    static constexpr float DROP_SECONDS = 0.9f;    // the box drop before the first card
    static constexpr float CARD_SECONDS = 0.5f;    // a card's flash before a tap deals the next
    static constexpr float SKIN_SECONDS = 1.4f;    // a skin card's camera swing
    static constexpr float REVEAL_SECONDS = 0.8f;  // into the swing, the level after the card shows

    int m_Reward_Type = 0;  // 0 normal box, 1 big box
    int m_Reward_Index = 0;
    int m_Reward_Total = 0;
    RANDOM_REWARD_TYPE m_Selected_Reward_Type = RANDOM_REWARD_TYPE::GOLD;
    int m_Reward_Car = 0, m_Reward_Skin = 0;
    bool m_bReward_Next = false;
    bool m_bIs_Selection = false;  // a box is being opened (the back button waits)

    void Set_Visible(bool bVisible) override;
    bool Is_Selection() const { return m_bIs_Selection; }
    void Refresh_Box();
    void Btn_Buy(int Index);
    void btn_Helf();
    // A tap on the dealing stage: the next card, or back to the offers after the last.
    void Btn_Next();

protected:
    void on_created() override;
    void on_enabled() override;

private:
    void Box_Drop();
    void Reward_Start();
    void Reward_Add();
    void Reward_Finish();
    void Show_Card(const Granted_Card& Card);

    std::vector<RANDOM_REWARD_TYPE> m_RRI;
    std::vector<Granted_Card> m_Granted;  // the box's cards, granted when it was paid
    engine::SceneObject* m_Panel_Center = nullptr;
    engine::SceneObject* m_Panel_Result = nullptr;
    engine::SceneObject* m_Panel_Normal = nullptr;
    engine::SceneObject* m_Panel_Big = nullptr;
    engine::SceneObject* m_Panel_Help = nullptr;
    engine::SceneObject* m_IMG_Icon = nullptr;
    ui::Text* m_Text_Normal_Count = nullptr;
    ui::Slider* m_Slider_Normal = nullptr;
    ui::Text* m_Text_Big_Count = nullptr;
    ui::Text* m_Text_Type = nullptr;
    ui::Text* m_Text_Value = nullptr;
    ui::Text* m_Text_Skin = nullptr;
    ui::Text* m_Text_Car = nullptr;  // the skin card's car name and its level, before → after
    ui::Text* m_Text_Bonus = nullptr;
    ui::Text* m_Text_Remain = nullptr;
};
