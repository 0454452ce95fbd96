/*
 * Renders small SVG texts and checks the outcome through picture size, sampled pixels and thrown
 * errors. Most tests share kFixture, whose regions are far enough apart that a sample point lands
 * well inside one flat colour, away from blended edges. The file test goes through a TempFolder,
 * and the rest pass the text straight in.
 */
#include "tools/atlas/svg_render.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/atlas/png_read.h"
#include "tests/atlas/temp_folder.h"

namespace atlas {
namespace {

// Left half opaque red, right half blue at half opacity, a green dot in the red half.
constexpr const char* kFixture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
  <rect x="0" y="0" width="20" height="20" fill="#ff0000"/>
  <rect x="20" y="0" width="20" height="20" fill="#0000ff" fill-opacity="0.5"/>
  <circle cx="6" cy="6" r="3" fill="#00ff00"/>
</svg>)";

// The tolerance absorbs rounding in rasterising and alpha conversion; the channel number in the
// message tells which of the four was off.
void expect_near(Rgba actual, Rgba expected, int tolerance) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual[c], expected[c], tolerance) << "channel " << c;
}

TEST(RenderSvg, DrawsThePictureAtItsOwnSizeInStraightAlpha) {
    const RenderedSvg svg = render_svg_text(kFixture);
    EXPECT_EQ(svg.image.width, 40);
    EXPECT_EQ(svg.image.height, 20);
    EXPECT_DOUBLE_EQ(svg.source_width, 40);
    EXPECT_DOUBLE_EQ(svg.source_height, 20);
    // (14, 14) is red because it lies about 11 pixels from the dot's centre at (6, 6), well beyond
    // its radius of 3.
    expect_near(pixel(svg.image, 14, 14), {255, 0, 0, 255}, 2);
    expect_near(pixel(svg.image, 6, 6), {0, 255, 0, 255}, 2);
    // half-transparent blue keeps its full colour; only the alpha is halved
    expect_near(pixel(svg.image, 30, 10), {0, 0, 255, 128}, 3);
}

TEST(RenderSvg, ScalesThePicture) {
    const RenderedSvg svg = render_svg_text(kFixture, 2.0);
    EXPECT_EQ(svg.image.width, 80);
    EXPECT_EQ(svg.image.height, 40);
    EXPECT_DOUBLE_EQ(svg.source_width, 40);
    // At scale 2 the dot's centre moves from (6, 6) to (12, 12), while source_width above stays at
    // the unscaled 40.
    expect_near(pixel(svg.image, 12, 12), {0, 255, 0, 255}, 2);
    expect_near(pixel(svg.image, 60, 20), {0, 0, 255, 128}, 3);
}

TEST(RenderSvg, AFractionalSizeRoundsUp) {
    const RenderedSvg svg = render_svg_text(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10.5" height="3"><rect width="10.5" height="3"/></svg>)");
    EXPECT_EQ(svg.image.width, 11);
    EXPECT_EQ(svg.image.height, 3);
}

TEST(RenderSvg, RendersAFile) {
    TempFolder folder;
    const auto file = folder.path() / "fixture.svg";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // renderer opens the file.
    std::ofstream(file) << kFixture;
    const RenderedSvg svg = render_svg_file(file);
    expect_near(pixel(svg.image, 14, 14), {255, 0, 0, 255}, 2);
}

TEST(RenderSvg, RejectsPicturesItCannotSizeOrRead) {
    // no width and height: the atlas would not know how large to draw it
    EXPECT_THROW(render_svg_text(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"/>)"),
                 std::runtime_error);
    // The text breaks off inside the opening tag, so this is a parse failure rather than a missing
    // size.
    EXPECT_THROW(render_svg_text("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\""), std::runtime_error);
    EXPECT_THROW(render_svg_file("/nonexistent/picture.svg"), std::runtime_error);
    EXPECT_THROW(render_svg_text(kFixture, 0.0), std::runtime_error);
}

}  // namespace
}  // namespace atlas
