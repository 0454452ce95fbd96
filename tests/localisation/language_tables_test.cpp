// The shipped translations: each table must line up row for row with the English one, keep
// what the game joins or lays out around each text, and actually be translated.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "code_points.h"
#include "core/text_rows.h"
#include "localisation/table_reader.h"

namespace {

std::string Read_File(const std::string& code) {
    std::ifstream in(std::string(DASH_TEST_ASSETS_DIR) + "/Text/" + code + ".txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Well-formed UTF-8: lead bytes with the right number of continuation bytes, no overlong
// two-byte forms, no surrogates, nothing past U+10FFFF.
bool Is_Utf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char lead = byte(i);
        std::size_t extra = lead < 0x80                   ? 0
                            : lead >= 0xC2 && lead < 0xE0 ? 1
                            : lead >= 0xE0 && lead < 0xF0 ? 2
                            : lead >= 0xF0 && lead < 0xF5 ? 3
                                                          : 9;
        if (extra == 9 || i + extra >= text.size()) return false;
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80) return false;
            code = (code << 6) | (byte(i + k) & 0x3F);
        }
        if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code < 0xE000))) ||
            (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        i += extra + 1;
    }
    return true;
}

// What the game lays out or joins around a text: line breaks, numbers, percent signs and any
// placeholder or markup in braces or angle brackets. Each must survive translation.
std::multiset<std::string> Kept_Tokens(const std::string& text) {
    static const std::regex token(R"(\{[^}]*\}|<[^>]*>|[0-9]+|%|\n)");
    std::multiset<std::string> tokens;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it)
        tokens.insert(it->str());
    return tokens;
}

// The spaces at the start and at the end of a text (kept by quotes where the game joins it).
std::pair<std::size_t, std::size_t> Edge_Spaces(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {text.size(), 0};
    return {first, text.size() - 1 - text.find_last_not_of(' ')};
}

struct Language_Table {
    const char* code;
    // The script its texts are written in (first and last code point), none for Latin.
    char32_t script_first, script_last;
    // English texts that read the same in this language (its own words or item names).
    std::set<std::string> same_as_english;
    // Letters of a neighbouring language written in the same script, which must not slip in.
    std::u32string foreign_letters = {};
};

void PrintTo(const Language_Table& c, std::ostream* os) { *os << c.code; }

// Shown as they stand in every language: the game's title and the free rows.
const std::set<std::string> Names{"Dash Orbit", "-"};

class Translated_Table : public ::testing::TestWithParam<Language_Table> {
protected:
    void SetUp() override {
        english = Read_Text_Table(Read_File("Language_EN"));
        raw = Read_File(GetParam().code);
        table = Read_Text_Table(raw);
        ASSERT_FALSE(english.Rows.empty());
        text_column = static_cast<std::size_t>(std::find(english.Header.begin(), english.Header.end(), "T") -
                                               english.Header.begin());
        ASSERT_LT(text_column, english.Header.size());
    }
    // The translated rows that must be in the language's own words.
    template <class Check>
    void For_Each_Text(Check check) const {
        for (std::size_t r = 0; r < english.Rows.size() && r < table.Rows.size(); ++r) {
            if (table.Rows[r].size() <= text_column) continue;
            check(english.Rows[r][0], english.Rows[r][text_column], table.Rows[r][text_column]);
        }
    }

    Text_Table english, table;
    std::string raw;
    std::size_t text_column = 0;
};

}  // namespace

TEST_P(Translated_Table, HasTheEnglishRowsInTheSameOrder) {
    ASSERT_FALSE(raw.empty()) << "no file for " << GetParam().code;
    EXPECT_TRUE(Is_Utf8(raw));
    EXPECT_EQ(table.Header, english.Header);
    ASSERT_EQ(table.Rows.size(), english.Rows.size());
    ASSERT_EQ(table.Rows.size(), static_cast<std::size_t>(text_row::COUNT))
        << "the named rows were built from another table";
    for (std::size_t r = 0; r < english.Rows.size(); ++r) {
        EXPECT_EQ(table.Rows[r][0], english.Rows[r][0]) << "row " << r;
        EXPECT_EQ(table.Rows[r][1], english.Rows[r][1]) << "row " << r << " keeps the English row's NAME";
        EXPECT_EQ(table.Rows[r].size(), english.Header.size()) << "row " << english.Rows[r][0];
    }
}

