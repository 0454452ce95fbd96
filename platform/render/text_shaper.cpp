/*
 * Turns a UTF-8 label into positioned glyphs, wrapped and shrunk to a box, and caches the result.
 * A miss in ShapedTextCache::get calls shape_to_fit, which may run shape at several sizes; shape
 * splits the text at newlines, shape_paragraph wraps, and shape_line goes from bidirectional runs
 * to single-font pieces to glyphs. The paragraph, its advances and the current line's ink bounds
 * are members that one stage leaves for the next, so the calls must keep this order and a shaper
 * can work on one text at a time.
 */
#include "render/text_shaper.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

constexpr float kSubpixel = 64.0f;  // HarfBuzz works in 1/64 px at a scale of 64 × pixel size

// Spaces, joiners and marks stay in the piece around them, so that a font change never splits
// a word from its space or a letter from its joiner.
bool keeps_piece_font(char32_t c) {
    if (c == U' ' || c == 0x00A0 || (c >= 0x200B && c <= 0x200F)) return true;
    const auto category = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK;
}

bool is_space(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B);
}

}  // namespace

// Bad input does not stop the decoding: a byte that starts no accepted sequence gives U+FFFD and
// the next byte is tried as a start. E3 81 41 gives U+FFFD, U+FFFD and "A".
void decode_utf8(std::string_view text, std::u32string& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char lead = s[i];
        // The lead byte's high bits tell how many bytes follow, and -1 marks a stray continuation
        // byte or a lead above F7. For C3 A9 one byte follows, and (03 << 6) | 29 is U+00E9.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        char32_t c = extra == 0 ? lead : extra == 1 ? lead & 0x1Fu : extra == 2 ? lead & 0x0Fu : lead & 0x07u;
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            ok = (s[i + k] & 0xC0) == 0x80;
            c = (c << 6) | (s[i + k] & 0x3Fu);
        }
        // With lone surrogates and values above U+10FFFF replaced, the paragraph's later UTF-16
        // form holds only whole pairs.
        if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

float ShapedText::width() const {
    float widest = 0.0f;
    for (const ShapedLine& line : lines) widest = std::max(widest, line.extent_right - line.extent_left);
    return widest;
}

float ShapedText::height() const {
    if (lines.empty()) return 0.0f;
    return static_cast<float>(lines.size() - 1) * line_height + ascender - descender;
}

// A side of zero or less is unlimited. Height is judged by the ink, not the line spacing, so empty
// room above and below the letters does not shrink a label.
bool ShapedText::fits(const TextBox& box) const {
    constexpr float kSlack = 0.01f;  // rounding of the pen, not a visible overflow
    return (box.width <= 0.0f || width() <= box.width + kSlack) &&
           (box.height <= 0.0f || ink.bottom - ink.top <= box.height + kSlack);
}

TextShaper::TextShaper(FontLibrary& fonts) : fonts_(fonts), buffer_(hb_buffer_create()) {}

TextShaper::~TextShaper() { hb_buffer_destroy(buffer_); }

// Line metrics come from the Latin face whatever the text's script, so labels of one size share
// their line spacing. Without that font they are fixed parts of the size: 16, -4 and 24 for 20
// pixels.
void TextShaper::set_metrics(int pixel_size, ShapedText& out) {
    out.pixel_size = pixel_size;
    if (Font* latin = fonts_.font(FontFace::Latin)) {
        hb_font_set_scale(latin->shaper, static_cast<int>(pixel_size * kSubpixel),
                          static_cast<int>(pixel_size * kSubpixel));
        hb_font_extents_t extents{};
        hb_font_get_h_extents(latin->shaper, &extents);
        out.ascender = static_cast<float>(extents.ascender) / kSubpixel;
        out.descender = static_cast<float>(extents.descender) / kSubpixel;
        out.line_height = static_cast<float>(extents.ascender - extents.descender + extents.line_gap) / kSubpixel;
    } else {
        out.ascender = static_cast<float>(pixel_size) * 0.8f;
        out.descender = static_cast<float>(pixel_size) * -0.2f;
        out.line_height = static_cast<float>(pixel_size) * 1.2f;
    }
}

