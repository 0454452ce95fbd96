#pragma once
// Copies a sprite onto an atlas page and repeats its outermost pixels into the padding around
// it, so that bilinear sampling at the sprite's edge reads the sprite and not its neighbour.
#include "tools/atlas/rgba_image.h"

namespace atlas {

// (x, y) is where the sprite's own top-left pixel goes; the `padding` pixels on every side of
// it must lie on the page.
void place_with_extruded_edges(RgbaImage& page, const RgbaImage& sprite, int x, int y, int padding);

}  // namespace atlas
