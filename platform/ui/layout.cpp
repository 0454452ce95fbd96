/*
 * Computes where an object lies on screen by composing layouts from the nearest canvas, or the
 * bare screen, down to it. layout_of() and parent_layout_of() call each other up the hierarchy
 * until they reach one of those, then place_child() applies anchors, position and scale on the way
 * back. Nothing is kept between calls, so each one walks the parents again.
 */
#include "ui/layout.h"

#include <glm/common.hpp>

#include "engine/runtime.h"
#include "ui/canvas.h"
#include "ui/rect.h"

namespace ui {

using engine::Vec2;

namespace {

// An object without a Rect stretches over its parent, so plain grouping objects do not
// move or resize what is below them.
struct Placement {
    Vec2 anchor_min{0.0f}, anchor_max{1.0f}, pivot{0.5f}, size_delta{0.0f};
};

Placement placement_of(const Rect* rect) {
    if (!rect) return {};
    return {rect->anchor_min, rect->anchor_max, rect->pivot, rect->size_delta};
}

Vec2 reference_point(const RectLayout& parent, const Placement& p) {
    Vec2 lower_left = -parent.pivot * parent.size;
    Vec2 anchor_low = lower_left + p.anchor_min * parent.size;
    Vec2 anchor_high = lower_left + p.anchor_max * parent.size;
    // For a 200 by 100 parent with a centred pivot and both anchors at (1, 1), lower_left is
    // (-100, -50) and the result is (100, 50).
    return anchor_low + (anchor_high - anchor_low) * p.pivot;
}

}  // namespace

// Sorting the corners keeps min <= max when a negative scale mirrors the object.
ScreenRect ScreenRect::spanning(Vec2 a, Vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }

bool ScreenRect::contains(Vec2 point) const {
    return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
}

ScreenRect RectLayout::screen_rect() const {
    return ScreenRect::spanning(pivot_position - scale * pivot * size, pivot_position + scale * (1.0f - pivot) * size);
}

Vec2 anchor_reference(const RectLayout& parent, const Rect* rect) {
    return reference_point(parent, placement_of(rect));
}

RectLayout place_child(const RectLayout& parent, const Rect* rect, const engine::Transform& transform) {
    Placement p = placement_of(rect);
    Vec2 local_position(transform.local_position());
    RectLayout child;
    child.pivot = p.pivot;
    // With equal anchors the size is size_delta alone; with anchors 0 and 1 size_delta is added to
    // the parent's full size.
    child.size = (p.anchor_max - p.anchor_min) * parent.size + p.size_delta;
    // Only the parent's scale applies to the offset, so an object's own scale resizes it around
    // its pivot without moving the pivot.
    child.pivot_position = parent.pivot_position + parent.scale * (reference_point(parent, p) + local_position);
    child.scale = parent.scale * Vec2(transform.local_scale());
    return child;
}

RectLayout parent_layout_of(const engine::SceneObject& object) {
    if (const engine::Transform* parent = object.transform().parent()) return layout_of(parent->object());
    const engine::Application& app = object.runtime().application();
    RectLayout screen;
    screen.size = Vec2(static_cast<float>(app.screen_width), static_cast<float>(app.screen_height));
    screen.pivot_position = screen.size * 0.5f;
    return screen;
}

RectLayout layout_of(const engine::SceneObject& object) {
    if (const Canvas* canvas = object.get<Canvas>()) return canvas->root_layout();
    return place_child(parent_layout_of(object), object.get<Rect>(), object.transform());
}

}  // namespace ui
