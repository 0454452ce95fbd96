#pragma once
// Where a paragraph may be broken into lines, from ICU's line break iterator: between words of
// spaced scripts, between most Chinese and Japanese characters but never before closing
// punctuation such as "。" or after an opening bracket, and inside Thai (which has no spaces
// between words) at the word boundaries of its dictionary. A word is never broken inside: not a
// katakana word ("アップグレード") and not a Korean word, which the library would break between
// any two of their letters.
#include <cstdint>
#include <vector>

#include "render/text_paragraph.h"

struct UBreakIterator;

namespace render {

class LineBreaks {
public:
    LineBreaks();
    LineBreaks(const LineBreaks&) = delete;
    LineBreaks& operator=(const LineBreaks&) = delete;
    ~LineBreaks();

    // The code point indices a line may start at after the first, ascending, ending with the
    // paragraph's size, into `breaks` (cleared first). A paragraph the library cannot read may
    // be broken only at its end.
    void find(const ParagraphText& text, std::vector<std::uint32_t>& breaks);

private:
    UBreakIterator* iterator_ = nullptr;
};

}  // namespace render
