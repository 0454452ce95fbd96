#pragma once
// The rectangle of a canvas object, placed in its parent's rectangle.
//
// The anchors mark a region of the parent (0..1 of its width and height). With both anchors
// at one point the object has the size `size_delta`; with anchors apart its size is the
// anchored region plus `size_delta` (so -20 is 10 units of margin on each side). The object's
// pivot sits at its anchored position from the anchor reference point (between the anchors,
// weighted by the pivot). The anchored position is the object's transform local position,
// so moving the transform (by code or by an animation) moves the rectangle. The transform's
// local scale scales the rectangle about its pivot, and everything below it. Rotation is
// left to drawing; hit tests use the unrotated rectangle.
#include "engine/component.h"
#include "engine/math.h"
#include "ui/layout.h"

namespace ui {

class Rect;
// Places the rect where its mirror image across its parent's vertical centre line lies:
// anchors, pivot and anchored position flipped left to right, size unchanged.
void mirror_horizontally(Rect& rect);

class Rect : public engine::Component {
public:
    engine::Vec2 anchor_min{0.5f};
    engine::Vec2 anchor_max{0.5f};
    engine::Vec2 pivot{0.5f};
    engine::Vec2 size_delta{100.0f};

    engine::Vec2 anchored_position() const;
    void set_anchored_position(engine::Vec2 position);

    // Fixed anchors at one point of the parent and a fixed size.
    void set_anchor(engine::Vec2 anchor);
    // Anchors over the whole parent, with this margin size (0: exactly the parent).
    void stretch(engine::Vec2 delta = engine::Vec2(0.0f));

    // The size in local units, once the anchors are applied to the parent's size.
    engine::Vec2 size() const;
    RectLayout layout() const;
    ScreenRect screen_rect() const;
    bool contains(engine::Vec2 screen_point) const;

    // The pivot's screen point; setting it changes the anchored position.
    engine::Vec2 screen_position() const;
    void set_screen_position(engine::Vec2 screen_point);
};

}  // namespace ui
