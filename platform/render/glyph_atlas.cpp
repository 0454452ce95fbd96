/*
 * Rasterises glyphs on demand and keeps each result in a map, a copy of the page in memory and a
 * texture. A lookup that misses draws the glyph, finds it a place, grows the page if needed and
 * uploads just that rectangle. When the page can grow no further a flag stops new glyphs, while
 * those already cached are still served. The next begin_frame() then empties everything, so it
 * must run before the frame's first lookup, and pointers from get() must not be kept across it.
 */
#include "render/glyph_atlas.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/log.h"

namespace render {

namespace {

constexpr int kPadding = 1;
constexpr int kWhiteBlock = 4;

}  // namespace

GlyphAtlas::GlyphAtlas(FontLibrary& fonts) : fonts_(fonts), packer_(kWidth, kFirstHeight, kPadding) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // One channel of coverage, read as white with that alpha.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    start_over();
}

GlyphAtlas::~GlyphAtlas() { glDeleteTextures(1, &texture_); }

// Resets the map, packer, pixels and texture together, since cached texel positions mean nothing
// once the packer hands the same places out again.
void GlyphAtlas::start_over() {
    glyphs_.clear();
    packer_.clear();
    full_ = false;
    pixels_.assign(static_cast<std::size_t>(kWidth) * packer_.height(), 0);
    // The block goes in first, on the empty page, because white_texel() is fixed at (2, 2), the
    // middle of a 4 by 4 block with its corner at (0, 0).
    const std::optional<PackedSpot> white = packer_.place(kWhiteBlock, kWhiteBlock);
    for (int y = 0; y < kWhiteBlock; ++y)
        std::fill_n(pixels_.begin() + (white->y + y) * kWidth + white->x, kWhiteBlock, std::uint8_t{255});
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kWidth, packer_.height(), 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void GlyphAtlas::begin_frame() {
    if (!full_) return;
    engine::log::info("the glyph atlas is full at {} glyphs; drawing them again", glyphs_.size());
    start_over();
}

// Doubles the height, from 512 up to 4096 in three steps, and returns false at the limit.
bool GlyphAtlas::grow() {
    if (packer_.height() >= kMaxHeight) return false;
    packer_.grow(packer_.height() * 2);
    // The width stays the same, so new rows are appended and every old pixel keeps its offset.
    pixels_.resize(static_cast<std::size_t>(kWidth) * packer_.height(), 0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Specifying the texture again discards its contents, so the whole page is sent from memory.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kWidth, packer_.height(), 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return true;
}

const GlyphImage* GlyphAtlas::get(FontFace face, std::uint32_t glyph, int pixel_size) {
    // With face 1, size 24 and glyph 5 the key is 0x0001001800000005.
    const std::uint64_t k = key(face, glyph, pixel_size);
    if (auto it = glyphs_.find(k); it != glyphs_.end()) return &it->second;
    if (full_) return nullptr;
    const std::optional<GlyphImage> image = draw(face, glyph, pixel_size);
    if (!image) return nullptr;
    // Map entries do not move when the map rehashes, so the pointer holds until start_over()
    // clears it.
    return &glyphs_.emplace(k, *image).first->second;
}

std::optional<GlyphImage> GlyphAtlas::draw(FontFace face, std::uint32_t glyph, int pixel_size) {
    Font* font = fonts_.font(face);
    if (!font || !font->raster) return std::nullopt;
    FT_Face raster = font->raster;
    if (FT_Set_Pixel_Sizes(raster, 0, static_cast<FT_UInt>(pixel_size)) != 0 ||
        FT_Load_Glyph(raster, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        return std::nullopt;
    const FT_GlyphSlot slot = raster->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    GlyphImage image;
    image.bearing = engine::Vec2(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top));
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // A glyph without pixels is still a success and gets cached with zero size, taking no room on
    // the page.
    if (w == 0 || h == 0) return image;

    std::optional<PackedSpot> spot = packer_.place(w, h);
    while (!spot && grow()) spot = packer_.place(w, h);
    if (!spot) {
        full_ = true;
        return std::nullopt;
    }
    // FreeType reuses the slot for the next glyph loaded, so the pixels are copied now, row by row
    // because its pitch can exceed the width.
    for (int y = 0; y < h; ++y)
        std::copy_n(bitmap.buffer + y * bitmap.pitch, w, pixels_.begin() + (spot->y + y) * kWidth + spot->x);
    upload(spot->x, spot->y, w, h);
    image.texel_min = engine::Vec2(static_cast<float>(spot->x), static_cast<float>(spot->y));
    image.texel_max = image.texel_min + engine::Vec2(static_cast<float>(w), static_cast<float>(h));
    image.size = engine::Vec2(static_cast<float>(w), static_cast<float>(h));
    return image;
}

void GlyphAtlas::upload(int x, int y, int w, int h) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The row length makes GL step a full page row between glyph rows. A glyph at x 10, y 3 starts
    // at byte 3 * 1024 + 10 = 3082.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, kWidth);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RED, GL_UNSIGNED_BYTE, pixels_.data() + y * kWidth + x);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

}  // namespace render
