#pragma once
// Text_Count: a number text that counts from its current value to a target in a given time,
// ticking "SE_Count_Money" whenever the shown whole number changes (unless silenced).
#include "engine/component.h"

namespace ui {
class Text;
}

class Text_Count : public engine::Component {
public:
    bool m_bSound = false;  // true: the counter is silent
    float m_fNum_Current = 0.0f;
    float m_fNum_Target = 0.0f;
    float m_fTime_Delta = 0.0f;  // units per second
    float m_fTime_Total = 1.0f;
    int m_Num_Old = 0;
    ui::Text* m_Text = nullptr;

    // Shows Num at once.
    void Set_Num_(int Num);
    // Counts from the current value to Num in Time seconds (at once for no time).
    void Set_Num_Target(int Num, float Time);
    void Sound(bool bSound) { m_bSound = bSound; }

protected:
    void on_created() override;
    void on_frame() override;

private:
    void Show(int Num);
};
