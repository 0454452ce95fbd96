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
constexpr Vec2 kPedalSize{150.0f};

void steering_button(engine::SceneObject& panel, const char* name, const Place& place, const char* arrow, bool left) {
    ui::Button& steer = button(panel, name, place, kButtonControl, arrow);
    auto& blink = steer.object().add<Tutorial_Btn>();
    (left ? blink.m_Left : blink.m_Right) = 1;
}

void pedals(engine::SceneObject& panel, bool manual, Vec2 accel_offset, Vec2 brake_offset, Vec2 anchor, Vec2 pivot) {
    if (manual) button(panel, "Btn_Accel", {anchor, accel_offset, kPedalSize, pivot}, kButtonControl, "GAS");
    // With automatic throttle the brake takes the throttle's place.
    button(panel, "Btn_Brake", {anchor, manual ? brake_offset : accel_offset, kPedalSize * 0.9f, pivot}, kButtonControl,
           "BRAKE");
}

void build_panel(engine::SceneObject& canvas, const std::string& name, Scheme scheme, bool manual) {
    engine::SceneObject& panel = hidden(cover(canvas, name));
    switch (scheme) {
        case Scheme::Pad_1:  // both arrows on the left, the pedals on the right
            steering_button(panel, "Btn_Left", {kBottomLeft, Vec2(30.0f), kSteerSize, kBottomLeft}, "<", true);
            steering_button(panel, "Btn_Right", {kBottomLeft, Vec2(200.0f, 30.0f), kSteerSize, kBottomLeft}, ">",
                            false);
            pedals(panel, manual, Vec2(-30.0f, 30.0f), Vec2(-200.0f, 30.0f), kBottomRight, kBottomRight);
            break;
        case Scheme::Pad_2:  // an arrow in each corner, the pedals between them
            steering_button(panel, "Btn_Left", {kBottomLeft, Vec2(30.0f), kSteerSize, kBottomLeft}, "<", true);
            steering_button(panel, "Btn_Right", {kBottomRight, Vec2(-30.0f, 30.0f), kSteerSize, kBottomRight}, ">",
                            false);
            pedals(panel, manual, Vec2(90.0f, 30.0f), Vec2(-90.0f, 30.0f), kBottom, kBottom);
            break;
        case Scheme::Tilt:  // the device steers: brake on the left, throttle on the right
            if (manual)
                button(panel, "Btn_Accel", {kBottomRight, Vec2(-30.0f, 30.0f), kPedalSize, kBottomRight},
                       kButtonControl, "GAS");
            button(panel, "Btn_Brake", {kBottomLeft, Vec2(30.0f), kPedalSize * 0.9f, kBottomLeft}, kButtonControl,
                   "BRAKE");
            break;
        case Scheme::Wheel: {  // a wheel on the left, turned by dragging across it
            ui::Button& wheel = button(panel, "Btn_Handle", {kBottomLeft, Vec2(150.0f), Vec2(240.0f)}, kButtonControl);
            image(node(wheel.object(), "IMG_Spoke", {kCentre, Vec2(0.0f), Vec2(220.0f, 24.0f)}),
                  Vec4(0.1f, 0.1f, 0.1f, 0.8f));
            image(node(wheel.object(), "IMG_Top", {kTop, Vec2(0.0f, -6.0f), Vec2(24.0f, 40.0f), kTop}), kRed);
            pedals(panel, manual, Vec2(-30.0f, 30.0f), Vec2(-200.0f, 30.0f), kBottomRight, kBottomRight);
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
