/*
 * Checks the polygon that a partly filled image is drawn with: its points on screen and the
 * matching texture coordinates. Linear fills are compared with a rectangle worked out from the
 * expected share, radial ones with points written out by hand. In both, y grows upwards and the
 * order of points counts. The images belong to no scene, since the shape depends only on the fill
 * settings and the rect passed in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/image.h"

using engine::Vec2;
using ui::FillMethod;
using ui::FillOrigin;

namespace {

void expect_points(const ui::ShapePoints& actual, const std::vector<Vec2>& expected) {
    // Stops this helper before the loop can index past the shorter list; the calling test carries
    // on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f);
    }
}

ui::FillShape fill(FillMethod method, FillOrigin origin, float amount, const ui::ScreenRect& rect,
                   bool clockwise = true) {
    ui::Image img;
    img.fill_method = method;
    img.fill_origin = origin;
    img.fill_clockwise = clockwise;
    img.set_fill_amount(amount);
    return img.fill_shape(rect);
}

struct LinearCase {
    const char* what;
    FillMethod method;
    FillOrigin origin;
    float amount;
    Vec2 uv_min, uv_max;
};

// The first case pairs a horizontal fill with Bottom, an origin off its axis, and expects it to
// start from the left.
const LinearCase kLinearCases[] = {
    {"horizontal from the left by default", FillMethod::Horizontal, FillOrigin::Bottom, 0.25f, {0, 0}, {0.25f, 1}},
    {"horizontal from the right", FillMethod::Horizontal, FillOrigin::Right, 0.25f, {0.75f, 0}, {1, 1}},
    {"vertical from the bottom", FillMethod::Vertical, FillOrigin::Bottom, 0.4f, {0, 0}, {1, 0.4f}},
    {"vertical from the top", FillMethod::Vertical, FillOrigin::Top, 0.4f, {0, 0.6f}, {1, 1}},
    {"a full fill is the whole picture", FillMethod::Horizontal, FillOrigin::Left, 1.0f, {0, 0}, {1, 1}},
    {"a full radial fill is the whole picture", FillMethod::Radial360, FillOrigin::Top, 1.0f, {0, 0}, {1, 1}},
};

// Neither square nor at the origin, so that swapped axes or a forgotten offset show up.
const ui::ScreenRect kGauge{{100, 50}, {300, 150}};

}  // namespace

TEST(ui_ImageFill, LinearFillsShowTheirShareFromTheOrigin) {
    for (const LinearCase& c : kLinearCases) {
        SCOPED_TRACE(c.what);
        ui::FillShape shape = fill(c.method, c.origin, c.amount, kGauge);
        Vec2 size = kGauge.size();
        // For the fill from the right, u 0.75..1 of a width of 200 starting at 100 gives x
        // 250..300.
        Vec2 low = kGauge.min + c.uv_min * size, high = kGauge.min + c.uv_max * size;
        expect_points(shape.points, {low, {high.x, low.y}, high, {low.x, high.y}});
        expect_points(shape.uvs, {c.uv_min, {c.uv_max.x, c.uv_min.y}, c.uv_max, {c.uv_min.x, c.uv_max.y}});
    }
}

TEST(ui_ImageFill, RadialFillSweepsFromItsEdgeRoundTheCorners) {
    const ui::ScreenRect square{{0, 0}, {100, 100}};
    {
        SCOPED_TRACE("a quarter from the top, clockwise");
        ui::FillShape shape = fill(FillMethod::Radial360, FillOrigin::Top, 0.25f, square);
        // The centre comes first, then the start on the rim, the corners passed, and the end. A
        // quarter turn from the top middle passes (100, 100) and ends at the right middle.
        expect_points(shape.points, {{50, 50}, {50, 100}, {100, 100}, {100, 50}});
        expect_points(shape.uvs, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}});
    }
    {
        SCOPED_TRACE("a half from the bottom, counter-clockwise");
        ui::FillShape shape = fill(FillMethod::Radial360, FillOrigin::Bottom, 0.5f, square, false);
        expect_points(shape.points, {{50, 50}, {50, 0}, {100, 0}, {100, 100}, {50, 100}});
    }
    {
        SCOPED_TRACE("an eighth from the right ends exactly on a corner, which is not repeated");
        ui::FillShape shape = fill(FillMethod::Radial360, FillOrigin::Right, 0.125f, square);
        // Clockwise from the right middle, 45 degrees reach (100, 0), which is both corner and end
        // point.
        expect_points(shape.points, {{50, 50}, {100, 50}, {100, 0}});
    }
    {
        SCOPED_TRACE("three quarters from the left, clockwise, on a wide rect");
        ui::FillShape shape = fill(FillMethod::Radial360, FillOrigin::Left, 0.75f, kGauge);
        // The centre is (200, 100). The sweep climbs from the left middle, passes three corners
        // and ends at the bottom middle: quarter turns end at the middle of a side even when the
        // rect is not square.
        expect_points(shape.points, {{200, 100}, {100, 100}, {100, 150}, {300, 150}, {300, 50}, {200, 50}});
    }
}

TEST(ui_ImageFill, EmptyFillShowsNothing) {
    for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360})
        EXPECT_TRUE(fill(method, FillOrigin::Bottom, 0.0f, kGauge).points.empty());
}

TEST(ui_ImageFill, FillAmountStaysWithinZeroAndOne) {
    ui::Image img;
    EXPECT_FLOAT_EQ(img.fill_amount(), 1.0f);
    img.set_fill_amount(1.5f);
    EXPECT_FLOAT_EQ(img.fill_amount(), 1.0f);
    img.set_fill_amount(-0.2f);
    EXPECT_FLOAT_EQ(img.fill_amount(), 0.0f);
    img.set_fill_amount(0.3f);
    // The amount is 0.3 beforehand, so reading 0 shows that NaN is turned into 0 rather than
    // ignored.
    img.set_fill_amount(std::nanf(""));
    EXPECT_FLOAT_EQ(img.fill_amount(), 0.0f);
}
