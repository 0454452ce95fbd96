#pragma once
// A picture on a canvas: a sprite (or a plain colour when there is none) tinted by its colour,
// shown in full or filled part way. The fill amount 0..1 shows that share of the picture:
// horizontally from the left (or the right), vertically from the bottom (or the top), or as
// a sweep around the centre starting at one edge (radial 360).
#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>

#include "engine/resources.h"
#include "ui/graphic.h"
#include "ui/layout.h"

namespace ui {

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal fills start at the left unless the origin is Right; vertical fills start at the
// bottom unless it is Top; radial fills start at the middle of the named edge.
enum class FillOrigin { Bottom, Right, Top, Left };

// Up to eight points held in place: fill shapes are made for every gauge drawn every frame,
// and the most a shape has is eight (a radial fill's hub, start, four corners and end).
class ShapePoints {
public:
    static constexpr std::size_t kCapacity = 8;

    ShapePoints() = default;
    ShapePoints(std::initializer_list<engine::Vec2> points) {
        for (const engine::Vec2& p : points) push_back(p);
    }
    // Points past the capacity are dropped (no shape has that many).
    void push_back(engine::Vec2 point) {
        if (size_ < kCapacity) points_[size_++] = point;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const engine::Vec2& operator[](std::size_t i) const { return points_[i]; }
    const engine::Vec2* data() const { return points_.data(); }
    const engine::Vec2* begin() const { return points_.data(); }
    const engine::Vec2* end() const { return points_.data() + size_; }

private:
    std::array<engine::Vec2, kCapacity> points_{};
    std::size_t size_ = 0;
};

// The part of an image to draw as a triangle fan: points[0] is the hub and the others go round
// the rim in order. Empty when nothing shows.
struct FillShape {
    ShapePoints points;  // screen pixels
    ShapePoints uvs;     // 0..1 across the sprite, from its bottom-left corner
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
