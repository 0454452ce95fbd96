#pragma once
// Splits one line of text into runs that one font shapes in one direction: by writing system
// (script) and by bidirectional level, so that Arabic and Persian read right to left with
// Latin words and numbers inside them left to right. The levels follow the bidirectional
// algorithm's main rules for a single paragraph without explicit embeddings: the paragraph
// takes the direction of its first strong letter (left to right when it has none); numbers
// after right-to-left letters sit one level above them; a separator between two digits joins
// the number; neutral characters between two letters of one direction take it, others the
// paragraph's; marks take what precedes them. Runs come out in visual order, left to right.
#include <cstdint>
#include <string_view>
#include <vector>

#include <hb.h>

namespace render {

struct TextRun {
    std::uint32_t begin = 0;  // code points of the line, [begin, end), in logical order
    std::uint32_t end = 0;
    hb_script_t script = HB_SCRIPT_LATIN;
    std::uint8_t level = 0;  // odd: right to left

    bool right_to_left() const { return (level & 1u) != 0; }
};

class RunSplitter {
public:
    // The runs of a line without line breaks, into `runs` (cleared first); an empty line has none.
    void split(std::u32string_view line, std::vector<TextRun>& runs);
    // Of the line split last.
    bool paragraph_right_to_left() const { return paragraph_level_ == 1; }

private:
    // Bidirectional classes, as far as the rules above need them.
    enum class Kind : std::uint8_t { Left, Right, Number, Neutral };

    void classify(std::u32string_view line);
    void resolve_numbers(std::u32string_view line);
    void resolve_neutrals();
    void make_runs(std::vector<TextRun>& runs) const;

    std::vector<Kind> kinds_;
    std::vector<hb_script_t> scripts_;
    std::vector<std::uint8_t> levels_;
    std::uint8_t paragraph_level_ = 0;
};

// Puts runs given in logical order into visual order by their levels (reversing every stretch
// at or above each level from the highest down to the lowest odd one).
void reorder_runs(std::vector<TextRun>& runs);

}  // namespace render
