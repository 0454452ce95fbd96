#pragma once
// Tutorial_Btn: the blinking of a steering button in the first race. When enabled it blinks
// (every 0.3 s) while its step (left or right) is not done; Tutorial_Stop ends the blinking
// and shows the button, also when the button is disabled.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace ui {
class Image;
}

class Tutorial_Btn : public engine::Component {
public:
    static constexpr float BLINK_PERIOD = 0.3f;

    int m_Left = 0;                  // 1: the left steering button's
    int m_Right = 0;                 // 1: the right steering button's
    ui::Image* m_IMG_Btn = nullptr;  // the image on the same object
    engine::Vec4 m_Color_Show{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Vec4 m_Color_Hide{1.0f, 1.0f, 1.0f, 0.0f};
    bool m_bShow = true;

    void Tutorial_Stop();

protected:
    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;

private:
    // The step this button belongs to is still open.
    bool Step_Open() const;
    engine::Routine Blink();
};
