// Splitting lines into runs of one script and direction, in visual order: Arabic and Persian
// right to left with the numbers and Latin words inside them left to right.
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

TEST(render_TextRuns, LinesSplitByScriptAndDirectionInVisualOrder) {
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
        // A separator between digits belongs to the number, so "1,250" is not turned round.
        {"المسافة 1,250 م", true, {{" م", true, A}, {"1,250", false, A}, {"المسافة ", true, A}}},
        // Persian: the joiner stays in its word; Persian digits also read left to right.
        {"می‌خواهم ۱۲۳", true, {{"۱۲۳", false, A}, {"می‌خواهم ", true, A}}},
        // A Latin phrase inside Arabic keeps its word order; the final sign goes with the paragraph.
        {"أهلا Dash Orbit!", true, {{"!", true, L}, {"Dash Orbit", false, L}, {"أهلا ", true, A}}},
        {"Score: مرحبا بك", false, {{"Score: ", false, L}, {"مرحبا بك", true, A}}},
        {"スコア：123点", false, {{"スコア：123", false, HB_SCRIPT_KATAKANA}, {"点", false, HB_SCRIPT_HAN}}},
        {"ความเร็ว 120", false, {{"ความเร็ว 120", false, HB_SCRIPT_THAI}}},
        {"Скорость", false, {{"Скорость", false, HB_SCRIPT_CYRILLIC}}},
        {"120 km/h", false, {{"120 km/h", false, L}}},
        {"", false, {}},
    };
    render::RunSplitter splitter;
    std::vector<render::TextRun> runs;
    std::u32string line;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        render::decode_utf8(c.line, line);
        splitter.split(line, runs);
        std::vector<Shown> shown;
        for (const render::TextRun& run : runs)
            shown.push_back({utf8(std::u32string_view(line).substr(run.begin, run.end - run.begin)), run.right_to_left(),
                             run.script});
        EXPECT_EQ(shown, c.runs);
        EXPECT_EQ(splitter.paragraph_right_to_left(), c.paragraph_rtl);
    }
}

TEST(render_TextRuns, ReorderingReversesEveryStretchFromTheHighestLevelDown) {
    // Levels 0 1 1 2 2 1 0 (logical) read 0 [1 2 2 1 1 reversed with the 2s kept in order] 0.
    std::vector<render::TextRun> runs;
    const std::uint8_t levels[] = {0, 1, 1, 2, 2, 1, 0};
    for (std::uint32_t i = 0; i < 7; ++i) runs.push_back({i, i + 1, HB_SCRIPT_LATIN, levels[i]});
    render::reorder_runs(runs);
    std::vector<std::uint32_t> order;
    for (const auto& run : runs) order.push_back(run.begin);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{0, 5, 3, 4, 2, 1, 6}));
}

TEST(render_TextRuns, BadUtf8BecomesReplacementCharacters) {
    std::u32string out;
    render::decode_utf8("a\xC3\xA9\xFF\xE2\x82", out);
    EXPECT_EQ(out, (std::u32string{U'a', U'é', 0xFFFD, 0xFFFD, 0xFFFD}));
    render::decode_utf8("\xED\xA0\x80", out);  // a lone surrogate
    EXPECT_EQ(out.front(), char32_t{0xFFFD});
}

}  // namespace
