#pragma once
// Glyphs drawn by FreeType into one single-channel texture, each (font, glyph, pixel size)
// once, packed in shelves. The texture reads as white with the glyph's coverage as alpha, and
// keeps a small white block for plain colour quads, so that text and untextured images share
// one texture. Coordinates on it are texels (the shader divides by its size), so the page can
// grow taller mid-frame without moving what is already placed. When even the tallest page is
// full, it starts over at the next frame. Needs a current GL context.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/math.h"
#include "render/shelf_packer.h"
#include "render/text_fonts.h"

namespace render {

struct GlyphImage {
    engine::Vec2 texel_min{0.0f};  // its top-left texel corner on the page (rows from the first)
    engine::Vec2 texel_max{0.0f};
    engine::Vec2 bearing{0.0f};  // from the pen to its top-left corner, y up
    engine::Vec2 size{0.0f};     // pixels; zero for a glyph that draws nothing (a space)
};

class GlyphAtlas {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kFirstHeight = 512;
    static constexpr int kMaxHeight = 4096;

    explicit GlyphAtlas(FontLibrary& fonts);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    // None when the glyph does not fit this frame (or its font cannot draw it).
    const GlyphImage* get(FontFace face, std::uint32_t glyph, int pixel_size);
    void begin_frame();

    GLuint texture() const { return texture_; }
    // The middle of the white block, in texels.
    static engine::Vec2 white_texel() { return engine::Vec2(2.0f); }

private:
    static std::uint64_t key(FontFace face, std::uint32_t glyph, int pixel_size) {
        return static_cast<std::uint64_t>(face) << 48 | static_cast<std::uint64_t>(pixel_size & 0xFFFF) << 32 | glyph;
    }
    std::optional<GlyphImage> draw(FontFace face, std::uint32_t glyph, int pixel_size);
    bool grow();
    void start_over();
    void upload(int x, int y, int w, int h);

    FontLibrary& fonts_;
    GLuint texture_ = 0;
    ShelfPacker packer_;
    std::vector<std::uint8_t> pixels_;  // the page as on the GPU, for growing it
    std::unordered_map<std::uint64_t, GlyphImage> glyphs_;
    bool full_ = false;
};

}  // namespace render
