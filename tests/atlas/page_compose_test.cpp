/*
 * Checks how a sprite is copied onto a page with its border pixels repeated into the padding. One
 * test compares each page pixel with a value worked out from its position, the other tries
 * positions on both sides of the page limits.
 */
#include "tools/atlas/page_compose.h"

#include <gtest/gtest.h>

#include "tests/atlas/png_read.h"

namespace atlas {
namespace {

// A 3x2 sprite whose every pixel is different: red = 10 + x, green = 20 + y.
RgbaImage numbered_sprite() {
    RgbaImage sprite(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            std::uint8_t* p = sprite.at(x, y);
            p[0] = static_cast<std::uint8_t>(10 + x);
            p[1] = static_cast<std::uint8_t>(20 + y);
            p[2] = 99;
            p[3] = 255;
        }
    return sprite;
}

TEST(PlaceWithExtrudedEdges, CopiesTheSpriteAndRepeatsItsEdgesIntoThePadding) {
    RgbaImage page(12, 10);
    const RgbaImage sprite = numbered_sprite();
    // The sprite's corner goes to (4, 3), so with its padding it covers x 2 to 8 and y 1 to 6.
    place_with_extruded_edges(page, sprite, 4, 3, 2);
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
            const int sx = x - 4;
            const int sy = y - 3;
            const bool in_padding = sx >= -2 && sx < 3 + 2 && sy >= -2 && sy < 2 + 2;
            SCOPED_TRACE(::testing::Message() << "page pixel " << x << "," << y);
            // Pixels outside the padding must still be blank, which catches writing too far.
            if (!in_padding) {
                EXPECT_EQ(pixel(page, x, y), (Rgba{0, 0, 0, 0}));
                continue;
            }
            // Clamping gives the nearest sprite pixel. Page pixel (2, 1) is at (-2, -2) from the
            // sprite, clamps to (0, 0) and expects red 10 and green 20.
            const int cx = std::clamp(sx, 0, 2);
            const int cy = std::clamp(sy, 0, 1);
            EXPECT_EQ(pixel(page, x, y), (Rgba{10 + cx, 20 + cy, 99, 255}));
        }
    }
}

TEST(PlaceWithExtrudedEdges, RefusesPaddingThatLeavesThePage) {
    RgbaImage page(8, 8);
    const RgbaImage sprite = numbered_sprite();
    // 1 - 2 is -1, past the left edge, while the height just fits.
    EXPECT_THROW(place_with_extruded_edges(page, sprite, 1, 4, 2), std::out_of_range);
    // 4 + 3 + 2 and 5 + 2 + 2 both come to 9 on a page of 8.
    EXPECT_THROW(place_with_extruded_edges(page, sprite, 4, 5, 2), std::out_of_range);
    // The padding starts exactly at 0 here, and in the next call it ends exactly at 8 on both
    // axes.
    EXPECT_NO_THROW(place_with_extruded_edges(page, sprite, 2, 2, 2));
    EXPECT_NO_THROW(place_with_extruded_edges(page, sprite, 3, 4, 2));
}

}  // namespace
}  // namespace atlas
