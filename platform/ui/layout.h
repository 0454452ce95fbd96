#pragma once
// Screen geometry of canvas objects. Screen points are pixels with the origin at the
// bottom-left corner, as the input reports them.
#include "engine/math.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace ui {

class Rect;

// An axis-aligned rectangle on screen; it holds the points with min <= p < max.
struct ScreenRect {
    engine::Vec2 min{0.0f};
    engine::Vec2 max{0.0f};

    static ScreenRect spanning(engine::Vec2 a, engine::Vec2 b);
    engine::Vec2 size() const { return max - min; }
    engine::Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(engine::Vec2 point) const;
};

// Where a canvas object lies on screen: its pivot in pixels, the pixels per local unit
// (the canvas scale times every local scale on the way down) and its size in local units.
struct RectLayout {
    engine::Vec2 pivot_position{0.0f};
    engine::Vec2 scale{1.0f};
    engine::Vec2 size{0.0f};
    engine::Vec2 pivot{0.5f};

    ScreenRect screen_rect() const;
};

// The layout of an object placed in its parent's layout by its Rect (an object without one
// fills its parent) and by its transform's local position and scale.
RectLayout place_child(const RectLayout& parent, const Rect* rect, const engine::Transform& transform);

// The point of the parent, in the parent's local units from its pivot, from which the
// object's local position is measured: between its anchors, weighted by its own pivot.
engine::Vec2 anchor_reference(const RectLayout& parent, const Rect* rect);

// The layout of any object: through its parents up to the nearest canvas, which covers the
// whole screen. An object on no canvas is laid out on the bare screen at scale 1.
RectLayout layout_of(const engine::SceneObject& object);
// The layout the object is placed in: its parent's, or the bare screen's for a root object.
RectLayout parent_layout_of(const engine::SceneObject& object);

}  // namespace ui
