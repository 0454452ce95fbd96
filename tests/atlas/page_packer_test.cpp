/*
 * Packs lists of rectangle sizes into pages and checks the layout by its rules rather than by
 * exact positions. A table of cases goes through one shared check for bounds, page sizes and
 * overlap, then compares the page count and, where given, the size of the first page. Separate
 * tests cover how well a page is filled, how the last page shrinks, empty input and rejected
 * input. The mixed sizes come from a small seeded generator, so each run sees the same rectangles.
 */
#include "tools/atlas/page_packer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace atlas {
namespace {

// Zero is ruled out first, since 0 & -1 is 0 and would otherwise pass.
bool is_power_of_two(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Every rectangle on a page, inside it, and no two on one page overlapping.
void expect_valid_packing(const std::vector<PackSize>& sizes, const PackResult& result, int max_page) {
    // Placement i belongs to sizes[i], so the two lists must be equally long before they are read
    // side by side.
    ASSERT_EQ(result.placements.size(), sizes.size());
    for (const PageSize& page : result.pages) {
        EXPECT_TRUE(is_power_of_two(page.width) && is_power_of_two(page.height)) << page.width << "x" << page.height;
        EXPECT_LE(page.width, max_page);
        EXPECT_LE(page.height, max_page);
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const Placement& a = result.placements[i];
        // The page number is used as an index below. A failed ASSERT only leaves this helper, and
        // the calling test goes on.
        ASSERT_GE(a.page, 0);
        ASSERT_LT(a.page, static_cast<int>(result.pages.size()));
        const PageSize& page = result.pages[a.page];
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        EXPECT_LE(a.x + sizes[i].width, page.width) << "rectangle " << i;
        EXPECT_LE(a.y + sizes[i].height, page.height) << "rectangle " << i;
        for (std::size_t j = i + 1; j < sizes.size(); ++j) {
            const Placement& b = result.placements[j];
            if (a.page != b.page) continue;
            // Sharing an edge is fine: a 32 wide rectangle at x 0 ends at 32, where the next one
            // may start.
            const bool apart = a.x + sizes[i].width <= b.x || b.x + sizes[j].width <= a.x ||
                               a.y + sizes[i].height <= b.y || b.y + sizes[j].height <= a.y;
            EXPECT_TRUE(apart) << "rectangles " << i << " and " << j << " overlap";
        }
    }
}

// Gives the same sizes for the same seed on any platform, because unsigned arithmetic wraps in a
// defined way. The cases rely on this for their expected page counts.
std::vector<PackSize> mixed_sizes(int count, int largest, std::uint32_t seed) {
    std::vector<PackSize> sizes;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly, so they are shifted out. The 1 keeps
        // sizes between 1 and largest. Seed 7 becomes 1025555898, shifted 4006077, and with
        // largest 120 the remainder is 117, so the first width is 118.
        const int w = 1 + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(largest));
        seed = seed * 1664525u + 1013904223u;
        const int h = 1 + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(largest));
        sizes.push_back({w, h});
    }
    return sizes;
}

struct PackCase {
    std::string name;
    std::vector<PackSize> sizes;
    int max_page;
    std::size_t pages;    // expected page count, 0: only as few as the area allows, plus two
    PageSize first_page;  // expected size of page 0, {0, 0}: not checked
};

// Found by GoogleTest through the argument's namespace, so a failure shows the case name instead
// of raw bytes.
void PrintTo(const PackCase& c, std::ostream* out) { *out << c.name; }

class PackPages : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackPages, PlacesEveryRectangleInsideOnePageWithoutOverlap) {
    const PackCase& c = GetParam();
    const PackResult result = pack_pages(c.sizes, c.max_page);
    expect_valid_packing(c.sizes, result, c.max_page);
    // Needed again here, as the helper cannot end this test and pages[0] is read below.
    ASSERT_FALSE(result.pages.empty());
    // Summed as double, so that many large rectangles cannot overflow an int.
    double area = 0;
    for (const PackSize& size : c.sizes) area += static_cast<double>(size.width) * size.height;
    if (c.pages != 0) {
        EXPECT_EQ(result.pages.size(), c.pages);
    } else {
        // The area alone gives the lower limit, which no packing can beat. The two extra pages
        // allow for gaps between the rectangles.
        const double fewest = std::ceil(area / (static_cast<double>(c.max_page) * c.max_page));
        EXPECT_LE(static_cast<double>(result.pages.size()), fewest + 2);
    }
    if (c.first_page.width != 0) {
        EXPECT_EQ(result.pages[0].width, c.first_page.width);
        EXPECT_EQ(result.pages[0].height, c.first_page.height);
    }
}

