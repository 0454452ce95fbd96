#include "render/text_breaks.h"

#include <string_view>

#include <unicode/ubrk.h>

namespace render {

LineBreaks::LineBreaks() {
    UErrorCode status = U_ZERO_ERROR;
    // The root locale's rules: the dictionaries follow the script of the text, not the locale.
    iterator_ = ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
    // Without an iterator, find() still works but offers only the end of the text.
    if (U_FAILURE(status)) iterator_ = nullptr;
}

LineBreaks::~LineBreaks() {
    if (iterator_) ubrk_close(iterator_);
}

namespace {

// Letters that make one word with their neighbours of the same kind: katakana (with its
// prolonged sound mark and the half-width forms), and Korean syllables.
enum class Word_Letters { None, Katakana, Hangul };
Word_Letters Word_Letters_Of(char32_t c) {
    if ((c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F))
        return Word_Letters::Katakana;
    if (c >= 0xAC00 && c <= 0xD7A3) return Word_Letters::Hangul;
    return Word_Letters::None;
}

bool Inside_A_Word(std::u32string_view text, std::uint32_t index) {
    if (index == 0 || index >= text.size()) return false;
    const Word_Letters before = Word_Letters_Of(text[index - 1]);
    return before != Word_Letters::None && before == Word_Letters_Of(text[index]);
}

}  // namespace

void LineBreaks::find(const ParagraphText& text, std::vector<std::uint32_t>& breaks) {
    breaks.clear();
    UErrorCode status = U_ZERO_ERROR;
    if (iterator_ && text.size() > 0)
        ubrk_setText(iterator_, text.units().data(), static_cast<int32_t>(text.units().size()), &status);
    if (iterator_ && text.size() > 0 && U_SUCCESS(status)) {
        ubrk_first(iterator_);
        for (int32_t at = ubrk_next(iterator_); at != UBRK_DONE; at = ubrk_next(iterator_)) {
            const std::uint32_t index = text.code_point_of(static_cast<std::uint32_t>(at));
            if (Inside_A_Word(text.code_points(), index)) continue;
            if (index > 0 && (breaks.empty() || index > breaks.back())) breaks.push_back(index);
        }
    }
    if (breaks.empty() || breaks.back() != text.size()) breaks.push_back(text.size());
}

}  // namespace render
