#pragma once
// The game's text tables (language tables, traffic spawn tables) share one format:
// - lines end with CR LF, LF CR, LF or CR (tried in that order at each break);
// - the first line is the header: column names, split like any row and kept as they stand;
// - cells are separated by tabs that are not inside double quotes, so a quoted cell may hold tabs;
// - a line whose first cell is empty (an empty line too) is skipped and takes no row number;
// - a row keeps cells 0 .. min(header cells, row cells) - 1, each with its leading and trailing
//   double quotes removed (any number of them) and every backslash-n turned into a line break.
// A text of fewer than two lines is an empty table.
#include <string>
#include <string_view>
#include <vector>

struct Text_Table {
    std::vector<std::string> Header;
    std::vector<std::vector<std::string>> Rows;
};

Text_Table Read_Text_Table(std::string_view text);

// The pieces of the format, for readers that need them on their own.
std::vector<std::string_view> Split_Table_Lines(std::string_view text);
std::vector<std::string_view> Split_Table_Cells(std::string_view line);
std::string Clean_Table_Cell(std::string_view cell);
