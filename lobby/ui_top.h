#pragma once
// The lobby's top bar and its currency counters.
//   UI_Top (on the top bar root): its first child holds the back button and the screen title;
//     "IMG_BG_Gold" and "IMG_BG_Jewel" the counters; "Btn_Mission", "Btn_Random_Card",
//     "Btn_Star" (the star card); the jewel counter (m_Btn) pulses while the jewel shop's free
//     gift waits, and the box button while a box is affordable.
//   UI_Gold, UI_Jewel (on the counters): the second child is the value text; a tap opens the
//     matching shop (its return target is left alone).
#include "engine/component.h"

namespace ui {
class Text;
}
namespace engine {
class SceneObject;
}
class Script_Main;
class Panel_Jewel_Shop;

class UI_Top : public engine::Component {
public:
    Script_Main* m_SM = nullptr;
    engine::SceneObject* m_Btn = nullptr;
    Panel_Jewel_Shop* m_Panel_Jewel_Shop = nullptr;
    engine::SceneObject* m_GO_Btn_Star = nullptr;
    engine::SceneObject* m_GO_Btn_Mission = nullptr;
    engine::SceneObject* m_GO_Btn_Random_Box = nullptr;

    void Set_Visible_Btn_Star(bool bVisible);
    // Starts or stops the pulses that point at a free gift and an affordable box.
    void Refresh_Hints();

protected:
    void on_enabled() override;
    void on_disabled() override;
};

class Currency_Counter : public engine::Component {
public:
    Script_Main* m_SM = nullptr;

    void Set_Value(int Value);
    virtual void Btn_Shop() = 0;

protected:
    void on_start() override;
    void on_enabled() override;
    virtual int Current() const = 0;
};

class UI_Gold : public Currency_Counter {
public:
    void Btn_Shop() override;

protected:
    int Current() const override;
};

class UI_Jewel : public Currency_Counter {
public:
    void Btn_Shop() override;

protected:
    int Current() const override;
};
