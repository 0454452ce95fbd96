// Every character of every shipped language table can be drawn with the game's fonts, so no
// player meets a missing-glyph box in place of a letter.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "code_points.h"
#include "localisation/table_reader.h"
#include "render/text_fonts.h"

namespace {

// Drawn as nothing: line breaks, tabs, spaces and the joiners that only steer shaping.
bool Is_Invisible(char32_t c) { return c < 0x21 || c == 0x200C || c == 0x200D; }

}  // namespace

TEST(localisation_Glyphs, EveryTableCharacterHasAFont) {
    render::FontLibrary fonts;
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(DASH_TEST_ASSETS_DIR) + "/Text")) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("Language_", 0) != 0) continue;
        ++tables;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const Text_Table table = Read_Text_Table(text.str());
        const std::size_t column =
            static_cast<std::size_t>(std::find(table.Header.begin(), table.Header.end(), "T") - table.Header.begin());
        std::set<char32_t> missing;
        for (const auto& row : table.Rows) {
            if (row.size() <= column) continue;
            for (char32_t c : Code_Points(row[column])) {
                if (Is_Invisible(c)) continue;
                const render::Font* font = fonts.font(fonts.covering(render::FontFace::Latin, c));
                if (!font || !font->has(c)) missing.insert(c);
            }
        }
        for (char32_t c : missing)
            ADD_FAILURE() << name << ": no font draws U+" << std::hex << std::uppercase << static_cast<unsigned>(c);
    }
    EXPECT_EQ(tables, 16);  // all sixteen languages were looked at
}
