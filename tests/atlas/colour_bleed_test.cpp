/*
 * Checks on tiny pictures how colour spreads from visible pixels into transparent ones while alpha
 * stays as it was. Each test sets a few pixels, runs a number of passes and compares the result.
 */
#include "tools/atlas/colour_bleed.h"

#include <gtest/gtest.h>

#include "tests/atlas/png_read.h"

namespace atlas {
namespace {

void set(RgbaImage& image, int x, int y, Rgba value) {
    for (int c = 0; c < 4; ++c) image.at(x, y)[c] = static_cast<std::uint8_t>(value[c]);
}

TEST(BleedColour, TransparentPixelsTakeTheirVisibleNeighboursColourAndStayTransparent) {
    RgbaImage row(5, 1);
    set(row, 0, 0, {200, 40, 10, 255});
    // Each pass reaches one pixel further: the first colours pixel 1, the second carries it on to
    // pixel 2, and pixel 3 is out of reach.
    bleed_colour_into_transparent(row, 2);
    EXPECT_EQ(pixel(row, 0, 0), (Rgba{200, 40, 10, 255}));
    EXPECT_EQ(pixel(row, 1, 0), (Rgba{200, 40, 10, 0}));
    EXPECT_EQ(pixel(row, 2, 0), (Rgba{200, 40, 10, 0}));
    EXPECT_EQ(pixel(row, 3, 0), (Rgba{0, 0, 0, 0})) << "beyond the passes nothing changes";
}

TEST(BleedColour, APixelBetweenTwoColoursTakesTheirAverage) {
    RgbaImage row(3, 1);
    set(row, 0, 0, {255, 0, 0, 128});
    set(row, 2, 0, {0, 0, 255, 255});
    bleed_colour_into_transparent(row, 1);
    // 255 / 2 rounds down to 127. The half-transparent red counts as much as the opaque blue, so
    // alpha does not weight the average.
    EXPECT_EQ(pixel(row, 1, 0), (Rgba{127, 0, 127, 0}));
    EXPECT_EQ(pixel(row, 0, 0), (Rgba{255, 0, 0, 128})) << "visible pixels keep their colour";
}

TEST(BleedColour, AnAllTransparentPictureIsLeftAlone) {
    RgbaImage blank(4, 4);
    bleed_colour_into_transparent(blank, 3);
    for (std::uint8_t byte : blank.pixels) EXPECT_EQ(byte, 0);
}

}  // namespace
}  // namespace atlas
