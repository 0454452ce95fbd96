#pragma once
// Fuel_Alarm: the low-fuel warning on the HUD's fuel gauge. Its blinking animation calls
// Sound_Fuel through the animation event "Sound_Fuel"; the written warning "Text_Low_Fuel"
// below it shows while the alarm runs, for a player who cannot hear it or tell its colours.
#include "engine/component.h"
#include "engine/math.h"

namespace anim {
class Animation;
}
namespace engine {
class SceneObject;
}
namespace ui {
class Image;
}

class Fuel_Alarm : public engine::Component {
public:
    static constexpr const char* SOUND_EVENT = "Sound_Fuel";

    // Scene references; when left unset they are the animation on this object and the
    // gauge image "IMG_Gage" below it.
    anim::Animation* Ani = nullptr;
    ui::Image* IMG = nullptr;
    engine::SceneObject* Text_Low = nullptr;  // unset: "Text_Low_Fuel" below this object
    // The gauge's tint once the alarm stops: green, or white for a gauge whose own sprite
    // carries another colour (the colour-blind colours).
    engine::Vec4 Gauge_Rest{0.0f, 1.0f, 0.0f, 1.0f};

    // Stops and restarts the blinking.
    void Alarm_start();
    // Stops the blinking and turns the gauge back to its rest tint (green).
    void Alarm_Finish();
    void Sound_Fuel();

protected:
    void on_created() override;
};