// Replaces what `out` held. Even empty text gives one line, and a blank line keeps its place as a
// line without glyphs.
void TextShaper::shape(std::string_view text, int pixel_size, ShapedText& out, float wrap_width) {
    out.glyphs.clear();
    out.lines.clear();
    set_metrics(pixel_size, out);
    decode_utf8(text, text_);
    const FontFace han = han_face_for(text_, han_default_);
    // Every line of a label reads in the label's direction: a line of digits and units under
    // a right-to-left line stays right-aligned with it.
    text_right_to_left_ = BidiParagraph::first_strong_right_to_left(text_);
    std::u32string_view rest(text_);
    while (true) {
        const std::size_t end = rest.find(U'\n');
        std::u32string_view paragraph = rest.substr(0, end);
        if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.remove_suffix(1);
        // Added to a glyph's place in its paragraph, this gives its place in the whole decoded
        // text: in "ab\ncd" the second paragraph starts at 3.
        paragraph_offset_ = static_cast<std::uint32_t>(paragraph.data() - text_.data());
        shape_paragraph(paragraph, han, pixel_size, wrap_width, out);
        if (end == std::u32string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    measure_ink(out);
}

void TextShaper::measure_ink(ShapedText& out) {
    out.ink = InkRows{};
    bool any = false;
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        const ShapedLine& line = out.lines[i];
        if (line.ink_top == 0.0f && line.ink_bottom == 0.0f) continue;
        // Rows grow downwards from the block's top, while a line's ink is measured upwards from
        // its baseline. With ascender 20 and line height 28 the second baseline is at 48, and ink
        // reaching 22 above it starts at row 26.
        const float baseline = out.ascender + static_cast<float>(i) * out.line_height;
        const float top = baseline - line.ink_top, bottom = baseline - line.ink_bottom;
        out.ink.top = any ? std::min(out.ink.top, top) : top;
        out.ink.bottom = any ? std::max(out.ink.bottom, bottom) : bottom;
        any = true;
    }
}

void TextShaper::shape_to_fit(std::string_view text, int pixel_size, const TextBox& box, ShapedText& out) {
    shape(text, pixel_size, out, box.width);
    if (out.fits(box) || pixel_size <= 1) return;
    // The largest size that fits, by halving the range of sizes: a few shapes, once per text.
    int fits = 1, too_big = pixel_size;
    // `too_big` is known not to fit; size 1 is accepted untested. From 20, with 12 as the answer,
    // the sizes tried are 10, 15, 12 and 13.
    while (too_big - fits > 1) {
        const int middle = (fits + too_big) / 2;
        shape(text, middle, out, box.width);
        (out.fits(box) ? fits : too_big) = middle;
    }
    // The last size tried may have been too big, like the 13 above, so the text is shaped once
    // more at the size found.
    if (out.pixel_size != fits) shape(text, fits, out, box.width);
}

void TextShaper::shape_paragraph(std::u32string_view paragraph, FontFace han, int pixel_size, float wrap_width,
                                 ShapedText& out) {
    paragraph_.assign(paragraph);
    bidi_.set(paragraph_, text_right_to_left_);
    const auto size = paragraph_.size();
    const auto first_glyph = static_cast<std::uint32_t>(out.glyphs.size());
    // shape_piece adds to these, so they start at zero; choose_line_ends then measures by what the
    // single long line left here.
    advances_.assign(size, 0.0f);
    shape_line(0, size, han, pixel_size, out);
    if (!(wrap_width > 0.0f) || out.lines.back().width <= wrap_width) return;

    // Too wide: measured on one line, broken where the rules allow, each line shaped again.
    out.lines.pop_back();
    // Earlier paragraphs' lines still point into the glyphs before first_glyph, so those stay.
    out.glyphs.resize(first_glyph);
    breaks_.find(paragraph_, break_points_);
    choose_line_ends(wrap_width);
    std::uint32_t begin = 0;
    for (std::uint32_t end : line_ends_) {
        std::uint32_t shown = end;
        while (shown > begin && is_space(paragraph[shown - 1])) --shown;  // trailing spaces take no room
        // Shaped anew, not cut from the long line, because Arabic joining and the order of runs
        // depend on where the line ends.
        shape_line(begin, shown, han, pixel_size, out);
        begin = end;
    }
}

void TextShaper::choose_line_ends(float wrap_width) {
    // Greedy: each line takes as many break-separated pieces as fit; a piece wider than the
    // whole width stands on a line of its own.
    const std::u32string_view text = paragraph_.code_points();
    line_ends_.clear();
    std::uint32_t begin = 0, last_fit = 0;
    float width = 0.0f;  // of [begin, position)
    std::uint32_t position = 0;
    auto shown_width = [&](std::uint32_t end) {
        float w = width;
        for (std::uint32_t i = position; i < end; ++i) w += advances_[i];
        for (std::uint32_t i = end; i > begin && is_space(text[i - 1]); --i) w -= advances_[i - 1];
        return w;
    };
    // Take three pieces of 40, each with a space of 5 after it, and a width of 100: two show as 85
    // and fit, the third would make 130, so the line ends after the second.
    for (std::size_t k = 0; k < break_points_.size();) {
        const std::uint32_t end = break_points_[k];
        // The second test takes a piece onto an empty line whatever its width; without it a piece
        // wider than the line would be tried for ever.
        if (shown_width(end) <= wrap_width || last_fit == begin) {
            for (; position < end; ++position) width += advances_[position];
            last_fit = end;
            ++k;
            if (shown_width(end) > wrap_width) {  // one piece alone is too wide
                line_ends_.push_back(end);
                begin = last_fit = end;
                width = 0.0f;
            }
            continue;
        }
        line_ends_.push_back(last_fit);
        begin = last_fit;
        width = 0.0f;
        for (std::uint32_t i = begin; i < position; ++i) width += advances_[i];
        // The piece that did not fit is tried again on the new line.
    }
    // The last line usually has no overflow to close it. The test avoids an extra empty line when
    // a too-wide last piece has closed it already.
    if (line_ends_.empty() || line_ends_.back() != text.size())
        line_ends_.push_back(static_cast<std::uint32_t>(text.size()));
}

void TextShaper::shape_line(std::uint32_t begin, std::uint32_t end, FontFace han, int pixel_size, ShapedText& out) {
    ShapedLine shaped{static_cast<std::uint32_t>(out.glyphs.size()), 0, 0.0f, bidi_.right_to_left()};
    line_ink_top_ = line_ink_bottom_ = line_ink_left_ = line_ink_right_ = 0.0f;
    line_has_ink_ = false;
    bidi_.line_runs(begin, end, runs_);
    float pen = 0.0f;
    for (const TextRun& run : runs_) {
        split_by_font(run, han);
        // A right-to-left run's pieces go from its right end: its last piece is leftmost.
        if (run.right_to_left())
            for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it)
                shape_piece(begin, end, *it, run, pixel_size, pen, out);
        else
            for (const Piece& piece : pieces_) shape_piece(begin, end, piece, run, pixel_size, pen, out);
    }
    shaped.count = static_cast<std::uint32_t>(out.glyphs.size()) - shaped.first;
    shaped.width = pen;
    shaped.ink_top = line_ink_top_;
    shaped.ink_bottom = line_ink_bottom_;
    // The extents cover the pen's whole path as well as any ink beyond it, such as a slanted
    // letter's overhang.
    shaped.extent_left = std::min(0.0f, line_ink_left_);
    shaped.extent_right = std::max(pen, line_ink_right_);
    out.lines.push_back(shaped);
}

