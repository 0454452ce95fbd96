/*
 * Turns a fill amount into a triangle fan of screen points with matching sprite coordinates.
 * Straight fills and a full radial one are four-cornered quads; a partial radial one is a hub with
 * a rim that follows the rectangle's edges. Points and uvs are added in step, so the same index in
 * both describes one vertex.
 */
#include "ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace ui {

using engine::Vec2;

namespace {

FillShape quad(const ScreenRect& rect, Vec2 uv_min, Vec2 uv_max) {
    Vec2 size = rect.size();
    Vec2 low = rect.min + uv_min * size;
    Vec2 high = rect.min + uv_max * size;
    return {{low, {high.x, low.y}, high, {low.x, high.y}},
            {uv_min, {uv_max.x, uv_min.y}, uv_max, {uv_min.x, uv_max.y}}};
}

// The point where a ray from the centre at this angle leaves the square [-1, 1]².
Vec2 square_rim(float degrees) {
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    Vec2 direction(std::cos(radians), std::sin(radians));
    // Dividing by the larger component puts it at 1 or -1: 45 degrees gives the corner (1, 1), 90
    // degrees the edge middle (0, 1).
    return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

// Degrees, counterclockwise from the middle of the right edge.
float start_angle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right:
            return 0.0f;
        case FillOrigin::Top:
            return 90.0f;
        case FillOrigin::Left:
            return 180.0f;
        case FillOrigin::Bottom:
            break;
    }
    return -90.0f;
}

FillShape radial(const ScreenRect& rect, FillOrigin origin, bool clockwise, float amount) {
    float start = start_angle(origin);
    float sweep = amount * 360.0f;
    float turn = clockwise ? -1.0f : 1.0f;
    // Rim: the start, the corners passed on the way (by their distance along the sweep), the end.
    std::array<std::pair<float, float>, 6> rim{};
    std::size_t count = 0;
    rim[count++] = {0.0f, start};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Adding 720 keeps the value positive for fmod whichever way the sweep turns. Clockwise
        // from the bottom (-90), corner 225 gives -315 + 720 = 405, which is 45 degrees along.
        float along = std::fmod((corner - start) * turn + 720.0f, 360.0f);
        // The strict bounds leave out a corner that coincides with the start or the end, since
        // those two are added on their own.
        if (along > 0.0f && along < sweep) rim[count++] = {along, corner};
    }
    for (std::size_t i = 1; i < count; ++i)  // by distance along the sweep (a handful: insertion)
        for (std::size_t j = i; j > 0 && rim[j] < rim[j - 1]; --j) std::swap(rim[j], rim[j - 1]);
    rim[count++] = {sweep, start + turn * sweep};

    Vec2 centre = rect.center();
    Vec2 half = rect.size() * 0.5f;
    FillShape shape{{centre}, {Vec2(0.5f)}};
    for (std::size_t i = 0; i < count; ++i) {
        const float angle = rim[i].second;
        Vec2 unit = square_rim(angle);
        shape.points.push_back(centre + unit * half);
        shape.uvs.push_back((unit + 1.0f) * 0.5f);
    }
    return shape;
}

}  // namespace

// std::clamp would let a NaN through, and fill_shape() would not catch it with its test for zero.
void Image::set_fill_amount(float amount) { fill_amount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

FillShape Image::fill_shape(const ScreenRect& rect) const {
    float a = fill_amount_;
    if (a <= 0.0f) return {};
    switch (fill_method) {
        case FillMethod::Horizontal:
            return fill_origin == FillOrigin::Right ? quad(rect, {1.0f - a, 0.0f}, {1.0f, 1.0f})
                                                    : quad(rect, {0.0f, 0.0f}, {a, 1.0f});
        case FillMethod::Vertical:
            return fill_origin == FillOrigin::Top ? quad(rect, {0.0f, 1.0f - a}, {1.0f, 1.0f})
                                                  : quad(rect, {0.0f, 0.0f}, {1.0f, a});
        case FillMethod::Radial360:
            // A full sweep would start and end at the same rim point, so the plain quad stands in
            // for it.
            if (a >= 1.0f) return quad(rect, Vec2(0.0f), Vec2(1.0f));
            return radial(rect, fill_origin, fill_clockwise, a);
    }
    return {};
}

}  // namespace ui
