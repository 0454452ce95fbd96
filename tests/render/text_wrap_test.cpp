// Laying text out in its box with the installed Noto fonts: wrapping at the line break rules of
// each language, shrinking what does not fit, right-to-left lines in their order and alignment.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ink_bounds.h"
#include "render/text_layout.h"
#include "render/text_shaper.h"
#include "tests/support/heap_counter.h"

namespace {

using render::ShapedText;
using render::TextBox;

class render_TextWrap : public ::testing::Test {
protected:
    // The code points each line shows, by cluster, in logical order (spaces included).
    std::vector<std::u32string> line_texts(const std::string& text, const ShapedText& shaped) {
        render::decode_utf8(text, code_points);
        std::vector<std::u32string> lines;
        for (const render::ShapedLine& line : shaped.lines) {
            std::uint32_t low = ~0u, high = 0;
            for (std::uint32_t i = line.first; i < line.first + line.count; ++i) {
                low = std::min(low, shaped.glyphs[i].cluster);
                high = std::max(high, shaped.glyphs[i].cluster);
            }
            lines.push_back(line.count ? code_points.substr(low, high - low + 1) : U"");
        }
        return lines;
    }

    render::FontLibrary fonts;
    render::TextShaper shaper{fonts};
    std::u32string code_points;
};

TEST_F(render_TextWrap, ParagraphsWiderThanTheWidthBreakWhereTheirLanguageAllows) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::u32string> lines;
    };
    const Case cases[] = {
        {"Overtake close for points", 250.0f, {U"Overtake close", U"for points"}},
        {"Overtake close for points", 2000.0f, {U"Overtake close for points"}},
        // A word longer than the width stands alone (shrinking, not breaking, deals with it).
        {"Supercalifragilistic car", 150.0f, {U"Supercalifragilistic", U"car"}},
        // Thai between dictionary words, never inside one.
        {"ความเร็วสูงสุด", 150.0f, {U"ความเร็ว", U"สูงสุด"}},
        // Japanese between characters, "。" kept with the character before it.
        {"燃料を補給。", 130.0f, {U"燃料を補", U"給。"}},
        {"燃料を補給した", 130.0f, {U"燃料を補", U"給した"}},
        // Arabic between words, each line still read from the right.
        {"السرعة القصوى للسيارة", 230.0f, {U"السرعة القصوى", U"للسيارة"}},
        // Line breaks in the text stay, and each paragraph wraps on its own.
        {"Best score\nOvertake close for points", 250.0f, {U"Best score", U"Overtake close", U"for points"}},
    };
    ShapedText shaped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        shaper.shape(c.text, 32, shaped, c.width);
        const std::vector<std::u32string> lines = line_texts(c.text, shaped);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(lines[i] == c.lines[i]) << "line " << i;
            // Every line that could be fitted fits.
            if (c.lines[i] != U"Supercalifragilistic") {
                EXPECT_LE(shaped.lines[i].width, c.width);
            }
        }
    }
}

TEST_F(render_TextWrap, ShrinkToFitNeverLeavesTheBox) {
    const char* texts[] = {
        "Overtake close for points and combos",
        "Supercalifragilisticexpialidocious",
        "السرعة القصوى للسيارة 250 كم/س",
        "سرعت حداکثر خودرو ۲۵۰",
        "ความเร็วสูงสุดของรถยนต์คันนี้",
        "น้ำมันเต็มถัง",  // marks above and below the letters
        "最高速度を上げると燃料が早く減ります。",
        "最高速度提升后燃料消耗更快。",
        "최고 속도를 올리면 연료가 빨리 줄어듭니다",
        "Максимальная скорость автомобиля",
        "Tốc độ tối đa của xe",
        "SCORE\n1,234,567",
        "Quickly, jog by!",
    };
    const TextBox boxes[] = {{400.0f, 60.0f}, {180.0f, 120.0f}, {90.0f, 200.0f}, {600.0f, 30.0f}, {40.0f, 20.0f}};
    const ui::TextAlign aligns[] = {ui::TextAlign::UpperLeft, ui::TextAlign::MiddleCenter, ui::TextAlign::LowerRight};
    ShapedText shaped;
    for (const char* text : texts) {
        for (const TextBox& box : boxes) {
            for (const ui::TextAlign align : aligns) {
                SCOPED_TRACE(std::string(text) + " in " + std::to_string(box.width) + "x" + std::to_string(box.height) +
                             " aligned " + std::to_string(static_cast<int>(align)));
                shaper.shape_to_fit(text, 40, box, shaped);
                ASSERT_GE(shaped.pixel_size, 1);
                EXPECT_LE(shaped.pixel_size, 40);
                EXPECT_LE(shaped.width(), box.width + 0.01f);
                // The ink, glyph by glyph as drawn, stays in the box (across, bold strokes may
                // reach half a pixel or so past their advance).
                const ui::ScreenRect rect{{0.0f, 0.0f}, {box.width, box.height}};
                const engine::Vec2 out =
                    render_test::overflow(render_test::ink_on_screen(fonts, shaped, rect, align, 1.0f), rect);
                EXPECT_LE(out.y, 0.01f);
                EXPECT_LE(out.x, 1.5f);
                // As large as fits: one pixel more would not.
                if (shaped.pixel_size < 40) {
                    ShapedText larger;
                    shaper.shape(text, shaped.pixel_size + 1, larger, box.width);
                    EXPECT_FALSE(larger.fits(box)) << "shrunk further than needed, to " << shaped.pixel_size;
                }
            }
        }
    }
    // Text that fits keeps its size, and so does a line whose ink fits though its font's
    // ascender and descender together are taller than the box.
    shaper.shape_to_fit("GO", 40, {400.0f, 100.0f}, shaped);
    EXPECT_EQ(shaped.pixel_size, 40);
    EXPECT_EQ(shaped.lines.size(), 1u);
    shaper.shape_to_fit("1250", 40, {400.0f, 40.0f}, shaped);
    EXPECT_EQ(shaped.pixel_size, 40);
    EXPECT_GT(shaped.height(), 40.0f);
}

