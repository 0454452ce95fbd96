// The text-table format shared by the language tables and the spawn tables.
#include <gtest/gtest.h>

#include "localisation/table_reader.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct Table_Case {
    const char* name;
    std::string text;
    Rows rows;
};

void PrintTo(const Table_Case& c, std::ostream* os) { *os << c.name; }

class Table_Rows : public ::testing::TestWithParam<Table_Case> {};

}  // namespace

TEST_P(Table_Rows, Rows) { EXPECT_EQ(Read_Text_Table(GetParam().text).Rows, GetParam().rows); }

INSTANTIATE_TEST_SUITE_P(
    localisation, Table_Rows,
    ::testing::Values(
        Table_Case{"Empty", "", {}}, Table_Case{"HeaderOnly", "ID\tDESC\tT", {}},
        Table_Case{"HeaderAndEmptyLine", "ID\tDESC\tT\n", {}},
        Table_Case{
            "Plain", "ID\tDESC\tT\n0\tnote\tHello\n1\tnote\tBye\n", {{"0", "note", "Hello"}, {"1", "note", "Bye"}}},
        Table_Case{"QuotedTabStaysOneCell", "ID\tT\n0\t\"a\tb\"\n", {{"0", "a\tb"}}},
        Table_Case{"QuotesStrippedAtBothEnds", "ID\tT\n0\t\"\" spaced \"\"\n", {{"0", " spaced "}}},
        Table_Case{"InnerQuotesKept", "ID\tT\n0\tsay \"hi\" now\n", {{"0", "say \"hi\" now"}}},
        Table_Case{"BackslashNBecomesALineBreak", "ID\tT\n0\tone\\ntwo\\n\n", {{"0", "one\ntwo\n"}}},
        Table_Case{"EmptyFirstCellIsSkipped", "ID\tT\n\tlost\n0\tkept\n\n1\tnext\n", {{"0", "kept"}, {"1", "next"}}},
        Table_Case{"QuotedEmptyFirstCellCounts", "ID\tT\n\"\"\tkept\n", {{"", "kept"}}},
        Table_Case{"SurplusCellsDropped", "ID\tT\n0\ta\tb\tc\n", {{"0", "a"}}},
        Table_Case{"MissingCellsAbsent", "ID\tDESC\tT\n0\tonly\n", {{"0", "only"}}},
        Table_Case{
            "AllLineBreakForms", "H\tT\r\n0\ta\n\r1\tb\r2\tc\n3\td", {{"0", "a"}, {"1", "b"}, {"2", "c"}, {"3", "d"}}},
        Table_Case{"CrLfCrLfIsAnEmptyLine", "H\tT\r\n\r\n0\ta", {{"0", "a"}}},
        Table_Case{"LfLfCrIsTwoBreaks", "H\tT\n\n\r0\ta", {{"0", "a"}}},
        // Only the pair backslash, n is a line break: a doubled backslash keeps one, other
        // escapes and a backslash at the end stay as they are.
        Table_Case{"OnlyBackslashNIsABreak", "ID\tT\n0\ta\\\\nb\\tc\\\n", {{"0", "a\\\nb\\tc\\"}}},
        // Quotes come off first, so a quoted field can still end in a line break.
        Table_Case{"QuotedBackslashN", "ID\tT\n0\t\"\\n\"\n1\t\"Go!\\n\"\n", {{"0", "\n"}, {"1", "Go!\n"}}},
        // Doubled quotes are not an escape: every quote at either end goes, inner ones stay.
        Table_Case{"DoubledQuotesAreNotAnEscape", "ID\tT\n0\t\"say \"\"hi\"\"\"\n", {{"0", "say \"\"hi"}}},
        Table_Case{"FieldOfQuotesOnlyIsEmpty", "ID\tDESC\tT\n0\t\"\"\"\"\tx\n", {{"0", "", "x"}}},
        // Quotes do not hold a line together: the lines are cut before the cells, so a quoted
        // line break splits the row and the second half takes the next index.
        Table_Case{"QuotedLineBreakSplitsTheRow", "ID\tT\n0\t\"a\nb\"\n1\tc\n", {{"0\t\"a"}, {"b"}, {"1", "c"}}},
        // Only the ASCII double quote quotes; typographic quotes are text.
        Table_Case{"CurlyQuotesAreText", "ID\tT\n0\t\u201ca\tb\u201d\n", {{"0", "\u201ca"}}},
        Table_Case{"SpacesAreKept", "ID\tT\n \t  two  \n", {{" ", "  two  "}}},
        Table_Case{"LineOfTabsIsSkipped", "ID\tT\n\t\t\n0\ta\n", {{"0", "a"}}},
        // Texts in other scripts pass through byte for byte, tabs and quotes around them too.
        Table_Case{"MultibyteTexts",
                   "ID\tT\n0\t\"\u0645\u0631\u062d\u0628\u0627\t\ud55c\"\n1\t\u0e44\u0e17\u0e22\\n\u4e2d\n",
                   {{"0", "\u0645\u0631\u062d\u0628\u0627\t\ud55c"}, {"1", "\u0e44\u0e17\u0e22\n\u4e2d"}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(localisation_Table_Format, HeaderIsKeptAsItStands) {
    const Text_Table table = Read_Text_Table("\"ID\"\tT\t\"a\tb\"\n0\tx\n");
    EXPECT_EQ(table.Header, (std::vector<std::string>{"\"ID\"", "T", "\"a\tb\""}));
}

TEST(localisation_Table_Format, LineBreakPairsAreOneBreak) {
    EXPECT_EQ(Split_Table_Lines("a\r\nb\n\rc\rd\ne").size(), 5u);
    EXPECT_EQ(Split_Table_Lines("a\n\n").size(), 3u);  // two breaks, the last line empty
    EXPECT_EQ(Split_Table_Lines("").size(), 1u);
}

TEST(localisation_Table_Format, UnbalancedQuotesFollowTheCountRule) {
    // A tab splits when an even number of quotes follows it up to the line's end.
    EXPECT_EQ(Split_Table_Cells("a\tb\"c\td").size(), 2u);  // one quote after the first tab
    EXPECT_EQ(Split_Table_Cells("a\"\tb\tc").size(), 3u);   // none after either tab
}
