/*
 * Spreads the colour of visible pixels into the fully transparent ones around them, one ring per
 * pass, leaving alpha alone.
 */
#include "tools/atlas/colour_bleed.h"

#include <array>

namespace atlas {

void bleed_colour_into_transparent(RgbaImage& image, int passes) {
    const int w = image.width;
    const int h = image.height;
    // Marks pixels that have a colour to give: at first those with alpha above 0, later also the
    // filled ones. Alpha cannot tell the latter apart, since it stays 0.
    std::vector<bool> coloured(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) coloured[static_cast<std::size_t>(y) * w + x] = image.at(x, y)[3] > 0;

    for (int pass = 0; pass < passes; ++pass) {
        // New pixels are marked in a copy. Marking them in place would let colour run right and
        // down through the picture within a single pass.
        std::vector<bool> next = coloured;
        bool changed = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (coloured[static_cast<std::size_t>(y) * w + x]) continue;
                std::array<int, 3> sum{};
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        if (!coloured[static_cast<std::size_t>(ny) * w + nx]) continue;
                        const std::uint8_t* n = image.at(nx, ny);
                        for (int c = 0; c < 3; ++c) sum[c] += n[c];
                        ++count;
                    }
                }
                if (count == 0) continue;
                std::uint8_t* p = image.at(x, y);
                // A whole-number mean of the coloured neighbours: reds of 255 and 100 give 177.
                for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(sum[c] / count);
                next[static_cast<std::size_t>(y) * w + x] = true;
                changed = true;
            }
        }
        coloured.swap(next);
        // A pass that fills nothing leaves nothing for later ones, as in a fully opaque or fully
        // transparent picture.
        if (!changed) break;
    }
}

}  // namespace atlas
