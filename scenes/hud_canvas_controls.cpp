// The eight control panels: manual throttle (Panel_M_1 .. 4) and automatic throttle
// (Panel_A_1 .. 4) for the steering schemes 0 buttons pad 1, 1 buttons pad 2, 2 tilt and
// 3 steering wheel. UI_Main shows the one the settings choose and binds the buttons by name:
// Btn_Left, Btn_Right (blinking in the first race), Btn_Accel, Btn_Brake, Btn_Handle.
#include <string>

#include "localisation/tutorial_btn.h"
#include "scenes/hud_canvas.h"
#include "scenes/hud_canvas_parts.h"
#include "ui/button.h"

namespace scenes::hud {

namespace {

enum class Scheme { Pad_1, Pad_2, Tilt, Wheel };

constexpr Vec2 kSteerSize{150.0f};
constexpr Vec2 kAccelSize{112.0f, 176.0f};  // the pedal sprites' own proportions
constexpr Vec2 kBrakeSize{150.0f, 134.0f};
constexpr int kPedalLabelSize = 24;
constexpr float kMargin = 24.0f;  // from the screen edges, inside a thumb's reach

void steering_button(engine::SceneObject& panel, const char* name, const Place& place, const char* arrow, bool left) {
    ui::Button& steer = icon_button(panel, name, place, left ? "hud_btn_left" : "hud_btn_right", arrow);
    auto& blink = steer.object().add<Tutorial_Btn>();
    (left ? blink.m_Left : blink.m_Right) = 1;
}

void pedals(engine::SceneObject& panel, bool manual, Vec2 accel_offset, Vec2 brake_offset, Vec2 anchor, Vec2 pivot) {
    if (manual)
        local(button(panel, "Btn_Accel", {anchor, accel_offset, kAccelSize, pivot}, "hud_btn_accel", "GAS",
                     kPedalLabelSize),
              text_row::Race_Throttle);
    // With automatic throttle the brake takes the throttle's place.
    local(button(panel, "Btn_Brake", {anchor, manual ? brake_offset : accel_offset, kBrakeSize, pivot}, "hud_btn_brake",
                 "BRAKE", kPedalLabelSize),
          text_row::Race_Brake);
}

// The pedals in the bottom-right corner, the brake left of the throttle.
void corner_pedals(engine::SceneObject& panel, bool manual) {
    pedals(panel, manual, Vec2(-kMargin, kMargin), Vec2(-kMargin - kAccelSize.x - 16.0f, kMargin), kBottomRight,
           kBottomRight);
}

void build_panel(engine::SceneObject& canvas, const std::string& name, Scheme scheme, bool manual) {
    engine::SceneObject& panel = hidden(cover(canvas, name));
    const Vec2 corner{kMargin};
    switch (scheme) {
        case Scheme::Pad_1:  // both arrows on the left, the pedals on the right
            steering_button(panel, "Btn_Left", {kBottomLeft, corner, kSteerSize, kBottomLeft}, "<", true);
            steering_button(panel, "Btn_Right",
                            {kBottomLeft, Vec2(kMargin + kSteerSize.x + 20.0f, kMargin), kSteerSize, kBottomLeft}, ">",
                            false);
            corner_pedals(panel, manual);
            break;
        case Scheme::Pad_2:  // an arrow in each corner, the pedals between them
            steering_button(panel, "Btn_Left", {kBottomLeft, corner, kSteerSize, kBottomLeft}, "<", true);
            steering_button(panel, "Btn_Right", {kBottomRight, Vec2(-kMargin, kMargin), kSteerSize, kBottomRight}, ">",
                            false);
            pedals(panel, manual, Vec2(90.0f, kMargin), Vec2(-90.0f, kMargin), kBottom, kBottom);
            break;
        case Scheme::Tilt:  // the device steers: brake on the left, throttle on the right
            if (manual)
                local(button(panel, "Btn_Accel", {kBottomRight, Vec2(-kMargin, kMargin), kAccelSize, kBottomRight},
                             "hud_btn_accel", "GAS", kPedalLabelSize),
                      text_row::Race_Throttle);
            local(button(panel, "Btn_Brake", {kBottomLeft, corner, kBrakeSize, kBottomLeft}, "hud_btn_brake", "BRAKE",
                         kPedalLabelSize),
                  text_row::Race_Brake);
            break;
        case Scheme::Wheel: {  // a wheel on the left, turned by dragging across it
            ui::Button& wheel =
                button(panel, "Btn_Handle", {kBottomLeft, Vec2(150.0f), Vec2(240.0f)}, "hud_steering_wheel_back");
            sprite(node(wheel.object(), "IMG_Spoke", {kCentre, Vec2(0.0f), Vec2(240.0f)}), "hud_steering_wheel");
            image(node(wheel.object(), "IMG_Top", {kTop, Vec2(0.0f, -4.0f), Vec2(14.0f, 22.0f), kTop}), kRed);
            corner_pedals(panel, manual);
            break;
        }
    }
}

}  // namespace

void build_control_panels(engine::SceneObject& canvas) {
    const Scheme schemes[] = {Scheme::Pad_1, Scheme::Pad_2, Scheme::Tilt, Scheme::Wheel};
    for (bool manual : {true, false})
        for (int i = 0; i < 4; ++i)
            build_panel(canvas, std::string(manual ? "Panel_M_" : "Panel_A_") + std::to_string(i + 1), schemes[i],
                        manual);
}

}  // namespace scenes::hud
