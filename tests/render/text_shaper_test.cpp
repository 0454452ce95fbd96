// Shaping with the installed Noto fonts, without a window: faces by script, Arabic joined and
// right to left, lines, the cache of shaped texts, and the pixel sizes text is drawn at.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "render/text_layout.h"
#include "render/text_shaper.h"
#include "tests/support/heap_counter.h"

namespace {

using render::FontFace;
using render::ShapedText;

class render_TextShaper : public ::testing::Test {
protected:
    ShapedText shape(const std::string& text, int size = 32) {
        ShapedText out;
        shaper.shape(text, size, out);
        return out;
    }
    // Glyph 0 is the font's missing-glyph box. An empty text passes too, so callers check that
    // there are glyphs first.
    static bool all_drawable(const ShapedText& text) {
        return std::none_of(text.glyphs.begin(), text.glyphs.end(), [](const auto& g) { return g.glyph == 0; });
    }

    // Members are built in the order they are declared, so the library has to stand before the
    // shaper that is constructed from it.
    render::FontLibrary fonts;
    render::TextShaper shaper{fonts};
};

TEST_F(render_TextShaper, EachLanguageFindsAFaceThatHasItsLetters) {
    struct Case {
        const char* text;
        FontFace face;
    };
    const Case cases[] = {
        {"Dash Orbit", FontFace::Latin},  {"Скорость", FontFace::Latin}, {"Tốc độ", FontFace::Latin},
        {"السرعة", FontFace::Arabic},     {"سرعت", FontFace::Arabic},    {"ความเร็ว", FontFace::Thai},
        {"スピード", FontFace::Japanese}, {"속도", FontFace::Korean},    {"速度", FontFace::SimplifiedChinese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ShapedText shaped = shape(c.text);
        ASSERT_FALSE(shaped.glyphs.empty());
        EXPECT_TRUE(all_drawable(shaped)) << "no missing-glyph boxes";
        EXPECT_EQ(shaped.glyphs.front().face, c.face);
        ASSERT_NE(fonts.font(c.face), nullptr);
    }
    // These two characters are written in both Chinese and Japanese, so the text alone cannot
    // decide the face. The table above shows the default, Simplified Chinese; the setting changes
    // it, and kana in the text override the setting.
    shaper.set_han_face(FontFace::TraditionalChinese);
    EXPECT_EQ(shape("速度").glyphs.front().face, FontFace::TraditionalChinese);
    EXPECT_EQ(shape("速度です").glyphs.front().face, FontFace::Japanese) << "kana make Chinese characters Japanese";
}

TEST_F(render_TextShaper, ArabicReadsRightToLeftWithItsLettersJoined) {
    // One letter four times, so any difference between the glyphs comes from its place in the word
    // and not from the letter.
    const ShapedText word = shape("بببب");
    ASSERT_EQ(word.glyphs.size(), 4u);
    ASSERT_EQ(word.lines.size(), 1u);
    EXPECT_TRUE(word.lines[0].right_to_left);
    // The first letter (cluster 0) is the rightmost glyph.
    const auto rightmost = std::max_element(word.glyphs.begin(), word.glyphs.end(),
                                            [](const auto& a, const auto& b) { return a.position.x < b.position.x; });
    EXPECT_EQ(rightmost->cluster, 0u);
    // Joined: the first, middle and last forms differ from the letter standing alone.
    const std::uint32_t alone = shape("ب").glyphs.at(0).glyph;
    // Glyphs are put back in text order by cluster, because their order in the list is not relied
    // on. Clusters 1 and 2 are both middle forms, so checking one of them is enough.
    std::vector<std::uint32_t> by_cluster(4);
    for (const auto& g : word.glyphs) by_cluster.at(g.cluster) = g.glyph;
    EXPECT_NE(by_cluster[0], alone);
    EXPECT_NE(by_cluster[1], alone);
    EXPECT_NE(by_cluster[3], alone);
    EXPECT_NE(by_cluster[0], by_cluster[3]);

    // Digits inside stay in reading order, left to right, on the left of the word before them.
    const ShapedText speed = shape("السرعة 120");
    // The clusters are positions in the text: the six letters are 0 to 5, the space is 6, and the
    // digits 1, 2 and 0 are 7, 8 and 9. word_x starts out huge so that the minimum finds the
    // word's leftmost glyph.
    float x1 = 0, x2 = 0, x0 = 0, word_x = 1e9f;
    for (const auto& g : speed.glyphs) {
        if (g.cluster == 7) x1 = g.position.x;
        if (g.cluster == 8) x2 = g.position.x;
        if (g.cluster == 9) x0 = g.position.x;
        if (g.cluster < 6) word_x = std::min(word_x, g.position.x);
    }
    EXPECT_LT(x1, x2);
    EXPECT_LT(x2, x0);
    EXPECT_LT(x0, word_x);
}

// The direction is settled once for the whole label. In "42\nتوربو" the digits have no strong
// direction, so the Arabic on the second line turns the first line too; in "4s\n12" the s makes
// both lines read left to right.
TEST_F(render_TextShaper, EveryLineOfALabelReadsInTheDirectionOfItsFirstStrongLetter) {
    // A name over its value: the value's line (digits, a unit, a Latin letter) sits where the
    // name's direction puts it, so an Arabic label aligns both lines on the right.
    const struct {
        const char* text;
        std::vector<bool> right_to_left;
    } cases[] = {
        {"توربو\n4s", {true, true}}, {"42\nتوربو", {true, true}}, {"Turbo\nتوربو", {false, false}},
        {"4s\n12", {false, false}},  {"توربو", {true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ShapedText shaped = shape(c.text);
        std::vector<bool> lines;
        for (const auto& line : shaped.lines) lines.push_back(line.right_to_left);
        EXPECT_EQ(lines, c.right_to_left);
    }
}

TEST_F(render_TextShaper, LinesBreakAtNewlinesAndWidthsGrowWithTheText) {
    const ShapedText two = shape("SCORE\n12345", 40);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_EQ(two.lines[0].count, 5u);
    // The newline leaves no glyph behind, so the second line starts at glyph 5, right after the
    // five of SCORE.
    EXPECT_EQ(two.lines[1].first, 5u);
    EXPECT_GT(two.line_height, 40.0f);
    EXPECT_GT(two.ascender, 0.0f);
    EXPECT_LT(two.descender, 0.0f);
    EXPECT_LT(shape("SCORE").lines[0].width, shape("SCORES").lines[0].width);
    EXPECT_NEAR(shape("SCORE", 64).lines[0].width, 2.0f * shape("SCORE", 32).lines[0].width, 2.0f);
    // Even an empty text has one line, so reading lines[0] is valid for it.
    EXPECT_EQ(shape("").lines.size(), 1u);
    EXPECT_EQ(shape("a\r\nb").lines[0].count, 1u) << "a carriage return before the break is dropped";
}

TEST_F(render_TextShaper, TheCacheShapesEachTextAndSizeOnceAndReusesItsOldestEntry) {
    render::ShapedTextCache cache(shaper, 3);
    const ShapedText& first = cache.get("00:01.00", 30);
    EXPECT_EQ(cache.get("00:01.00", 30).glyphs.size(), first.glyphs.size());
    // shaped_count counts the shaping done, not the lookups: the second request for the same text
    // and size leaves it at 1.
    EXPECT_EQ(cache.shaped_count(), 1u);
    cache.get("00:01.00", 40);
    EXPECT_EQ(cache.shaped_count(), 2u) << "another size is shaped anew";

    // A timer: a new text every frame, at capacity the least recently used one is shaped over.
    for (int frame = 0; frame < 20; ++frame) {
        cache.next_frame();
        cache.get("SCORE", 30);  // every frame: it stays
        // Starting at 10 keeps the number at two digits, so every timer text has eight characters.
        cache.get("00:01." + std::to_string(10 + frame), 30);
    }
    // By now 23 different entries were asked for (two sizes of the first time, SCORE and 20 timer
    // texts), yet only three are held.
    EXPECT_EQ(cache.size(), 3u);
    const std::size_t shaped = cache.shaped_count();
    cache.get("SCORE", 30);
    EXPECT_EQ(cache.shaped_count(), shaped) << "a label used every frame is never dropped";

    // The count is taken after the loop above has warmed the cache, so the memory needed at the
    // start is left out.
    const std::uint64_t before = test_support::heap_allocations();
    for (int frame = 0; frame < 20; ++frame) {
        cache.next_frame();
        cache.get("SCORE", 30);
        // These texts are all new, so each one is really shaped, but they are as long as the
        // earlier ones and can fit in the room the reused entry already has.
        cache.get("00:02." + std::to_string(10 + frame), 30);
    }
    EXPECT_EQ(test_support::heap_allocations() - before, 0u) << "warm, a changing label allocates nothing";
}

TEST(render_TextPixelSize, ExactForSmallTextThenInSteps) {
    struct Case {
        float wanted;
        int size;
    };
    const Case cases[] = {{0.0f, 0},   {-3.0f, 0},  {0.2f, 1},   {14.0f, 14},   {20.4f, 20},
                          {32.0f, 32}, {34.0f, 34}, {48.0f, 48}, {140.0f, 140}, {5000.0f, 512}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        const int size = render::text_pixel_size(c.wanted);
        // In the stepped range the size column is not compared; the result only has to lie within
        // 3.5% of the wanted size. For 140 that is 4.9, so 136 to 144 pass. Outside the range the
        // match is exact, with 0 for sizes of zero or less and 512 as the upper limit.
        if (c.wanted > 32.0f && c.wanted < 600.0f) {
            EXPECT_NEAR(size, c.wanted, c.wanted * 0.035f);
        } else {
            EXPECT_EQ(size, c.size);
        }
    }
    // An animation from 40 to 60 px passes through only a few sizes.
    std::vector<int> sizes;
    for (float px = 40.0f; px <= 60.0f; px += 0.1f) sizes.push_back(render::text_pixel_size(px));
    // unique only merges equal neighbours, so a size that came back after another one would count
    // again. The limit of 12 therefore also catches sizes that jump to and fro over the roughly
    // 200 samples.
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    EXPECT_LE(sizes.size(), 12u);
}

TEST(render_TextLayout, AlignmentPlacesTheBlockOfLinesInItsRectangle) {
    ShapedText text;
    text.ascender = 30.0f;
    text.descender = -10.0f;
    text.line_height = 50.0f;
    // Only the widths, 100 and 60, matter for the placing, so the lines have no glyphs.
    text.lines = {{0, 0, 100.0f, false}, {0, 0, 60.0f, false}};
    const ui::ScreenRect rect{{0.0f, 0.0f}, {400.0f, 200.0f}};
    struct Case {
        ui::TextAlign align;
        std::size_t line;
        float scale;
        engine::Vec2 origin;
    };
    // The block is 50 + 40 = 90 tall (at scale 1).
    const Case cases[] = {
        {ui::TextAlign::UpperLeft, 0, 1.0f, {0.0f, 170.0f}},
        {ui::TextAlign::UpperLeft, 1, 1.0f, {0.0f, 120.0f}},
        {ui::TextAlign::MiddleCenter, 0, 1.0f, {150.0f, 115.0f}},
        {ui::TextAlign::MiddleCenter, 1, 1.0f, {170.0f, 65.0f}},
        {ui::TextAlign::LowerRight, 1, 1.0f, {340.0f, 10.0f}},
        {ui::TextAlign::LowerRight, 0, 2.0f, {200.0f, 120.0f}},
        {ui::TextAlign::UpperCenter, 0, 0.5f, {175.0f, 185.0f}},
        {ui::TextAlign::MiddleLeft, 0, 1.0f, {0.0f, 115.0f}},
    };
    for (const Case& c : cases) {
        // The trace packs both values into one number; its last digit is the line.
        SCOPED_TRACE(static_cast<int>(c.align) * 10 + static_cast<int>(c.line));
        const engine::Vec2 origin = render::line_origin(text, c.line, rect, c.align, c.scale);
        EXPECT_NEAR(origin.x, c.origin.x, 1e-3f);
        EXPECT_NEAR(origin.y, c.origin.y, 1e-3f);
    }
}

}  // namespace
