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
        Table_Case{"LfLfCrIsTwoBreaks", "H\tT\n\n\r0\ta", {{"0", "a"}}}),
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
