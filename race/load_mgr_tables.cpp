// Load_MGR: reading the two spawn tables. Both use the game's text-table format; a cell of
// columns 1-5 that is not a number is reported and leaves the field at its initial value.
#include <charconv>
#include <string_view>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "localisation/table_reader.h"
#include "race/load_mgr.h"

namespace {

std::string_view Trimmed(std::string_view cell) {
    const std::size_t first = cell.find_first_not_of(" \t\n");
    if (first == std::string_view::npos) return {};
    return cell.substr(first, cell.find_last_not_of(" \t\n") - first + 1);
}

// Reads one number cell into value; a cell that is not wholly a number is reported.
template <class T>
void Parse_Cell(const std::string& cell, T& value, const std::string& table, std::size_t row, std::size_t column) {
    const std::string_view text = Trimmed(cell);
    T parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        engine::log::error("===>> {}: row {} column {}: \"{}\" is not a number", table, row, column, cell);
        return;
    }
    value = parsed;
}

// The data rows of a table by resource name; none (logged) when there is no such text.
std::vector<std::vector<std::string>> Table_Rows(engine::Runtime& runtime, const std::string& file) {
    const auto asset = runtime.resources().load<engine::TextAsset>(file);
    if (!asset) {
        engine::log::error("===>> missing: Load_MGR: table {}", file);
        return {};
    }
    return Read_Text_Table(asset->text).Rows;
}

}  // namespace

void Load_MGR::Read_NPC_Unit_Info(std::string file) {
    const auto rows = Table_Rows(runtime(), file);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<std::string>& cells = rows[r];
        NPC_UNIT_INFO& info = m_NPC_Unit_Info.emplace_back();
        if (cells.size() > 1) Parse_Cell(cells[1], info.Model, file, r, 1);
        if (cells.size() > 2) Parse_Cell(cells[2], info.fSpeed, file, r, 2);
        if (cells.size() > 3) Parse_Cell(cells[3], info.Line_Change, file, r, 3);
    }
}

void Load_MGR::Read_NPC_Spawn_Info(std::string file) {
    const auto rows = Table_Rows(runtime(), file);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<std::string>& cells = rows[r];
        NPC_SPAWN_INFO& info = m_NPC_Spawn_Info.emplace_back();
        if (cells.size() > 1) Parse_Cell(cells[1], info.Distance, file, r, 1);
        for (std::size_t k = 0; k < info.Line.size() && k + 2 < cells.size(); ++k)
            Parse_Cell(cells[k + 2], info.Line[k], file, r, k + 2);
    }
}
