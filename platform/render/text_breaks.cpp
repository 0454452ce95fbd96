/*
 * Lists where a paragraph may be broken into lines, using ICU's line break iterator. One iterator
 * is opened per object and given new text on each find.
 */
#include "render/text_breaks.h"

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

void LineBreaks::find(const ParagraphText& text, std::vector<std::uint32_t>& breaks) {
    breaks.clear();
    UErrorCode status = U_ZERO_ERROR;
    if (iterator_ && text.size() > 0)
        ubrk_setText(iterator_, text.units().data(), static_cast<int32_t>(text.units().size()), &status);
    if (iterator_ && text.size() > 0 && U_SUCCESS(status)) {
        ubrk_first(iterator_);
        for (int32_t at = ubrk_next(iterator_); at != UBRK_DONE; at = ubrk_next(iterator_)) {
            // ICU counts UTF-16 units, while callers get code point indices.
            const std::uint32_t index = text.code_point_of(static_cast<std::uint32_t>(at));
            // Keeps the list strictly rising and free of 0.
            if (index > 0 && (breaks.empty() || index > breaks.back())) breaks.push_back(index);
        }
    }
    // The end is always listed: "ab cd" gives 3 and 5, an empty text just 0.
    if (breaks.empty() || breaks.back() != text.size()) breaks.push_back(text.size());
}

}  // namespace render
