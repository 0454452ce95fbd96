#pragma once
// A horizontal slider with a value between its minimum and maximum. A pointer pressed on it
// sets the value from its position across the slider's rectangle and keeps setting it while
// it drags. The fill rectangle's right anchor and the handle's anchors follow the value.
#include "ui/control.h"
#include "ui/handlers.h"

namespace ui {

class Rect;

class Slider : public Control {
public:
    Rect* fill_rect = nullptr;
    Rect* handle_rect = nullptr;
    Handlers<float> on_value_changed;

    float value() const { return value_; }
    // Clamped to the range; the handlers run when the value changes.
    void set_value(float value, Notify notify = Notify::Yes);
    float min_value() const { return min_; }
    float max_value() const { return max_; }
    // Keeps the value inside the new range (an inverted range is put the right way round).
    void set_range(float min_value, float max_value);
    // Where the value lies in the range, 0..1.
    float normalized_value() const;

protected:
    void on_start() override;
    void pointer_down(const PointerInfo& pointer) override;
    void pointer_drag(const PointerInfo& pointer) override;

private:
    void drag_to(engine::Vec2 screen_point);
    void refresh_parts();

    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
};

}  // namespace ui
