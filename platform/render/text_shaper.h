#pragma once
// Shapes text with HarfBuzz into positioned glyphs, line by line ("\n" breaks lines): each
// line is split into runs of one script and direction (text_runs.h), each run into pieces of
// one font (a character the run's font lacks takes the first font that has it), and each
// piece is shaped on its own, with the whole line as context so that Arabic letters join
// across pieces. Results are in pixels at a whole pixel size; a cache keeps them per (text,
// size), so that a label that does not change is not shaped again.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "render/text_fonts.h"
#include "render/text_runs.h"

namespace render {

struct ShapedGlyph {
    std::uint32_t glyph = 0;    // in its font
    std::uint32_t cluster = 0;  // the first code point of the line it shows
    FontFace face = FontFace::Latin;
    engine::Vec2 position{0.0f};  // its origin from the line's start on the baseline, y up
};

struct ShapedLine {
    std::uint32_t first = 0;  // glyphs [first, first + count), left to right
    std::uint32_t count = 0;
    float width = 0.0f;
    bool right_to_left = false;  // the line's paragraph direction
};

struct ShapedText {
    int pixel_size = 0;
    float ascender = 0.0f;   // above the baseline
    float descender = 0.0f;  // below it, negative
    float line_height = 0.0f;
    std::vector<ShapedGlyph> glyphs;
    std::vector<ShapedLine> lines;
};

// Decodes UTF-8 into code points, a bad byte as U+FFFD.
void decode_utf8(std::string_view text, std::u32string& out);

class TextShaper {
public:
    explicit TextShaper(FontLibrary& fonts);
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;
    ~TextShaper();

    // Shapes `text` at `pixel_size` into `out`, reusing its storage.
    void shape(std::string_view text, int pixel_size, ShapedText& out);
    // The CJK face for Chinese characters in texts without kana or hangul.
    void set_han_face(FontFace face) { han_default_ = face; }

private:
    struct Piece {
        std::uint32_t begin, end;
        FontFace face;
    };
    void shape_line(std::u32string_view line, FontFace han, int pixel_size, ShapedText& out);
    void split_by_font(std::u32string_view line, const TextRun& run, FontFace han);
    void shape_piece(std::u32string_view line, const Piece& piece, const TextRun& run, int pixel_size, float& pen,
                     ShapedText& out);

    FontLibrary& fonts_;
    hb_buffer_t* buffer_;
    RunSplitter splitter_;
    std::u32string text_;
    std::vector<TextRun> runs_;
    std::vector<Piece> pieces_;
    FontFace han_default_ = FontFace::SimplifiedChinese;
};

// Shaped texts by (text, pixel size), the least recently used one reshaped into when full.
// Its entries are made with room for a short label up front and reused, so that a label whose
// text changes every frame (a timer) allocates nothing, from the first frame on.
class ShapedTextCache {
public:
    explicit ShapedTextCache(TextShaper& shaper, std::size_t capacity = 512);

    const ShapedText& get(std::string_view text, int pixel_size);
    // Once per frame: what was used this frame counts as recent.
    void next_frame() { ++frame_; }
    std::size_t size() const { return entries_.size(); }
    std::size_t shaped_count() const { return shaped_; }

private:
    struct Key {
        std::string text;
        int size;
    };
    struct KeyView {
        std::string_view text;
        int size;
    };
    struct Order {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.size != b.size ? a.size < b.size : std::string_view(a.text) < std::string_view(b.text);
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
