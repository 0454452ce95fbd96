/*
 * Derives a country code and a language name from a locale string, and carries out two requests to
 * the platform: opening an address and copying text. The locale functions depend on their argument
 * alone. The two requests go through optional callbacks held by the Application, and an unset one
 * counts differently in each: without an opener the call returns false, without a clipboard writer
 * it still succeeds.
 */
#include "engine/application.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <utility>

#include "engine/log.h"

namespace engine {

std::string country_from_locale(const std::string& locale) {
    std::size_t underscore = locale.find('_');
    if (underscore == std::string::npos) return "";
    // At most two characters are taken, so "ko_KR.UTF-8" gives "KR", while "es_419" gives "41" and
    // fails the letter check below.
    std::string country = locale.substr(underscore + 1, 2);
    if (country.size() != 2 || !std::isalpha(static_cast<unsigned char>(country[0])) ||
        !std::isalpha(static_cast<unsigned char>(country[1])))
        return "";
    for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return country;
}

std::string system_language_from_locale(const std::string& locale) {
    // "ko_KR.UTF-8" -> "ko", "zh_TW" -> script from the territory.
    std::string lang = locale.substr(0, locale.find_first_of("_.@"));
    std::transform(lang.begin(), lang.end(), lang.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lang == "zh") {
        // The script, or the territory that implies one; a bare "zh" names neither.
        const auto names = [&](std::initializer_list<const char*> marks) {
            return std::any_of(marks.begin(), marks.end(),
                               [&](const char* mark) { return locale.find(mark) != std::string::npos; });
        };
        if (names({"Hant", "_TW", "_HK", "_MO"})) return "ChineseTraditional";
        if (names({"Hans", "_CN", "_SG", "_MY"})) return "ChineseSimplified";
        return "Chinese";
    }
    static const std::array<std::pair<const char*, const char*>, 16> names{{
        {"ar", "Arabic"},
        {"fo", "Faroese"},
        {"fr", "French"},
        {"de", "German"},
        {"id", "Indonesian"},
        {"it", "Italian"},
        {"ja", "Japanese"},
        {"ko", "Korean"},
        {"pt", "Portuguese"},
        {"ru", "Russian"},
        {"es", "Spanish"},
        {"th", "Thai"},
        {"vi", "Vietnamese"},
        {"en", "English"},
        {"fa", "Persian"},
        {"tr", "Turkish"},
    }};
    for (const auto& [code, name] : names)
        if (lang == code) return name;
    // Codes outside the table end here, as do "C" and an empty locale.
    return "English";
}

bool Application::open_address(const std::string& address) {
    static const std::array<const char*, 4> schemes{"http://", "https://", "market://", "mailto:"};
    // rfind with position 0 matches only at the very start, so a scheme further inside the text
    // does not count. The comparison is case-sensitive.
    bool allowed = std::any_of(schemes.begin(), schemes.end(), [&](const char* s) { return address.rfind(s, 0) == 0; });
    if (!allowed) {
        log::warn("refusing to open an address of an unknown kind: {}", address);
        return false;
    }
    // Recorded before the opener runs, so the list also holds addresses that nothing could open.
    opened_addresses.push_back(address);
    return address_opener && address_opener(address);
}

bool Application::copy_to_clipboard(const std::string& text) {
    // A writer that refuses leaves clipboard_text at its previous value.
    if (clipboard_writer && !clipboard_writer(text)) return false;
    clipboard_text = text;
    return true;
}

}  // namespace engine
