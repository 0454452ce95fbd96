// The Unicode library's analysis of a paragraph: runs of one script and direction in visual
// order (Arabic and Persian right to left with the numbers and Latin words inside them left to
// right), and where lines may break (Thai by its dictionary, Chinese and Japanese between
// characters but not before closing punctuation).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/text_breaks.h"
#include "render/text_runs.h"
#include "render/text_shaper.h"

namespace {

std::string utf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

struct Shown {
    std::string text;
    bool right_to_left;
    hb_script_t script;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    char tag[5] = {};
    hb_tag_to_string(hb_script_to_iso15924_tag(s.script), tag);
    return out << "[" << s.text << (s.right_to_left ? " RTL " : " LTR ") << tag << "]";
}

class render_TextRuns : public ::testing::Test {
protected:
    std::vector<Shown> runs_of(const char* text, std::uint32_t begin = 0, std::uint32_t end = ~0u) {
        render::decode_utf8(text, code_points);
        paragraph.assign(code_points);
        bidi.set(paragraph);
        bidi.line_runs(begin, std::min<std::uint32_t>(end, paragraph.size()), runs);
        std::vector<Shown> shown;
        for (const render::TextRun& run : runs)
            shown.push_back({utf8(std::u32string_view(code_points).substr(run.begin, run.end - run.begin)),
                             run.right_to_left(), run.script});
        return shown;
    }

    std::u32string code_points;
    render::ParagraphText paragraph;
    render::BidiParagraph bidi;
    std::vector<render::TextRun> runs;
};

TEST_F(render_TextRuns, LinesSplitByScriptAndDirectionInVisualOrder) {
    constexpr hb_script_t L = HB_SCRIPT_LATIN, A = HB_SCRIPT_ARABIC;
    struct Case {
        const char* line;
        bool paragraph_rtl;
        std::vector<Shown> runs;
    };
    const Case cases[] = {
        {"Dash Orbit", false, {{"Dash Orbit", false, L}}},
        {"مرحبا", true, {{"مرحبا", true, A}}},
        // Numbers read left to right, to the left of the word before them.
        {"السرعة 120", true, {{"120", false, A}, {"السرعة ", true, A}}},
        // Separators between digits belong to the number, so "1,250" is not turned round.
        {"المسافة 1,250 م", true, {{" م", true, A}, {"1,250", false, A}, {"المسافة ", true, A}}},
        {"الوقت 12:30", true, {{"12:30", false, A}, {"الوقت ", true, A}}},
        // Persian: the joiner stays in its word; Persian digits also read left to right.
        {"می‌خواهم ۱۲۳", true, {{"۱۲۳", false, A}, {"می‌خواهم ", true, A}}},
        // A Latin phrase inside Arabic keeps its word order; the final sign goes with the paragraph.
        {"أهلا Dash Orbit!", true, {{"!", true, L}, {"Dash Orbit", false, L}, {"أهلا ", true, A}}},
        // Latin, then Arabic words with a number among them: the Arabic stretch, number included,
        // reads right to left as one piece at the end of the line, the number left to right in it.
        {"Score: مرحبا بك", false, {{"Score: ", false, L}, {"مرحبا بك", true, A}}},
        {"Gold مكافأة 250 ذهب",
         false,
         {{"Gold ", false, L}, {" ذهب", true, A}, {"250", false, A}, {"مكافأة ", true, A}}},
        // Brackets take the direction of the text around them.
        {"(مرحبا)", true, {{"(مرحبا)", true, A}}},
        {"スコア：123点", false, {{"スコア：123", false, HB_SCRIPT_KATAKANA}, {"点", false, HB_SCRIPT_HAN}}},
        {"ความเร็ว 120", false, {{"ความเร็ว 120", false, HB_SCRIPT_THAI}}},
        {"Скорость", false, {{"Скорость", false, HB_SCRIPT_CYRILLIC}}},
        {"120 km/h", false, {{"120 km/h", false, L}}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(runs_of(c.line), c.runs);
        EXPECT_EQ(bidi.right_to_left(), c.paragraph_rtl);
    }
}

TEST_F(render_TextRuns, EachLineOfAParagraphIsOrderedOnItsOwn) {
    // "السرعة 120 كم" broken after the number: the first line puts the number on the left of
    // its word, the second line is the unit alone; both keep the paragraph's direction.
    runs_of("السرعة 120 كم");
    ASSERT_TRUE(bidi.right_to_left());
    bidi.line_runs(0, 10, runs);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].begin, 7u) << "the number leftmost";
    EXPECT_FALSE(runs[0].right_to_left());
    bidi.line_runs(11, 13, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].right_to_left());
    bidi.line_runs(5, 5, runs);
    EXPECT_TRUE(runs.empty());
}

std::vector<std::string> pieces_between_breaks(const char* text) {
    std::u32string code_points;
    render::decode_utf8(text, code_points);
    render::ParagraphText paragraph;
    paragraph.assign(code_points);
    render::LineBreaks breaker;
    std::vector<std::uint32_t> breaks;
    breaker.find(paragraph, breaks);
    std::vector<std::string> pieces;
    std::uint32_t begin = 0;
    for (std::uint32_t end : breaks) {
        pieces.push_back(utf8(std::u32string_view(code_points).substr(begin, end - begin)));
        begin = end;
    }
    return pieces;
}

TEST(render_LineBreaks, BreaksFollowEachWritingSystem) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"Overtake close", {"Overtake ", "close"}},
        {"fuel-tank 1,250", {"fuel-", "tank ", "1,250"}},
        // Thai has no spaces: the dictionary finds the words ("speed", "maximum").
        {"ความเร็วสูงสุด", {"ความเร็ว", "สูงสุด"}},
        {"เติมน้ำมันแล้ว", {"เติม", "น้ำมัน", "แล้ว"}},
        // Japanese and Chinese break between characters, but never before "。", "、" or a
        // closing bracket, nor after an opening one, and never inside a small kana pairing.
        {"燃料を補給。", {"燃", "料", "を", "補", "給。"}},
        {"「速度」、最高", {"「速", "度」、", "最", "高"}},
        {"加速度", {"加", "速", "度"}},
        // A katakana word stays whole; it may break from the characters around it.
        {"アップグレード", {"アップグレード"}},
        {"スキンをアップ", {"スキン", "を", "アップ"}},
        // Korean breaks at its spaces, never inside a word.
        {"최고 속도", {"최고 ", "속도"}},
        {"مرحبا بك", {"مرحبا ", "بك"}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pieces_between_breaks(c.text), c.pieces);
    }
}

TEST(render_Utf8, BadUtf8BecomesReplacementCharacters) {
    std::u32string out;
    render::decode_utf8("a\xC3\xA9\xFF\xE2\x82", out);
    EXPECT_EQ(out, (std::u32string{U'a', U'é', 0xFFFD, 0xFFFD, 0xFFFD}));
    render::decode_utf8("\xED\xA0\x80", out);  // a lone surrogate
    EXPECT_EQ(out.front(), char32_t{0xFFFD});
}

TEST(render_ParagraphText, CodePointsBeyondTheBasicPlaneMapToTwoUnits) {
    const std::u32string text = U"a😀b";
    render::ParagraphText paragraph;
    paragraph.assign(text);
    EXPECT_EQ(paragraph.units().size(), 4u);
    EXPECT_EQ(paragraph.unit_of(2), 3u);
    EXPECT_EQ(paragraph.code_point_of(2), 1u);
    EXPECT_EQ(paragraph.code_point_of(4), 3u);
}

}  // namespace
