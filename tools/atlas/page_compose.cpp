/*
 * Copies a sprite onto a page and fills the padding around it with the nearest sprite pixels.
 */
#include "tools/atlas/page_compose.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace atlas {

void place_with_extruded_edges(RgbaImage& page, const RgbaImage& sprite, int x, int y, int padding) {
    // Checked before the first write, because at() does no bounds check.
    if (x - padding < 0 || y - padding < 0 || x + sprite.width + padding > page.width ||
        y + sprite.height + padding > page.height)
        throw std::out_of_range("a sprite with its padding reaches past the page");
    for (int py = -padding; py < sprite.height + padding; ++py) {
        // With height 10 and padding 2, row -2 reads sprite row 0 and row 11 reads row 9.
        const int sy = std::clamp(py, 0, sprite.height - 1);
        for (int px = -padding; px < sprite.width + padding; ++px) {
            const int sx = std::clamp(px, 0, sprite.width - 1);
            std::memcpy(page.at(x + px, y + py), sprite.at(sx, sy), 4);
        }
    }
}

}  // namespace atlas
