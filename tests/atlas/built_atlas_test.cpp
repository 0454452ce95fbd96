// Checks the atlas that the build rendered from assets/Sprite.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/atlas/png_read.h"
#include "tools/atlas/atlas_index.h"
#include "tools/atlas/sprite_sources.h"

namespace atlas {
namespace {

namespace fs = std::filesystem;

// The folder is set by a macro at compile time, and the atlas must have been generated there
// before these tests run.
const fs::path kAtlasFolder = fs::path(DASH_TEST_GENERATED_ASSETS_DIR) / "atlas";

// The index and the decoded pages are static, so they are loaded once and shared by the tests,
// which only read them.
class BuiltAtlas : public ::testing::Test {
protected:
    // Pages are read in index order, so pages_[i] is the picture of index_.pages[i] and an entry's
    // page number works for both lists.
    static void SetUpTestSuite() {
        index_ = read_atlas_index(kAtlasFolder / "ui_atlas.json");
        for (const AtlasPage& page : index_.pages) pages_.push_back(read_png(kAtlasFolder / page.file));
    }
    // Frees the decoded pixels after the last test instead of keeping them until the program
    // exits.
    static void TearDownTestSuite() { pages_.clear(); }

    static bool has(const std::string& path) { return index_.sprites.count(path) == 1; }

    static AtlasIndex index_;
    static std::vector<RgbaImage> pages_;
};
AtlasIndex BuiltAtlas::index_;
std::vector<RgbaImage> BuiltAtlas::pages_;

// A power of two has a single bit set and n & (n - 1) clears the lowest one: 64 & 63 is 0, but 96
// & 95 leaves 64. Zero would pass that test, hence n > 0.
bool is_power_of_two(int n) { return n > 0 && (n & (n - 1)) == 0; }

TEST_F(BuiltAtlas, HoldsEverySvgUnderSpriteAndNothingElse) {
    std::set<std::string> svgs;
    for (const SpriteSource& source : find_sprite_sources(DASH_TEST_ASSETS_DIR)) svgs.insert(source.resource_path);
    std::set<std::string> indexed;
    for (const auto& [path, entry] : index_.sprites) indexed.insert(path);
    // Comparing whole sets catches both a sprite left out of the atlas and an entry whose SVG is
    // gone.
    EXPECT_EQ(indexed, svgs);
}

TEST_F(BuiltAtlas, PagesArePowersOfTwoAndMatchTheirFiles) {
    // Without a page the loop below would check nothing and the test would pass.
    ASSERT_FALSE(index_.pages.empty());
    ASSERT_EQ(pages_.size(), index_.pages.size());
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        SCOPED_TRACE(index_.pages[i].file);
        EXPECT_TRUE(is_power_of_two(index_.pages[i].width) && is_power_of_two(index_.pages[i].height));
        EXPECT_LE(index_.pages[i].width, 4096);
        EXPECT_LE(index_.pages[i].height, 4096);
        EXPECT_EQ(pages_[i].width, index_.pages[i].width);
        EXPECT_EQ(pages_[i].height, index_.pages[i].height);
    }
}

TEST_F(BuiltAtlas, SpritesWithTheirPaddingStayOnTheirPageApart) {
    const int pad = index_.padding;
    EXPECT_GE(pad, 2);
    // Copied into a vector so that each pair can be visited once by index, with j starting after
    // i.
    std::vector<std::pair<std::string, AtlasEntry>> entries(index_.sprites.begin(), index_.sprites.end());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& [path, a] = entries[i];
        // Ends the test on a bad page number, since it is used as an index just below.
        ASSERT_LT(a.page, static_cast<int>(index_.pages.size())) << path;
        EXPECT_GE(a.x - pad, 0) << path;
        EXPECT_GE(a.y - pad, 0) << path;
        EXPECT_LE(a.x + a.w + pad, index_.pages[a.page].width) << path;
        EXPECT_LE(a.y + a.h + pad, index_.pages[a.page].height) << path;
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            const auto& [other, b] = entries[j];
            if (a.page != b.page) continue;
            // Both rectangles are grown by the padding and must not overlap on at least one axis;
            // touching is allowed. With a padding of 2, a sprite at x 2 and 30 wide ends at 34, so
            // a neighbour to its right may start at 36 or later.
            const bool apart = a.x + a.w + pad <= b.x - pad || b.x + b.w + pad <= a.x - pad ||
                               a.y + a.h + pad <= b.y - pad || b.y + b.h + pad <= a.y - pad;
            EXPECT_TRUE(apart) << path << " overlaps " << other;
        }
    }
}