void TextShaper::split_by_font(const TextRun& run, FontFace han) {
    const std::u32string_view line = paragraph_.code_points();
    pieces_.clear();
    const FontFace preferred = face_for_script(run.script, han);
    for (std::uint32_t i = run.begin; i < run.end; ++i) {
        // A run's first character has no piece before it and so picks a font even if it is a space
        // or a mark.
        const bool keep = !pieces_.empty() && keeps_piece_font(line[i]);
        const FontFace face = keep ? pieces_.back().face : fonts_.covering(preferred, line[i]);
        // In a Latin run "a★b" whose star is only in another face, this gives three pieces;
        // neighbours with the same face share one.
        if (!pieces_.empty() && pieces_.back().face == face)
            pieces_.back().end = i + 1;
        else
            pieces_.push_back(Piece{i, i + 1, face});
    }
}

void TextShaper::shape_piece(std::uint32_t line_begin, std::uint32_t line_end, const Piece& piece, const TextRun& run,
                             int pixel_size, float& pen, ShapedText& out) {
    Font* font = fonts_.font(piece.face);
    if (!font) return;
    // The piece in logical order, with its line around it as context (joining, not beyond the
    // line's ends); clusters count from the line's start.
    const std::u32string_view paragraph = paragraph_.code_points();
    hb_buffer_clear_contents(buffer_);
    hb_buffer_add_utf32(buffer_, reinterpret_cast<const std::uint32_t*>(paragraph.data() + line_begin),
                        static_cast<int>(line_end - line_begin), piece.begin - line_begin,
                        static_cast<int>(piece.end - piece.begin));
    hb_buffer_set_direction(buffer_, run.right_to_left() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer_, run.script);
    hb_buffer_guess_segment_properties(buffer_);
    const int scale = static_cast<int>(static_cast<float>(pixel_size) * kSubpixel);
    hb_font_set_scale(font->shaper, scale, scale);
    hb_shape(font->shaper, buffer_, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
    // HarfBuzz returns right-to-left glyphs in left-to-right order too, so the pen moves the same
    // way for both directions.
    for (unsigned i = 0; i < count; ++i) {
        const std::uint32_t cluster = infos[i].cluster + line_begin;
        const engine::Vec2 offset(static_cast<float>(positions[i].x_offset), static_cast<float>(positions[i].y_offset));
        out.glyphs.push_back(ShapedGlyph{infos[i].codepoint, paragraph_offset_ + cluster, piece.face,
                                         engine::Vec2(pen, 0.0f) + offset / kSubpixel});
        hb_glyph_extents_t extents{};
        // HarfBuzz measures y upwards and gives ink a negative height, so the bottom is the top
        // plus the height. Glyphs without ink, such as spaces, leave the bounds alone.
        if (hb_font_get_glyph_extents(font->shaper, infos[i].codepoint, &extents) && extents.height != 0) {
            const float top = static_cast<float>(positions[i].y_offset + extents.y_bearing) / kSubpixel;
            const float bottom = top + static_cast<float>(extents.height) / kSubpixel;
            const float left = pen + static_cast<float>(positions[i].x_offset + extents.x_bearing) / kSubpixel;
            const float right = left + static_cast<float>(extents.width) / kSubpixel;
            // The first ink replaces the zeros; compared with them, ink lying wholly above the
            // baseline would seem to reach down to it.
            line_ink_top_ = line_has_ink_ ? std::max(line_ink_top_, top) : top;
            line_ink_bottom_ = line_has_ink_ ? std::min(line_ink_bottom_, bottom) : bottom;
            line_ink_left_ = line_has_ink_ ? std::min(line_ink_left_, left) : left;
            line_ink_right_ = line_has_ink_ ? std::max(line_ink_right_, right) : right;
            line_has_ink_ = true;
        }
        const float advance = static_cast<float>(positions[i].x_advance) / kSubpixel;
        // A ligature puts its whole advance on one code point, its cluster, and the others stay at
        // 0. Wrapped lines add here again, but by then the line ends are chosen.
        if (cluster < advances_.size()) advances_[cluster] += advance;
        pen += advance;
    }
}

ShapedTextCache::ShapedTextCache(TextShaper& shaper, std::size_t capacity) : shaper_(shaper), capacity_(capacity) {
    // Room for a label of a line or two; a longer one grows its entry once.
    constexpr std::size_t kChars = 32, kGlyphs = 32, kLines = 2;
    spare_.reserve(capacity_);
    Entries making;
    for (std::size_t i = 0; i < capacity_; ++i) {
        // Only a container can make a node, so each is created in a map and taken out. The storage
        // is reserved inside the node and stays with it when the node moves.
        auto made = making.emplace(Key{std::string(), static_cast<int>(i), 0, 0}, Entry{}).first;
        auto node = making.extract(made);
        node.key().text.reserve(kChars);
        node.mapped().shaped.glyphs.reserve(kGlyphs);
        node.mapped().shaped.lines.reserve(kLines);
        spare_.push_back(std::move(node));
    }
}

// The reference holds until a later miss gives its entry to another text.
const ShapedText& ShapedTextCache::get(std::string_view text, int pixel_size, TextBox box) {
    // Whole pixels, never more than the box; the small allowance keeps a box computed anew each
    // frame of a scale animation (300 one frame, 299.99997 the next) the same box.
    constexpr float kNoise = 0.001f;
    // A positive side below 1 becomes 1, because 0 would mean no limit.
    const int width = box.width > 0.0f ? std::max(1, static_cast<int>(box.width + kNoise)) : 0;
    const int height = box.height > 0.0f ? std::max(1, static_cast<int>(box.height + kNoise)) : 0;
    if (auto it = entries_.find(KeyView{text, pixel_size, width, height}); it != entries_.end()) {
        it->second.last_used = frame_;
        return it->second.shaped;
    }
    Entry* entry = nullptr;
    if (entries_.size() >= capacity_ && capacity_ > 0) {
        // The least recently used entry takes the new text, keeping its storage.
        auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.second.last_used < b.second.last_used;
        });
        // A key inside the map cannot be changed, so the node is taken out, given its new key and
        // put back. The insertion meets no duplicate, as the search above found none.
        auto node = entries_.extract(oldest);
        node.key().text.assign(text);
        node.key().size = pixel_size;
        node.key().width = width;
        node.key().height = height;
        entry = &entries_.insert(std::move(node)).position->second;
    } else if (!spare_.empty()) {
        auto node = std::move(spare_.back());
        spare_.pop_back();
        node.key().text.assign(text);
        node.key().size = pixel_size;
        node.key().width = width;
        node.key().height = height;
        entry = &entries_.insert(std::move(node)).position->second;
    } else {
        entry = &entries_.emplace(Key{std::string(text), pixel_size, width, height}, Entry{}).first->second;
    }
    // Shaped for the rounded box, not the one passed in, so that the result depends on the key
    // alone.
    shaper_.shape_to_fit(text, pixel_size, TextBox{static_cast<float>(width), static_cast<float>(height)},
                         entry->shaped);
    entry->last_used = frame_;
    ++shaped_;
    return entry->shaped;
}

// Up to 32 the size is rounded to a whole pixel; above that sizes go in steps of a sixteenth, so
// growing text passes through few of them. 35 is 1.48 steps above 32, rounded to 1, which gives
// 34. The result is at most 512, and 0 for zero, negative or NaN input.
int text_pixel_size(float wanted) {
    if (!(wanted > 0.0f)) return 0;
    constexpr float kExact = 32.0f, kStep = 1.0625f;
    if (wanted <= kExact) return std::max(1, static_cast<int>(std::lround(wanted)));
    const float steps = std::round(std::log(wanted / kExact) / std::log(kStep));
    return std::min(512, static_cast<int>(std::lround(kExact * std::pow(kStep, steps))));
}

}  // namespace render
