#pragma once
// Gives fully transparent pixels near a picture's edge the colour of their visible
// neighbours (alpha stays 0). With straight-alpha blending a bilinear sample between a visible
// and a transparent pixel then fades the visible colour out instead of mixing in black.
#include "tools/atlas/rgba_image.h"

namespace atlas {

// Each pass reaches one pixel further out from the visible ones.
void bleed_colour_into_transparent(RgbaImage& image, int passes);

}  // namespace atlas
