/*
 * Keeps a number within a range and mirrors it in the fill and handle anchors. Pointer input and
 * range changes both go through set_value, which clamps, stores, refreshes the parts and then
 * notifies.
 */
#include "ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"
#include "ui/rect.h"

namespace ui {

void Slider::set_value(float value, Notify notify) {
    // std::clamp would let NaN through, and NaN differs from itself, so every later call would
    // count as a change.
    if (std::isnan(value)) return;
    value = std::clamp(value, min_, max_);
    bool changed = value != value_;
    value_ = value;
    refresh_parts();
    if (changed && notify == Notify::Yes) on_value_changed.emit(value_);
}

void Slider::set_range(float min_value, float max_value) {
    min_ = std::min(min_value, max_value);
    max_ = std::max(min_value, max_value);
    set_value(value_);
}

float Slider::normalized_value() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::on_start() { refresh_parts(); }

void Slider::pointer_down(const PointerInfo& pointer) { drag_to(pointer.position); }
void Slider::pointer_drag(const PointerInfo& pointer) { drag_to(pointer.position); }

void Slider::drag_to(engine::Vec2 screen_point) {
    ScreenRect area = layout_of(object()).screen_rect();
    float width = area.size().x;
    if (width <= 0.0f) return;
    // With an area from x 100 to 300, a pointer at 150 gives t = 0.25.
    float t = std::clamp((screen_point.x - area.min.x) / width, 0.0f, 1.0f);
    set_value(min_ + t * (max_ - min_));
}

void Slider::refresh_parts() {
    float t = normalized_value();
    if (fill_rect) fill_rect->anchor_max.x = t;
    if (handle_rect) handle_rect->anchor_min.x = handle_rect->anchor_max.x = t;
}

}  // namespace ui
