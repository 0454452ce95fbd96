#pragma once
// The runs a line of text is shaped in: stretches of one script and one direction, in visual
// order, so that Arabic and Persian read right to left with the Latin words and numbers inside
// them left to right. The direction and order come from ICU's implementation of the Unicode
// bidirectional algorithm: the paragraph takes the direction of its first strong letter (left
// to right when it has none) and each line of it is ordered on its own, as the algorithm's
// line rules ask. Each run keeps its code points in logical order, which is what the shaper
// wants; only the runs themselves are put in visual order.
#include <cstdint>
#include <string_view>
#include <vector>

#include <hb.h>

#include "render/text_paragraph.h"

struct UBiDi;

namespace render {

struct TextRun {
    std::uint32_t begin = 0;  // code points of the paragraph, [begin, end), in logical order
    std::uint32_t end = 0;
    hb_script_t script = HB_SCRIPT_LATIN;
    std::uint8_t level = 0;  // bidirectional embedding level; odd: right to left

    bool right_to_left() const { return (level & 1u) != 0; }
};

class BidiParagraph {
public:
    BidiParagraph();
    BidiParagraph(const BidiParagraph&) = delete;
    BidiParagraph& operator=(const BidiParagraph&) = delete;
    ~BidiParagraph();

    // Analyses a paragraph; `text` must outlive the calls below.
    void set(const ParagraphText& text);
    bool right_to_left() const { return right_to_left_; }
    // The runs of the code points [begin, end) shown as one line, into `runs` (cleared first),
    // left to right; an empty line has none.
    void line_runs(std::uint32_t begin, std::uint32_t end, std::vector<TextRun>& runs);

private:
    void resolve_scripts();
    void add_runs(std::uint32_t begin, std::uint32_t end, std::uint8_t level, std::vector<TextRun>& runs) const;

    const ParagraphText* text_ = nullptr;
    UBiDi* paragraph_ = nullptr;
    UBiDi* line_ = nullptr;
    bool valid_ = false;  // false when the library refused the paragraph: then all left to right
    bool right_to_left_ = false;
    std::vector<hb_script_t> scripts_;
};

}  // namespace render
