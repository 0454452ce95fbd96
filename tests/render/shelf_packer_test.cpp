// Packing glyphs into shelves: nothing overlaps, rows of like height are shared, and a page
// that grows taller takes more.
#include <vector>

#include <gtest/gtest.h>

#include "render/shelf_packer.h"

namespace {

struct Box {
    int x, y, w, h;
    // The comparisons are strict, so boxes that only touch do not overlap: with x 0 and width 10
    // against x 10, the test 10 < 0 + 10 is false.
    bool overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

TEST(render_ShelfPacker, PlacesWithoutOverlapAndSharesRowsOfLikeHeight) {
    render::ShelfPacker packer(64, 32, 1);
    std::vector<Box> placed;
    for (auto [w, h] : {std::pair{10, 12}, {10, 11}, {20, 9}, {5, 4}, {10, 12}, {30, 4}}) {
        const auto spot = packer.place(w, h);
        ASSERT_TRUE(spot) << w << "x" << h;
        const Box box{spot->x, spot->y, w, h};
        // Each new box is checked against all earlier ones, which covers every pair by the end.
        for (const Box& other : placed) EXPECT_FALSE(box.overlaps(other));
        EXPECT_LE(box.x + w, 64);
        EXPECT_LE(box.y + h, 32);
        placed.push_back(box);
    }
    EXPECT_EQ(placed[1].y, placed[0].y) << "an 11-high glyph shares the 12-high row";
    EXPECT_EQ(placed[2].y, placed[0].y);
    EXPECT_NE(placed[3].y, placed[0].y) << "a 4-high one would waste most of it";
    EXPECT_EQ(placed[5].y, placed[3].y);
}

TEST(render_ShelfPacker, AFullPageTakesMoreOnceItGrows) {
    render::ShelfPacker packer(16, 16, 0);
    EXPECT_FALSE(packer.place(17, 2)) << "wider than the page";
    ASSERT_TRUE(packer.place(16, 10));
    // Two rows of 10 need 20, more than the page's 16.
    EXPECT_FALSE(packer.place(16, 10));
    packer.grow(32);
    const auto spot = packer.place(16, 10);
    ASSERT_TRUE(spot);
    // The row starts right below the first one, so growing kept what was already placed.
    EXPECT_EQ(spot->y, 10);
    // After clear the same box lands at the top again, as on a new page.
    packer.clear();
    EXPECT_EQ(packer.place(16, 10)->y, 0);
}

}  // namespace
