/*
 * Splits a line into runs of one script and one direction. set has ICU analyse the whole paragraph
 * and gives each code point a script; line_runs then orders one line from that analysis, and
 * add_runs cuts each direction run where the script changes. ICU counts in UTF-16 units and the
 * scripts in code points, so positions pass through the paragraph's maps. set must come before
 * line_runs, and again after the paragraph's text changes.
 */
#include "render/text_runs.h"

#include <algorithm>

#include <unicode/ubidi.h>
#include <unicode/uchar.h>

namespace render {

namespace {

bool real_script(hb_script_t script) {
    return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN;
}

}  // namespace

BidiParagraph::BidiParagraph() : paragraph_(ubidi_open()), line_(ubidi_open()) {}

// The line object refers to the paragraph object it was set from, so it is closed first.
BidiParagraph::~BidiParagraph() {
    ubidi_close(line_);
    ubidi_close(paragraph_);
}

void BidiParagraph::set(const ParagraphText& text) { analyse(text, UBIDI_DEFAULT_LTR); }

void BidiParagraph::set(const ParagraphText& text, bool right_to_left) { analyse(text, right_to_left ? 1 : 0); }

// Digits, spaces and signs are not strong and are passed over, so "12 שלום" is right to left.
bool BidiParagraph::first_strong_right_to_left(std::u32string_view text) {
    for (const char32_t c : text) {
        const UCharDirection direction = u_charDirection(static_cast<UChar32>(c));
        if (direction == U_LEFT_TO_RIGHT) return false;
        if (direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC) return true;
    }
    return false;
}

void BidiParagraph::analyse(const ParagraphText& text, std::uint8_t level) {
    text_ = &text;
    UErrorCode status = U_ZERO_ERROR;
    const std::u16string_view units = text.units();
    ubidi_setPara(paragraph_, units.data(), static_cast<int32_t>(units.size()), level, nullptr, &status);
    valid_ = U_SUCCESS(status);
    // A refused paragraph counts as left to right even when the caller asked for the other
    // direction, in step with the fallback in line_runs.
    right_to_left_ = valid_ && ubidi_getParaLevel(paragraph_) == 1;
    resolve_scripts();
}

void BidiParagraph::resolve_scripts() {
    // Characters of no script of their own (spaces, digits, signs, marks) belong to the script
    // before them (at the start, to the first one after); a line of digits and signs alone is
    // shaped as Latin.
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    const std::u32string_view text = text_->code_points();
    scripts_.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) scripts_[i] = hb_unicode_script(unicode, text[i]);
    const auto first = std::find_if(scripts_.begin(), scripts_.end(), real_script);
    hb_script_t current = first == scripts_.end() ? HB_SCRIPT_LATIN : *first;
    // In "ราคา 50" the space and the digits become Thai, so the line needs one run, not two.
    for (hb_script_t& script : scripts_) {
        if (real_script(script))
            current = script;
        else
            script = current;
    }
}

void BidiParagraph::add_runs(std::uint32_t begin, std::uint32_t end, std::uint8_t level,
                             std::vector<TextRun>& runs) const {
    // Within a direction run, one run per script, in logical order; right to left they follow
    // each other from the right.
    const std::size_t first = runs.size();
    for (std::uint32_t i = begin; i < end;) {
        std::uint32_t j = i + 1;
        while (j < end && scripts_[j] == scripts_[i]) ++j;
        runs.push_back(TextRun{i, j, scripts_[i], level});
        i = j;
    }
    // Runs from earlier calls keep their place; at level 1, [0,5) and [5,8) added here become
    // [5,8) and [0,5).
    if (level & 1u) std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(first), runs.end());
}

void BidiParagraph::line_runs(std::uint32_t begin, std::uint32_t end, std::vector<TextRun>& runs) {
    runs.clear();
    end = std::min(end, text_ ? text_->size() : 0u);
    if (begin >= end) return;
    const std::uint32_t unit_begin = text_->unit_of(begin);
    UErrorCode status = U_ZERO_ERROR;
    int32_t count = -1;
    if (valid_) {
        ubidi_setLine(paragraph_, static_cast<int32_t>(unit_begin), static_cast<int32_t>(text_->unit_of(end)), line_,
                      &status);
        if (U_SUCCESS(status)) count = ubidi_countRuns(line_, &status);
    }
    if (count < 0 || U_FAILURE(status)) {  // not analysed: shown as it is stored
        add_runs(begin, end, 0, runs);
        return;
    }
    for (int32_t r = 0; r < count; ++r) {
        int32_t start = 0, length = 0;
        ubidi_getVisualRun(line_, r, &start, &length);
        const std::uint8_t level = ubidi_getLevelAt(line_, start);
        // `start` counts units from the line's start. In "😀אב" a line from code point 1 begins at
        // unit 2, so start 0 leads back to code point 1.
        add_runs(text_->code_point_of(unit_begin + static_cast<std::uint32_t>(start)),
                 text_->code_point_of(unit_begin + static_cast<std::uint32_t>(start + length)), level, runs);
    }
}

}  // namespace render