TEST_F(render_TextWrap, MixedLinesReadInTheirOrderAndEachRunIsShapedInLogicalOrder) {
    // "Gold مكافأة 250": Latin first on the left, then the Arabic with its number to its left.
    const std::string text = "Gold مكافأة 250";
    ShapedText shaped;
    shaper.shape(text, 32, shaped);
    ASSERT_EQ(shaped.lines.size(), 1u);
    EXPECT_FALSE(shaped.lines[0].right_to_left);
    auto x_of = [&](std::uint32_t cluster) {
        for (const auto& g : shaped.glyphs)
            if (g.cluster == cluster) return g.position.x;
        ADD_FAILURE() << "no glyph for " << cluster;
        return 0.0f;
    };
    // G o l d | 2 5 0 | مكافأة from the right.
    EXPECT_LT(x_of(0), x_of(3));
    EXPECT_LT(x_of(3), x_of(12));
    EXPECT_LT(x_of(12), x_of(13));
    EXPECT_LT(x_of(13), x_of(14));
    EXPECT_LT(x_of(14), x_of(10)) << "the number sits left of the Arabic word";
    EXPECT_LT(x_of(10), x_of(5)) << "the Arabic word's first letter is its rightmost";

    // Within the Arabic run, glyphs go left to right with falling clusters: HarfBuzz got the
    // letters in logical order with a right-to-left direction and turned them itself.
    std::vector<std::uint32_t> arabic;
    for (const auto& g : shaped.glyphs)
        if (g.cluster >= 5 && g.cluster <= 10) arabic.push_back(g.cluster);
    ASSERT_GE(arabic.size(), 5u);
    EXPECT_TRUE(std::is_sorted(arabic.rbegin(), arabic.rend()));
}

TEST_F(render_TextWrap, RightToLeftLinesAlignFromTheRight) {
    ShapedText arabic, latin;
    shaper.shape("مرحبا", 32, arabic);
    shaper.shape("Hello", 32, latin);
    const ui::ScreenRect rect{{0.0f, 0.0f}, {400.0f, 100.0f}};
    // Where a right-to-left line of each alignment starts.
    enum { Left, Centre, Right };
    const std::pair<ui::TextAlign, int> table[] = {
        {ui::TextAlign::UpperLeft, Right}, {ui::TextAlign::MiddleLeft, Right},   {ui::TextAlign::MiddleCenter, Centre},
        {ui::TextAlign::UpperRight, Left}, {ui::TextAlign::LowerCenter, Centre},
    };
    for (const auto& [align, rtl_side] : table) {
        SCOPED_TRACE(static_cast<int>(align));
        const float w = arabic.lines[0].width;
        const float x = render::line_origin(arabic, 0, rect, align, 1.0f).x;
        const float expected = rtl_side == Right ? 400.0f - w : rtl_side == Centre ? 200.0f - w / 2 : 0.0f;
        EXPECT_NEAR(x, expected, 1e-3f);
        // The same alignment keeps its side for a left-to-right line.
        const float lw = latin.lines[0].width;
        const float lx = render::line_origin(latin, 0, rect, align, 1.0f).x;
        const float lexpected = rtl_side == Right ? 0.0f : rtl_side == Centre ? 200.0f - lw / 2 : 400.0f - lw;
        EXPECT_NEAR(lx, lexpected, 1e-3f);
    }
}

TEST_F(render_TextWrap, AFittedLabelThatDoesNotChangeIsLaidOutOnceAndAllocatesNothing) {
    render::ShapedTextCache cache(shaper, 8);
    const TextBox box{120.0f, 40.0f};
    const ShapedText& first = cache.get("Overtake close for points", 40, box);
    EXPECT_LE(first.width(), box.width);
    EXPECT_TRUE(first.fits(box));
    EXPECT_EQ(cache.shaped_count(), 1u);
    // A box a fraction of a pixel different is the same box.
    cache.get("Overtake close for points", 40, {120.4f, 39.99997f});
    EXPECT_EQ(cache.shaped_count(), 1u);
    cache.get("Overtake close for points", 40, {200.0f, 40.0f});
    EXPECT_EQ(cache.shaped_count(), 2u) << "another box is laid out anew";

    const long before = static_cast<long>(test_support::heap_allocations());
    for (int frame = 0; frame < 30; ++frame) {
        cache.next_frame();
        cache.get("Overtake close for points", 40, box);
        cache.get("السرعة القصوى للسيارة", 40, box);
    }
    EXPECT_EQ(cache.shaped_count(), 3u);
    // One allocation round for the new Arabic entry's first layout; after that nothing.
    const long after_first = static_cast<long>(test_support::heap_allocations());
    for (int frame = 0; frame < 30; ++frame) {
        cache.next_frame();
        cache.get("Overtake close for points", 40, box);
        cache.get("السرعة القصوى للسيارة", 40, box);
    }
    EXPECT_EQ(static_cast<long>(test_support::heap_allocations()) - after_first, 0);
    EXPECT_GT(after_first - before, 0) << "the counter counts";
}

}  // namespace
