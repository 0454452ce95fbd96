/*
 * Encodes a paragraph as UTF-16 and fills both index maps in the same pass; the code points are
 * only viewed, so the caller's text must stay unchanged while the paragraph is in use.
 */
#include "render/text_paragraph.h"

namespace render {

void ParagraphText::assign(std::u32string_view code_points) {
    code_points_ = code_points;
    units_.clear();
    unit_of_code_point_.clear();
    code_point_of_unit_.clear();
    for (std::uint32_t i = 0; i < code_points.size(); ++i) {
        const char32_t c = code_points[i];
        unit_of_code_point_.push_back(static_cast<std::uint32_t>(units_.size()));
        // A character above U+FFFF takes two units, both mapped back to it: U+1F600 becomes D83D
        // DE00.
        if (c >= 0x10000) {
            units_.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            units_.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
            code_point_of_unit_.push_back(i);
        } else {
            units_.push_back(static_cast<char16_t>(c));
        }
        code_point_of_unit_.push_back(i);
    }
    // One extra entry in each map lets an end position be converted like an index.
    unit_of_code_point_.push_back(static_cast<std::uint32_t>(units_.size()));
    code_point_of_unit_.push_back(static_cast<std::uint32_t>(code_points.size()));
}

}  // namespace render