TEST_P(Translated_Table, KeepsWhatTheGameJoinsAroundEachText) {
    For_Each_Text([](const std::string& id, const std::string& en, const std::string& text) {
        EXPECT_FALSE(text.empty()) << "row " << id;
        const std::multiset<std::string> have = Kept_Tokens(text);
        for (const std::string& token : Kept_Tokens(en))
            EXPECT_GE(have.count(token), Kept_Tokens(en).count(token))
                << "row " << id << " lost \"" << (token == "\n" ? "\\n" : token) << "\": " << text;
        EXPECT_EQ(have.count("\n"), Kept_Tokens(en).count("\n")) << "row " << id << " line breaks: " << text;
        EXPECT_EQ(Edge_Spaces(text), Edge_Spaces(en))
            << "row " << id << " must keep its edge spaces: \"" << text << '"';
    });
}

TEST_P(Translated_Table, IsTranslatedInItsOwnScript) {
    const Language_Table& language = GetParam();
    For_Each_Text([&](const std::string& id, const std::string& en, const std::string& text) {
        if (Names.count(en)) return;
        if (!language.same_as_english.count(en)) {
            EXPECT_NE(text, en) << "row " << id << " is still English";
        }
        if (language.script_first == 0 || language.same_as_english.count(en)) return;
        const std::u32string points = Code_Points(text);
        EXPECT_TRUE(std::any_of(points.begin(), points.end(),
                                [&](char32_t c) { return c >= language.script_first && c <= language.script_last; }))
            << "row " << id << " has no letters of its script: " << text;
        EXPECT_TRUE(points.find_first_of(language.foreign_letters) == std::u32string::npos)
            << "row " << id << " has a letter of another language: " << text;
    });
}

INSTANTIATE_TEST_SUITE_P(
    localisation, Translated_Table,
    ::testing::Values(
        Language_Table{"Language_AR", 0x0600, 0x06FF, {}, U"\u06CC\u06A9"},        // Persian yeh and kaf
        Language_Table{"Language_FA", 0x0600, 0x06FF, {}, U"\u064A\u0643\u0649"},  // Arabic yeh, kaf, alef maksura
        Language_Table{"Language_FR", 0, 0, {"Turbo", "Nitro", "Garage", "Bonus", "Pause", "Distance", "Total"}},
        Language_Table{"Language_DE", 0, 0, {"Turbo", "Nitro", "Garage", "Bonus", "Gold", "Gas", "Pause"}},
        Language_Table{"Language_ID", 0, 0, {"Turbo", "Nitro", "Bonus", "Item", "Skin", "Gas", "Total", "Lv. "}},
        Language_Table{"Language_IT", 0, 0, {"Turbo", "Nitro", "Garage", "Bonus", "Gas", "Privacy"}},
        Language_Table{"Language_JA", 0x3040, 0x9FFF, {}}, Language_Table{"Language_KO", 0xAC00, 0xD7A3, {}},
        Language_Table{"Language_PT", 0, 0, {"Turbo", "Nitro", "Item", "Total"}},
        Language_Table{"Language_RU", 0x0400, 0x04FF, {}},
        Language_Table{"Language_ES", 0, 0, {"Turbo", "Nitro", "Total"}},
        Language_Table{"Language_TH", 0x0E00, 0x0E7F, {}}, Language_Table{"Language_VI", 0, 0, {"Turbo", "Nitro"}},
        Language_Table{"Language_ZH_CHS", 0x4E00, 0x9FFF, {}}, Language_Table{"Language_ZH_CHT", 0x4E00, 0x9FFF, {}}),
    [](const auto& test) { return std::string(test.param.code); });
