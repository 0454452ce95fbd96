/*
 * Reads and moves a canvas object's rectangle, with the position kept only in the transform. Size
 * and screen queries ask for a new layout on each call, so callers needing several values should
 * fetch layout() once.
 */
#include "ui/rect.h"

#include "engine/scene_object.h"
#include "ui/canvas.h"

namespace ui {

using engine::Vec2;

Vec2 Rect::anchored_position() const { return Vec2(transform().local_position()); }

void Rect::set_anchored_position(Vec2 position) {
    // Local z is carried over, since the anchored position covers only x and y.
    transform().set_local_position(engine::Vec3(position, transform().local_position().z));
}

void Rect::set_anchor(Vec2 anchor) { anchor_min = anchor_max = anchor; }

void Rect::stretch(Vec2 delta) {
    anchor_min = Vec2(0.0f);
    anchor_max = Vec2(1.0f);
    size_delta = delta;
}

Vec2 Rect::size() const { return layout().size; }
RectLayout Rect::layout() const { return layout_of(object()); }
ScreenRect Rect::screen_rect() const { return layout().screen_rect(); }
bool Rect::contains(Vec2 screen_point) const { return screen_rect().contains(screen_point); }
Vec2 Rect::screen_position() const { return layout().pivot_position; }

void Rect::set_screen_position(Vec2 screen_point) {
    if (object().get<Canvas>()) return;  // a canvas always covers the screen
    RectLayout parent_layout = parent_layout_of(object());
    // Dividing by a zero scale would put infinity or NaN into the transform, so the object stays
    // put.
    if (parent_layout.scale.x == 0.0f || parent_layout.scale.y == 0.0f) return;
    // Pixels become parent units before the anchor reference comes off: 200 pixels from the
    // parent's pivot at scale 2 is 100 units.
    set_anchored_position((screen_point - parent_layout.pivot_position) / parent_layout.scale -
                          anchor_reference(parent_layout, this));
}

void mirror_horizontally(Rect& rect) {
    // Saved because the next line overwrites it; anchors 0.1 and 0.3 become 0.7 and 0.9, keeping
    // min below max.
    const float min_x = rect.anchor_min.x;
    rect.anchor_min.x = 1.0f - rect.anchor_max.x;
    rect.anchor_max.x = 1.0f - min_x;
    rect.pivot.x = 1.0f - rect.pivot.x;
    const engine::Vec2 position = rect.anchored_position();
    rect.set_anchored_position({-position.x, position.y});
}

}  // namespace ui
