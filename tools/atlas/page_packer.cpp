/*
 * Distributes rectangles over pages with stb_rect_pack, finishing one page before starting the
 * next. For each page it tries the shapes from small to large without recording anything and takes
 * the first that holds all remaining rectangles. If none does, the largest shape is filled and the
 * rest move on to another page. Rectangles travel as indices into the input, so each placement
 * lands at its input position.
 */
#include "tools/atlas/page_packer.h"

#include <stb_rect_pack.h>

#include <stdexcept>
#include <string>

namespace atlas {
namespace {

// A power of two has a single bit set, which n - 1 clears: 64 & 63 is 0, but 96 & 95 is 64.
bool is_power_of_two(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Page shapes to try, smallest area first: square, then twice as wide as high.
std::vector<PageSize> page_shapes(int max_page_size) {
    std::vector<PageSize> shapes;
    // A limit of 256 gives 64x64, 128x64, 128x128, 256x128 and 256x256.
    for (int side = 64; side <= max_page_size; side *= 2) {
        if (side / 2 >= 64) shapes.push_back({side, side / 2});
        shapes.push_back({side, side});
    }
    return shapes;
}

// Packs the rectangles of `pending` (indices into `sizes`) onto one page of `shape`; the
// ones that fit get `page` and their position, the rest are returned.
std::vector<int> pack_one_page(const std::vector<PackSize>& sizes, const std::vector<int>& pending, PageSize shape,
                               int page, std::vector<Placement>* placements) {
    // One node per pixel of width lets stb_rect_pack work with exact widths; with fewer it may
    // round them up.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(shape.width));
    stbrp_context context;
    stbrp_init_target(&context, shape.width, shape.height, nodes.data(), static_cast<int>(nodes.size()));
    std::vector<stbrp_rect> rects(pending.size());
    for (std::size_t i = 0; i < pending.size(); ++i) {
        // The id is a position in pending, not in sizes; pending[rect.id] leads back to the input
        // index.
        rects[i].id = static_cast<int>(i);
        rects[i].w = sizes[pending[i]].width;
        rects[i].h = sizes[pending[i]].height;
    }
    stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
    std::vector<int> left_over;
    for (const stbrp_rect& rect : rects) {
        const int index = pending[rect.id];
        if (rect.was_packed) {
            // Trial runs pass null and only learn what is left over.
            if (placements) (*placements)[index] = Placement{page, rect.x, rect.y};
        } else {
            left_over.push_back(index);
        }
    }
    return left_over;
}

}  // namespace

PackResult pack_pages(const std::vector<PackSize>& sizes, int max_page_size) {
    // Together with the doubling from 64, this makes the last shape exactly max_page_size on each
    // side.
    if (!is_power_of_two(max_page_size) || max_page_size < 64)
        throw std::invalid_argument("the page size must be a power of two of at least 64");
    // The packing loop relies on this: a rectangle too large for the largest page would stay
    // pending forever.
    for (const PackSize& size : sizes)
        if (size.width <= 0 || size.height <= 0 || size.width > max_page_size || size.height > max_page_size)
            throw std::invalid_argument("a rectangle of " + std::to_string(size.width) + "x" +
                                        std::to_string(size.height) + " does not fit a page of " +
                                        std::to_string(max_page_size));

    PackResult result;
    result.placements.resize(sizes.size());
    std::vector<int> pending(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) pending[i] = static_cast<int>(i);

    const std::vector<PageSize> shapes = page_shapes(max_page_size);
    while (!pending.empty()) {
        const int page = static_cast<int>(result.pages.size());
        PageSize chosen = shapes.back();
        for (const PageSize& shape : shapes) {
            if (pack_one_page(sizes, pending, shape, page, nullptr).empty()) {
                chosen = shape;
                break;
            }
        }
        // Repeats the packing for the chosen shape, this time recording the placements.
        pending = pack_one_page(sizes, pending, chosen, page, &result.placements);
        result.pages.push_back(chosen);
    }
    return result;
}

}  // namespace atlas
