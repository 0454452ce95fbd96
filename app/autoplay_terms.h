#pragma once
// The autoplayer on the consent scene: it ticks both terms boxes, and on the advertising
// consent panel ticks the box and confirms, one press at a time, like a player reading down
// the panel.
#include "app/autoplay.h"

namespace app {

class Terms_Driver final : public Screen_Driver {
public:
    void scene_started(Autoplay_Frame& frame) override;
    void drive(Autoplay_Frame& frame) override;

private:
    int m_Wait = 0;  // frames until the next press
};

}  // namespace app
