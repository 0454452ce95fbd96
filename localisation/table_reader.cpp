/*
 * Parses tab-separated text in two stages: lines and cells are cut as views into the input, then
 * the kept cells are cleaned and copied into the table. The input must therefore outlive the
 * views, but not the finished Text_Table. Row numbers count kept lines from 0, starting after the
 * header.
 */
#include "localisation/table_reader.h"

#include <algorithm>

std::vector<std::string_view> Split_Table_Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        // Two equal breaks are not a pair: "a\n\nb" yields "a", "" and "b", while "a\r\nb" yields
        // two lines.
        const bool pair =
            i + 1 < text.size() && ((c == '\r' && text[i + 1] == '\n') || (c == '\n' && text[i + 1] == '\r'));
        i += pair ? 2 : 1;
        start = i;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> Split_Table_Cells(std::string_view line) {
    // A tab separates cells when an even number of quotes follows it up to the line's end.
    std::size_t quotes_after = static_cast<std::size_t>(std::count(line.begin(), line.end(), '"'));
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Dropping the count at each quote leaves the number that follows i. In a line of a, tab,
        // "b, tab, c" it is 2 at the first tab, which splits, and 1 at the second, which stays in
        // the cell.
        if (line[i] == '"')
            --quotes_after;
        else if (line[i] == '\t' && quotes_after % 2 == 0) {
            cells.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.push_back(line.substr(start));
    return cells;
}

std::string Clean_Table_Cell(std::string_view cell) {
    const std::size_t first = cell.find_first_not_of('"');
    // A cell of quotes alone becomes empty; without this exit substr would get npos as its start
    // and throw.
    if (first == std::string_view::npos) return {};
    cell = cell.substr(first, cell.find_last_not_of('"') - first + 1);
    std::string cleaned;
    cleaned.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
            cleaned += '\n';
            ++i;
        } else {
            cleaned += cell[i];
        }
    }
    return cleaned;
}

Text_Table Read_Text_Table(std::string_view text) {
    Text_Table table;
    const std::vector<std::string_view> lines = Split_Table_Lines(text);
    if (lines.size() < 2) return table;
    for (std::string_view name : Split_Table_Cells(lines[0])) table.Header.emplace_back(name);
    for (std::size_t l = 1; l < lines.size(); ++l) {
        const std::vector<std::string_view> cells = Split_Table_Cells(lines[l]);
        // The test sees the raw cell, so a first cell of just "" still makes a row.
        if (cells.front().empty()) continue;
        std::vector<std::string>& row = table.Rows.emplace_back();
        const std::size_t count = std::min(cells.size(), table.Header.size());
        for (std::size_t j = 0; j < count; ++j) row.push_back(Clean_Table_Cell(cells[j]));
    }
    return table;
}
