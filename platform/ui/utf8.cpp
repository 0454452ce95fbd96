/*
 * Counts, cuts and cleans UTF-8 text by looking at single bytes, without checking that the text is
 * valid.
 */
#include "ui/utf8.h"

namespace ui::utf8 {

namespace {
bool continues(char byte) { return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u; }
}  // namespace

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (char byte : text)
        if (!continues(byte)) ++count;
    return count;
}

std::string_view prefix(std::string_view text, std::size_t count) {
    std::size_t starts = 0;
    // Cuts where character number `count`, counted from 0, starts: for "aéb" (4 bytes) and count 2
    // that is byte 3, leaving "aé" whole.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!continues(text[i]) && starts++ == count) return text.substr(0, i);
    return text;
}

void erase_last(std::string& text) {
    while (!text.empty() && continues(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}

std::string printable(std::string_view text) {
    std::string kept;
    for (char byte : text) {
        auto b = static_cast<unsigned char>(byte);
        if (b >= 0x20u && b != 0x7Fu) kept.push_back(byte);
    }
    return kept;
}

}  // namespace ui::utf8
