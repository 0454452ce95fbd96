#pragma once
// What a canvas object shows: a colour (with alpha) and whether it catches the pointer.
// Only graphics that are raycast targets take part in pointer routing: a control is reached
// through a raycast graphic on its own object or below it.
// Animation clips fade a graphic through its alpha (the interface is header-only).
#include "anim/alpha_target.h"
#include "engine/component.h"
#include "engine/math.h"

namespace ui {

class Graphic : public engine::Component, public anim::AlphaTarget {
public:
    engine::Vec4 color{1.0f};
    bool raycast_target;

    void set_alpha(float alpha) override { color.w = alpha; }

    // Set by the control that uses this graphic to show its state (pressed, disabled).
    engine::Vec4 tint() const { return tint_; }
    void set_tint(engine::Vec4 tint) { tint_ = tint; }
    // The colour to draw with.
    engine::Vec4 draw_color() const { return color * tint_; }

protected:
    explicit Graphic(bool raycast_by_default) : raycast_target(raycast_by_default) {}

private:
    engine::Vec4 tint_{1.0f};
};

}  // namespace ui
