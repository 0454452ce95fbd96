#pragma once
// Panel_Ability_Ctr: the upgrade panel of the garage's tuning view. For each of the five
// abilities of the car on show it shows the level, a bar, the price of the next level and an
// upgrade button that works only for an owned car below its limit with enough gold: the
// button of a car the player does not own stays unusable after every gold refresh.
#include <array>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class SceneObject;
}
namespace anim {
class ParticleEffect;
}
namespace ui {
class Button;
class Slider;
class Text;
}  // namespace ui
class Script_Main;

// One row, in ability order (set by the scene).
struct Upgrade_Info {
    engine::SceneObject* m_IMG_Coin = nullptr;
    ui::Text* m_TXT_Lv = nullptr;
    ui::Text* m_TXT_Price = nullptr;
    ui::Button* m_Btn = nullptr;
    ui::Slider* m_SLD = nullptr;
};

class Panel_Ability_Ctr : public engine::Component {
public:
    static constexpr float BAR_WIDTH = 420.0f;
    static constexpr float BAR_HEIGHT = 32.0f;
    static constexpr int MISSION_UPGRADES = 4;

    engine::SceneObject* m_GO_Lv_Effect = nullptr;  // child 0 an icon image, child 1 a text
    anim::ParticleEffect* m_PT_Car_Upgrade = nullptr;
    std::vector<Upgrade_Info> Upgrade_List;
    int m_Car_Index = 0;
    Script_Main* m_Script_Main = nullptr;
    std::array<int, 5> m_Ability_Base{};
    engine::Vec2 m_Lock_Pos{0.0f};

    void Set_Upgrade(int Car_Index);
    void Btn_Active(bool bActive);
    void Btn_Upgrade(int Index);

protected:
    void on_created() override;
    void on_start() override;

private:
    void Row_Price(Upgrade_Info& Row, int Level, int Limit, int Type);
    void Row_Locked(Upgrade_Info& Row);
    void Show_Level_Effect(int Type, int Shown_Level);
};
