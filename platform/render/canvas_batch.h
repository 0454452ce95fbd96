#pragma once
// The canvas's vertices for one frame, in draw order, cut into as few draws as possible: a
// draw ends only when a picture needs a texture while all of its texture slots are taken.
// Slot 0 always holds the glyph atlas (its coordinates are texels; plain colour quads use its
// white block); slots 1.. take sprite pages and pictures of their own (coordinates 0..1).
// Pure CPU work: the canvas pass uploads and draws the result. Storage is kept between frames.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math.h"
#include "render/affine2.h"

namespace render {

inline constexpr std::size_t kCanvasTextureSlots = 4;

struct CanvasVertex {
    engine::Vec2 position{0.0f};  // framebuffer pixels from the bottom-left corner
    engine::Vec2 uv{0.0f};
    std::array<std::uint8_t, 4> color{};  // straight alpha
    float slot = 0.0f;
};

struct CanvasDraw {
    std::uint32_t first_index = 0;
    std::uint32_t index_count = 0;
    std::array<std::uint32_t, kCanvasTextureSlots> textures{};  // 0: slot unused
};

class CanvasBatcher {
public:
    void begin(std::uint32_t glyph_texture);
    // A convex polygon given as a fan (points[0] first, then round the rim), mapped to the
    // screen by `to_screen`; uvs in the texture's coordinates.
    void fan(std::uint32_t texture, std::span<const engine::Vec2> points, std::span<const engine::Vec2> uvs,
             engine::Vec4 color, const Affine2& to_screen);
    // Corners in order round the quad.
    void quad(std::uint32_t texture, const std::array<engine::Vec2, 4>& corners, const std::array<engine::Vec2, 4>& uvs,
              engine::Vec4 color, const Affine2& to_screen) {
        fan(texture, corners, uvs, color, to_screen);
    }

    const std::vector<CanvasVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<CanvasDraw>& draws() const { return draws_; }
    std::uint32_t glyph_texture() const { return glyph_texture_; }

private:
    float slot_for(std::uint32_t texture);

    std::uint32_t glyph_texture_ = 0;
    std::vector<CanvasVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<CanvasDraw> draws_;
};

// A colour as four bytes, each channel clamped to 0..1.
std::array<std::uint8_t, 4> color_bytes(engine::Vec4 color);

}  // namespace render
