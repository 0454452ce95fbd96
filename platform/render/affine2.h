#pragma once
// A 2D affine map of screen points: rotations of canvas objects about their pivots, composed
// down the canvas tree.
#include <cmath>

#include "engine/math.h"

namespace render {

struct Affine2 {
    engine::Vec2 x_axis{1.0f, 0.0f};
    engine::Vec2 y_axis{0.0f, 1.0f};
    engine::Vec2 offset{0.0f};

    engine::Vec2 apply(engine::Vec2 p) const { return x_axis * p.x + y_axis * p.y + offset; }
    bool is_translation() const { return x_axis == engine::Vec2(1.0f, 0.0f) && y_axis == engine::Vec2(0.0f, 1.0f); }

    // Counter-clockwise by `radians` about `pivot` (screen y points up).
    static Affine2 rotation_about(engine::Vec2 pivot, float radians) {
        const float c = std::cos(radians), s = std::sin(radians);
        Affine2 a{{c, s}, {-s, c}, {0.0f, 0.0f}};
        a.offset = pivot - a.apply(pivot);
        return a;
    }
    // This map after `inner`: apply(inner.apply(p)).
    Affine2 after(const Affine2& inner) const {
        return {x_axis * inner.x_axis.x + y_axis * inner.x_axis.y, x_axis * inner.y_axis.x + y_axis * inner.y_axis.y,
                apply(inner.offset)};
    }
};

}  // namespace render
