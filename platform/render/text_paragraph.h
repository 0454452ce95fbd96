#pragma once
// One paragraph of text (no line breaks) in the two forms the text layer needs: code points for
// shaping, UTF-16 for the Unicode library's bidirectional and line-break analysis, with the
// index maps between them. Storage is kept across paragraphs, so a warm paragraph allocates
// nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace render {

class ParagraphText {
public:
    void assign(std::u32string_view code_points);

    std::u32string_view code_points() const { return code_points_; }
    std::u16string_view units() const { return units_; }
    std::uint32_t size() const { return static_cast<std::uint32_t>(code_points_.size()); }
    // The UTF-16 index of code point `i` (i may be size()).
    std::uint32_t unit_of(std::uint32_t i) const { return unit_of_code_point_[i]; }
    // The code point that UTF-16 unit `u` belongs to (u may be the unit count).
    std::uint32_t code_point_of(std::uint32_t u) const { return code_point_of_unit_[u]; }

private:
    std::u32string_view code_points_;
    std::u16string units_;
    std::vector<std::uint32_t> unit_of_code_point_;
    std::vector<std::uint32_t> code_point_of_unit_;
};

}  // namespace render
