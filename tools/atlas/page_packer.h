#pragma once
// Places rectangles on as few texture pages as it can. Every page is a power of two on each
// side and at most `max_page_size` wide and high; each page is the smallest such size (from
// square up to twice as wide as high) that holds what it carries. Rectangles keep the order
// they were given in the result; the gap between them is the caller's (pack padded sizes).
#include <vector>

namespace atlas {

struct PackSize {
    int width = 0;
    int height = 0;
};

struct Placement {
    int page = 0;
    int x = 0;
    int y = 0;
};

struct PageSize {
    int width = 0;
    int height = 0;
};

struct PackResult {
    std::vector<Placement> placements;  // one per rectangle, in input order
    std::vector<PageSize> pages;
};

// Throws std::invalid_argument when a rectangle is larger than a page can be or the page size
// is not a power of two.
PackResult pack_pages(const std::vector<PackSize>& sizes, int max_page_size);

}  // namespace atlas