// The lambda at the end turns the case name into part of the test name, so names must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackPages,
    ::testing::Values(
        // the smallest page holds a small set exactly
        PackCase{"FourSquaresFillTheSmallestPage", {{32, 32}, {32, 32}, {32, 32}, {32, 32}}, 4096, 1, {64, 64}},
        // a wide strip takes a page twice as wide as high rather than a square
        PackCase{"WideStripTakesAWidePage", {{200, 20}}, 4096, 1, {256, 128}},
        // the largest rectangle a page can hold
        PackCase{"RectangleAsLargeAsThePage", {{256, 256}}, 256, 1, {256, 256}},
        // four 100x100 fit a 256 page, so 30 need eight pages; the last one is smaller
        PackCase{"OverflowGoesOntoMorePages", std::vector<PackSize>(30, PackSize{100, 100}), 256, 8, {256, 256}},
        PackCase{"ManyMixedSizesShareOnePage", mixed_sizes(300, 120, 7), 4096, 1, {0, 0}},
        PackCase{"MixedSizesOnSmallPages", mixed_sizes(200, 120, 11), 512, 0, {512, 512}}),
    [](const ::testing::TestParamInfo<PackCase>& param) { return param.param.name; });

TEST(PackPages, MixedSizesFillMostOfTheirPage) {
    // The same count, limit and seed as ManyMixedSizesShareOnePage, so this measures the fill of
    // that very set.
    const std::vector<PackSize> sizes = mixed_sizes(300, 120, 7);
    const PackResult result = pack_pages(sizes, 4096);
    ASSERT_EQ(result.pages.size(), 1u);
    double area = 0;
    for (const PackSize& size : sizes) area += static_cast<double>(size.width) * size.height;
    // At least half of the page must be covered by rectangles.
    EXPECT_GE(area / (static_cast<double>(result.pages[0].width) * result.pages[0].height), 0.5);
}

TEST(PackPages, TheLastOfSeveralPagesShrinksToWhatItHolds) {
    // Four squares fill the first page two by two, and the fifth goes alone onto a second page.
    // 128 is the smallest power of two that holds 100.
    const std::vector<PackSize> sizes(5, PackSize{100, 100});
    const PackResult result = pack_pages(sizes, 256);
    ASSERT_EQ(result.pages.size(), 2u);
    EXPECT_EQ(result.pages[1].width, 128);
    EXPECT_EQ(result.pages[1].height, 128);
}

// Empty input is not an error and must not produce a blank page.
TEST(PackPages, NothingToPackGivesNoPage) { EXPECT_TRUE(pack_pages({}, 4096).pages.empty()); }

TEST(PackPages, RejectsWhatNoPageCanHold) {
    // One pixel too wide, and in the next call one pixel too high.
    EXPECT_THROW(pack_pages({{257, 10}}, 256), std::invalid_argument);
    EXPECT_THROW(pack_pages({{10, 4097}}, 4096), std::invalid_argument);
    // A rectangle without width is refused rather than placed.
    EXPECT_THROW(pack_pages({{0, 10}}, 4096), std::invalid_argument);
    // The page limit itself must be a power of two, which 3000 is not.
    EXPECT_THROW(pack_pages({{10, 10}}, 3000), std::invalid_argument);
    // 32 is a power of two and would hold the rectangle, but it is refused as too small for a
    // page.
    EXPECT_THROW(pack_pages({{10, 10}}, 32), std::invalid_argument);
}

}  // namespace
}  // namespace atlas
