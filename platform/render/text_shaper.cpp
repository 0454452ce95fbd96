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

}  // namespace

void decode_utf8(std::string_view text, std::u32string& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char lead = s[i];
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        char32_t c = extra == 0 ? lead : extra == 1 ? lead & 0x1Fu : extra == 2 ? lead & 0x0Fu : lead & 0x07u;
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            ok = (s[i + k] & 0xC0) == 0x80;
            c = (c << 6) | (s[i + k] & 0x3Fu);
        }
        if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

TextShaper::TextShaper(FontLibrary& fonts) : fonts_(fonts), buffer_(hb_buffer_create()) {}

TextShaper::~TextShaper() { hb_buffer_destroy(buffer_); }

void TextShaper::shape(std::string_view text, int pixel_size, ShapedText& out) {
    out.pixel_size = pixel_size;
    out.glyphs.clear();
    out.lines.clear();
    out.ascender = out.descender = out.line_height = 0.0f;
    if (Font* latin = fonts_.font(FontFace::Latin)) {
        hb_font_set_scale(latin->shaper, static_cast<int>(pixel_size * kSubpixel), static_cast<int>(pixel_size * kSubpixel));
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

    decode_utf8(text, text_);
    const FontFace han = han_face_for(text_, han_default_);
    std::u32string_view rest(text_);
    while (true) {
        const std::size_t end = rest.find(U'\n');
        std::u32string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == U'\r') line.remove_suffix(1);
        shape_line(line, han, pixel_size, out);
        if (end == std::u32string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
}

void TextShaper::shape_line(std::u32string_view line, FontFace han, int pixel_size, ShapedText& out) {
    ShapedLine shaped{static_cast<std::uint32_t>(out.glyphs.size()), 0, 0.0f, false};
    splitter_.split(line, runs_);
    shaped.right_to_left = splitter_.paragraph_right_to_left();
    float pen = 0.0f;
    for (const TextRun& run : runs_) {
        split_by_font(line, run, han);
        // A right-to-left run's pieces go from its right end: its last piece is leftmost.
        if (run.right_to_left())
            for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it) shape_piece(line, *it, run, pixel_size, pen, out);
        else
            for (const Piece& piece : pieces_) shape_piece(line, piece, run, pixel_size, pen, out);
    }
    shaped.count = static_cast<std::uint32_t>(out.glyphs.size()) - shaped.first;
    shaped.width = pen;
    out.lines.push_back(shaped);
}

void TextShaper::split_by_font(std::u32string_view line, const TextRun& run, FontFace han) {
    pieces_.clear();
    const FontFace preferred = face_for_script(run.script, han);
    for (std::uint32_t i = run.begin; i < run.end; ++i) {
        const bool keep = !pieces_.empty() && keeps_piece_font(line[i]);
        const FontFace face = keep ? pieces_.back().face : fonts_.covering(preferred, line[i]);
        if (!pieces_.empty() && pieces_.back().face == face) pieces_.back().end = i + 1;
        else pieces_.push_back(Piece{i, i + 1, face});
    }
}

void TextShaper::shape_piece(std::u32string_view line, const Piece& piece, const TextRun& run, int pixel_size,
                             float& pen, ShapedText& out) {
    Font* font = fonts_.font(piece.face);
    if (!font) return;
    hb_buffer_clear_contents(buffer_);
    hb_buffer_add_utf32(buffer_, reinterpret_cast<const std::uint32_t*>(line.data()), static_cast<int>(line.size()),
                        piece.begin, static_cast<int>(piece.end - piece.begin));
    hb_buffer_set_direction(buffer_, run.right_to_left() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer_, run.script);
    hb_buffer_guess_segment_properties(buffer_);
    const int scale = static_cast<int>(static_cast<float>(pixel_size) * kSubpixel);
    hb_font_set_scale(font->shaper, scale, scale);
    hb_shape(font->shaper, buffer_, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
    for (unsigned i = 0; i < count; ++i) {
        const engine::Vec2 offset(static_cast<float>(positions[i].x_offset), static_cast<float>(positions[i].y_offset));
        out.glyphs.push_back(ShapedGlyph{infos[i].codepoint, infos[i].cluster, piece.face,
                                         engine::Vec2(pen, 0.0f) + offset / kSubpixel});
        pen += static_cast<float>(positions[i].x_advance) / kSubpixel;
    }
}

ShapedTextCache::ShapedTextCache(TextShaper& shaper, std::size_t capacity) : shaper_(shaper), capacity_(capacity) {
    // Room for a label of a line or two; a longer one grows its entry once.
    constexpr std::size_t kChars = 32, kGlyphs = 32, kLines = 2;
    spare_.reserve(capacity_);
    Entries making;
    for (std::size_t i = 0; i < capacity_; ++i) {
        auto made = making.emplace(Key{std::string(), static_cast<int>(i)}, Entry{}).first;
        auto node = making.extract(made);
        node.key().text.reserve(kChars);
        node.mapped().shaped.glyphs.reserve(kGlyphs);
        node.mapped().shaped.lines.reserve(kLines);
        spare_.push_back(std::move(node));
    }
}

const ShapedText& ShapedTextCache::get(std::string_view text, int pixel_size) {
    if (auto it = entries_.find(KeyView{text, pixel_size}); it != entries_.end()) {
        it->second.last_used = frame_;
        return it->second.shaped;
    }
    Entry* entry = nullptr;
    if (entries_.size() >= capacity_ && capacity_ > 0) {
        // The least recently used entry takes the new text, keeping its storage.
        auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.second.last_used < b.second.last_used;
        });
        auto node = entries_.extract(oldest);
        node.key().text.assign(text);
        node.key().size = pixel_size;
        entry = &entries_.insert(std::move(node)).position->second;
    } else if (!spare_.empty()) {
        auto node = std::move(spare_.back());
        spare_.pop_back();
        node.key().text.assign(text);
        node.key().size = pixel_size;
        entry = &entries_.insert(std::move(node)).position->second;
    } else {
        entry = &entries_.emplace(Key{std::string(text), pixel_size}, Entry{}).first->second;
    }
    shaper_.shape(text, pixel_size, entry->shaped);
    entry->last_used = frame_;
    ++shaped_;
    return entry->shaped;
}

int text_pixel_size(float wanted) {
    if (!(wanted > 0.0f)) return 0;
    constexpr float kExact = 32.0f, kStep = 1.0625f;
    if (wanted <= kExact) return std::max(1, static_cast<int>(std::lround(wanted)));
    const float steps = std::round(std::log(wanted / kExact) / std::log(kStep));
    return std::min(512, static_cast<int>(std::lround(kExact * std::pow(kStep, steps))));
}

}  // namespace render
