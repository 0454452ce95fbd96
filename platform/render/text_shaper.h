#pragma once
// Shapes text with HarfBuzz into positioned glyphs, line by line: "\n" ends a paragraph, and a
// paragraph wider than the wrap width is broken into lines where the line break rules allow
// (text_breaks.h). Each line is split into runs of one script and direction (text_runs.h),
// each run into pieces of one font (a character the run's font lacks takes the first font
// that has it), and each piece is shaped on its own, in logical order, with the whole line as
// context so that Arabic letters join across pieces. Text that does not fit its box is shaped
// smaller until it does. Results are in pixels at a whole pixel size; a cache keeps them per
// (text, size, box), so that a label that does not change is not laid out again.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "render/text_breaks.h"
#include "render/text_fonts.h"
#include "render/text_paragraph.h"
#include "render/text_runs.h"

namespace render {

struct ShapedGlyph {
    std::uint32_t glyph = 0;    // in its font
    std::uint32_t cluster = 0;  // the first code point of the text that it shows
    FontFace face = FontFace::Latin;
    engine::Vec2 position{0.0f};  // its origin from the line's start on the baseline, y up
};

struct ShapedLine {
    std::uint32_t first = 0;  // glyphs [first, first + count), left to right
    std::uint32_t count = 0;
    float width = 0.0f;
    bool right_to_left = false;  // the line's paragraph direction
    float ink_top = 0.0f;        // the highest ink of its glyphs above the baseline
    float ink_bottom = 0.0f;     // the lowest, below it (negative); both 0 for a line without ink
    // Across, from the line's start: its advances and its ink together (a "j" at the start
    // reaches left of it, a bold "f" at the end right of its advance).
    float extent_left = 0.0f;
    float extent_right = 0.0f;
};

// The room text may take, in shaped pixels; 0 leaves that side unbounded.
struct TextBox {
    float width = 0.0f;
    float height = 0.0f;
};

// The ink of a block of lines, as distances down from the block's top (negative: above it).
struct InkRows {
    float top = 0.0f;
    float bottom = 0.0f;
};

struct ShapedText {
    int pixel_size = 0;
    float ascender = 0.0f;   // above the baseline
    float descender = 0.0f;  // below it, negative
    float line_height = 0.0f;
    std::vector<ShapedGlyph> glyphs;
    std::vector<ShapedLine> lines;
    InkRows ink;  // of all lines

    float width() const;   // of the widest line, ink included
    float height() const;  // of the block of lines, from the first ascender to the last descender
    // No wider than the box, and its ink no taller (the layout keeps the ink inside the box).
    bool fits(const TextBox& box) const;
};

// Decodes UTF-8 into code points, a bad byte as U+FFFD.
void decode_utf8(std::string_view text, std::u32string& out);

class TextShaper {
public:
    explicit TextShaper(FontLibrary& fonts);
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;
    ~TextShaper();

    // Shapes `text` at `pixel_size` into `out`, reusing its storage; paragraphs wider than
    // `wrap_width` (when it is above 0) are broken into lines.
    void shape(std::string_view text, int pixel_size, ShapedText& out, float wrap_width = 0.0f);
    // The same, wrapped to the box's width at the largest pixel size up to `pixel_size` at
    // which the text fits the box (1 px when none does).
    void shape_to_fit(std::string_view text, int pixel_size, const TextBox& box, ShapedText& out);
    // The CJK face for Chinese characters in texts without kana or hangul.
    void set_han_face(FontFace face) { han_default_ = face; }

private:
    struct Piece {
        std::uint32_t begin, end;
        FontFace face;
    };
    void set_metrics(int pixel_size, ShapedText& out);
    static void measure_ink(ShapedText& out);
    void shape_paragraph(std::u32string_view paragraph, FontFace han, int pixel_size, float wrap_width,
                         ShapedText& out);
    // [begin, end) of the paragraph as one line; also notes each code point's advance.
    void shape_line(std::uint32_t begin, std::uint32_t end, FontFace han, int pixel_size, ShapedText& out);
    void split_by_font(const TextRun& run, FontFace han);
    void shape_piece(std::uint32_t line_begin, std::uint32_t line_end, const Piece& piece, const TextRun& run,
                     int pixel_size, float& pen, ShapedText& out);
    // Where the lines of a paragraph too wide for `wrap_width` end, into line_ends_.
    void choose_line_ends(float wrap_width);

    FontLibrary& fonts_;
    hb_buffer_t* buffer_;
    std::u32string text_;
    ParagraphText paragraph_;
    std::uint32_t paragraph_offset_ = 0;  // of the paragraph's first code point in the text
    BidiParagraph bidi_;
    LineBreaks breaks_;
    std::vector<TextRun> runs_;
    std::vector<Piece> pieces_;
    std::vector<float> advances_;  // per code point of the paragraph, as shaped on one line
    std::vector<std::uint32_t> break_points_;
    std::vector<std::uint32_t> line_ends_;
    // The ink of the line being shaped.
    float line_ink_top_ = 0.0f;
    float line_ink_bottom_ = 0.0f;
    float line_ink_left_ = 0.0f;
    float line_ink_right_ = 0.0f;
    bool line_has_ink_ = false;
    FontFace han_default_ = FontFace::SimplifiedChinese;
};

// Shaped texts by (text, pixel size, box), the least recently used one reshaped into when full.
// Its entries are made with room for a short label up front and reused, so that a label whose
// text changes every frame (a timer) allocates nothing, from the first frame on. Boxes count in
// whole pixels, so that a box that moves by a fraction of a pixel is not laid out anew.
class ShapedTextCache {
public:
    explicit ShapedTextCache(TextShaper& shaper, std::size_t capacity = 512);

    // The text fitted to the box (shape_to_fit); an unbounded box shapes it on one line per paragraph.
    const ShapedText& get(std::string_view text, int pixel_size, TextBox box = {});
    // Once per frame: what was used this frame counts as recent.
    void next_frame() { ++frame_; }
    std::size_t size() const { return entries_.size(); }
    std::size_t shaped_count() const { return shaped_; }

private:
    struct Key {
        std::string text;
        int size;
        int width;
        int height;
    };
    struct KeyView {
        std::string_view text;
        int size;
        int width;
        int height;
    };
    struct Order {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.size != b.size) return a.size < b.size;
            if (a.width != b.width) return a.width < b.width;
            if (a.height != b.height) return a.height < b.height;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };
    struct Entry {
        ShapedText shaped;
        std::uint64_t last_used = 0;
    };

    using Entries = std::map<Key, Entry, Order>;

    TextShaper& shaper_;
    std::size_t capacity_;
    Entries entries_;
    std::vector<Entries::node_type> spare_;  // made up front, taken by new texts
    std::uint64_t frame_ = 0;
    std::size_t shaped_ = 0;
};

// The whole pixel size text is shaped and its glyphs drawn at, for a wanted size: exact up to
// 32 px, then in steps of about 6 %, so that a label that grows and shrinks in an animation
// reuses a few sizes instead of drawing its glyphs at every size it passes.
int text_pixel_size(float wanted);

}  // namespace render