TEST_F(BuiltAtlas, EverySpriteShowsSomethingAndItsPaddingRepeatsItsEdge) {
    const int pad = index_.padding;
    for (const auto& [path, e] : index_.sprites) {
        SCOPED_TRACE(path);
        const RgbaImage& page = pages_.at(static_cast<std::size_t>(e.page));
        // Counts the pixels whose alpha is above zero.
        int visible = 0;
        for (int y = e.y; y < e.y + e.h; ++y)
            for (int x = e.x; x < e.x + e.w; ++x) visible += page.at(x, y)[3] > 0;
        // More than a fiftieth of the area must be visible: a 30x20 sprite has 600 pixels and
        // needs at least 13. Under 50 pixels the limit rounds down to 0, so one visible pixel is
        // enough.
        EXPECT_GT(visible, e.w * e.h / 50) << "next to nothing is drawn";
        // Walks outwards from the middle of each side, left, right, top and bottom. Each padding
        // pixel must equal the edge pixel it starts from, alpha included.
        for (int i = 1; i <= pad; ++i) {
            EXPECT_EQ(pixel(page, e.x - i, e.y + e.h / 2), pixel(page, e.x, e.y + e.h / 2));
            EXPECT_EQ(pixel(page, e.x + e.w - 1 + i, e.y + e.h / 2), pixel(page, e.x + e.w - 1, e.y + e.h / 2));
            EXPECT_EQ(pixel(page, e.x + e.w / 2, e.y - i), pixel(page, e.x + e.w / 2, e.y));
            EXPECT_EQ(pixel(page, e.x + e.w / 2, e.y + e.h - 1 + i), pixel(page, e.x + e.w / 2, e.y + e.h - 1));
        }
    }
}

TEST_F(BuiltAtlas, FlagColoursComeThroughTheAtlas) {
    // Stops here if the flag is not indexed, because at() below would throw.
    ASSERT_TRUE(has("Sprite/Flag/JP"));
    const AtlasEntry& e = index_.sprites.at("Sprite/Flag/JP");
    const RgbaImage& page = pages_.at(static_cast<std::size_t>(e.page));
    // The middle of the sprite lies in the flag's red disc. The limits leave room for the exact
    // shade.
    const Rgba centre = pixel(page, e.x + e.w / 2, e.y + e.h / 2);
    EXPECT_GT(centre[0], 150);
    EXPECT_LT(centre[1], 60);
    // Near the lower left corner, well outside the disc, where the field is white.
    const Rgba field = pixel(page, e.x + 10, e.y + e.h - 12);
    EXPECT_GT(field[0], 230);
    EXPECT_GT(field[1], 230);
    EXPECT_GT(field[2], 230);
}

// The sprite paths the game loads by name.
TEST_F(BuiltAtlas, HoldsEverySpriteTheGameAsksFor) {
    // These are bare names; the loop below puts the folder in front. Paths from other folders must
    // be added after that loop or they would get the prefix too.
    std::vector<std::string> wanted = {"icon_speed_s",
                                       "icon_accel_s",
                                       "icon_booster_s",
                                       "icon_fuel_s",
                                       "icon_durability_s",
                                       "img_turbo",
                                       "img_nitro",
                                       "img_max_speed",
                                       "img_fuel",
                                       "icon_bgm",
                                       "icon_bgm_off",
                                       "icon_sound",
                                       "icon_sound_off",
                                       "icon_control_pad1",
                                       "icon_control_pad2",
                                       "icon_control",
                                       "icon_control_handle",
                                       "shop_gold_3",
                                       "shop_gold_4",
                                       "shop_gold_5",
                                       "shop_gold_thumbnail",
                                       "shop_jewel_1",
                                       "shop_jewel_2",
                                       "shop_jewel_8",
                                       "shop_jewel_thumbnail",
                                       "p_001"};
    for (std::string& name : wanted) name = "Sprite/UI/" + name;
    wanted.push_back("Sprite/Flag/none");
    // Nine models times five letters give 45 paths, such as Sprite/Thumbnail/s_A_103. The letters
    // are wrapped in a std::string because looping over the bare literal would also visit its
    // closing null character.
    for (const char* model : {"03", "06", "02", "04", "01", "10", "08", "09", "05"})
        for (char letter : std::string("ABCDE"))
            wanted.push_back(std::string("Sprite/Thumbnail/s_") + letter + "_1" + model);
    // EXPECT rather than ASSERT, so one run lists every path that is absent.
    for (const std::string& path : wanted) EXPECT_TRUE(has(path)) << path;
}

}  // namespace
}  // namespace atlas
