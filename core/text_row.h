#pragma once
// One row of the language tables. Code names rows through the generated constants of
// "core/text_rows.h" (text_row::Garage_Buy), so a label never points at a bare number; rows
// that come in runs (item names, missions, tips) step with + and -.
#include <compare>

struct Text_Row {
    int index = 0;

    constexpr explicit Text_Row(int Index) : index(Index) {}

    friend constexpr Text_Row operator+(Text_Row row, int steps) { return Text_Row(row.index + steps); }
    friend constexpr int operator-(Text_Row later, Text_Row earlier) { return later.index - earlier.index; }
    friend constexpr auto operator<=>(Text_Row, Text_Row) = default;
};
