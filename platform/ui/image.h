#pragma once
// A picture on a canvas: a sprite (or a plain colour when there is none) tinted by its colour,
// shown in full or filled part way. The fill amount 0..1 shows that share of the picture:
// horizontally from the left (or the right), vertically from the bottom (or the top), or as
// a sweep around the centre starting at one edge (radial 360).
#include <memory>
#include <vector>

#include "engine/resources.h"
#include "ui/graphic.h"
#include "ui/layout.h"

namespace ui {

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal fills start at the left unless the origin is Right; vertical fills start at the
// bottom unless it is Top; radial fills start at the middle of the named edge.
enum class FillOrigin { Bottom, Right, Top, Left };

// The part of an image to draw as a triangle fan: points[0] is the hub and the others go round
// the rim in order. Empty when nothing shows.
struct FillShape {
    std::vector<engine::Vec2> points;  // screen pixels
    std::vector<engine::Vec2> uvs;     // 0..1 across the sprite, from its bottom-left corner
};

class Image : public Graphic {
public:
    Image() : Graphic(true) {}

    std::shared_ptr<engine::Sprite> sprite;
    FillMethod fill_method = FillMethod::Horizontal;
    FillOrigin fill_origin = FillOrigin::Bottom;
    bool fill_clockwise = true;  // radial fills only

    float fill_amount() const { return fill_amount_; }
    // Clamped to 0..1 (a value that is not a number counts as 0).
    void set_fill_amount(float amount);

    FillShape fill_shape(const ScreenRect& rect) const;

private:
    float fill_amount_ = 1.0f;
};

}  // namespace ui
