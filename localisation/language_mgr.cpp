/*
 * Turns a language code into a loaded text table and serves its entries by row number. At creation
 * the code comes from the settings or, failing that, from the device's language; Set_Languge then
 * loads the table, refreshes the labels and stores the code. Labels read through Instance, so it
 * has to be set before the first load.
 */
#include "localisation/language_mgr.h"

#include <array>
#include <utility>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "localisation/table_reader.h"
#include "localisation/text_local.h"

std::string Language_MGR::Language_Of_System(std::string_view system_language) {
    // Language_FA is the Persian table. Faroese, plain "Chinese" (no script to choose a table
    // by) and every language without a table of its own read English.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 15> Codes{{
        {"Arabic", "Language_AR"},
        {"Persian", "Language_FA"},
        {"French", "Language_FR"},
        {"German", "Language_DE"},
        {"Indonesian", "Language_ID"},
        {"Italian", "Language_IT"},
        {"Japanese", "Language_JA"},
        {"Korean", "Language_KO"},
        {"Portuguese", "Language_PT"},
        {"Russian", "Language_RU"},
        {"Spanish", "Language_ES"},
        {"Thai", "Language_TH"},
        {"Vietnamese", "Language_VI"},
        {"ChineseSimplified", "Language_ZH_CHS"},
        {"ChineseTraditional", "Language_ZH_CHT"},
    }};
    // The match is exact and case-sensitive, so "Chinese" does not hit "ChineseSimplified" and
    // ends at the fallback.
    for (const auto& [language, code] : Codes)
        if (language == system_language) return std::string(code);
    return LANGUAGE_FALLBACK;
}

void Language_MGR::on_created() {
    // A second manager leaves here without loading anything, and on_destroyed clears Instance just
    // for the registered one.
    if (Instance) return;
    Instance = this;
    runtime().keep_across_scenes(object());
    std::string code = runtime().settings().get_string(LANGUAGE_SETTING, LANGUAGE_NONE);
    if (code == LANGUAGE_NONE) {
        code = Language_Of_System(runtime().application().system_language);
        // The detected language is stored at once, so later starts no longer follow the device.
        runtime().settings().set_string(LANGUAGE_SETTING, code);
    }
    Set_Languge(code);
}

void Language_MGR::on_destroyed() {
    if (Instance == this) Instance = nullptr;
}

void Language_MGR::Set_Languge(const std::string& Language) {
    m_Text.clear();
    m_Language = Language;
    m_Text = Read(Language);
    // Only the texts fall back: m_Language and the stored setting keep the requested code, so its
    // table is tried again at the next start.
    if (m_Text.empty() && Language != LANGUAGE_FALLBACK) {
        engine::log::warn("===>> [LANG] no texts for {}: showing {}", Language, LANGUAGE_FALLBACK);
        m_Text = Read(LANGUAGE_FALLBACK);
    }
    Refresh_Text();
    runtime().settings().set_string(LANGUAGE_SETTING, Language);
}

Language_MGR::Table Language_MGR::Read(const std::string& file) {
    Table rows;
    auto asset = runtime().resources().load<engine::TextAsset>(file);
    if (!asset) return rows;
    const Text_Table table = Read_Text_Table(asset->text);
    for (const std::vector<std::string>& cells : table.Rows) {
        auto& row = rows.emplace_back();
        // Header[j] stays in range because the reader cuts rows to the header's length. With a
        // repeated column name, emplace keeps the first cell.
        for (std::size_t j = 0; j < cells.size(); ++j) row.emplace(table.Header[j], cells[j]);
    }
    return rows;
}

std::string Language_MGR::Get_Text(int Index) const {
    if (Index < 0 || Index >= static_cast<int>(m_Text.size())) return "";
    const auto& row = m_Text[static_cast<std::size_t>(Index)];
    auto text = row.find(TEXT_COLUMN);
    return text == row.end() ? "" : text->second;
}

void Language_MGR::Refresh_Text() {
    for (Text_Local* label : runtime().find_components<Text_Local>()) label->Refresh_Text();
}
