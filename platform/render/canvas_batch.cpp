/*
 * Collects textured convex polygons into one vertex and one index list, and cuts the indices into
 * draws by texture use. fan() asks slot_for() for the texture's slot first, which may open a new
 * draw, then appends its geometry to the last draw. begin() must come before each frame's
 * polygons; it empties the lists but keeps their storage.
 */
#include "render/canvas_batch.h"

#include <algorithm>
#include <cmath>

namespace render {

std::array<std::uint8_t, 4> color_bytes(engine::Vec4 color) {
    std::array<std::uint8_t, 4> bytes{};
    for (int i = 0; i < 4; ++i) {
        // NaN becomes 0 because clamp would let it through to the integer conversion; 0.5 gives
        // 127.5, which rounds to 128.
        const float c = std::isnan(color[i]) ? 0.0f : std::clamp(color[i], 0.0f, 1.0f);
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::lround(c * 255.0f));
    }
    return bytes;
}

void CanvasBatcher::begin(std::uint32_t glyph_texture) {
    glyph_texture_ = glyph_texture;
    vertices_.clear();
    indices_.clear();
    draws_.clear();
}

float CanvasBatcher::slot_for(std::uint32_t texture) {
    if (draws_.empty()) draws_.push_back(CanvasDraw{0, 0, {glyph_texture_}});
    CanvasDraw* draw = &draws_.back();
    for (std::size_t slot = 0; slot < kCanvasTextureSlots; ++slot) {
        if (draw->textures[slot] == texture) return static_cast<float>(slot);
        if (draw->textures[slot] == 0) {
            draw->textures[slot] = texture;
            return static_cast<float>(slot);
        }
    }
    // Every slot is taken: the next draw starts after this one's indices.
    draws_.push_back(CanvasDraw{static_cast<std::uint32_t>(indices_.size()), 0, {glyph_texture_, texture}});
    return 1.0f;
}

void CanvasBatcher::fan(std::uint32_t texture, std::span<const engine::Vec2> points, std::span<const engine::Vec2> uvs,
                        engine::Vec4 color, const Affine2& to_screen) {
    // Rejected before slot_for(), so a degenerate polygon neither takes a slot nor opens a draw.
    if (points.size() < 3 || uvs.size() < points.size()) return;
    const float slot = slot_for(texture);
    const std::array<std::uint8_t, 4> bytes = color_bytes(color);
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        vertices_.push_back(CanvasVertex{to_screen.apply(points[i]), uvs[i], bytes, slot});
    // Four points starting at vertex 8 give the triangles 8, 9, 10 and 8, 10, 11.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
        indices_.push_back(first);
        indices_.push_back(first + i);
        indices_.push_back(first + i + 1);
    }
    draws_.back().index_count = static_cast<std::uint32_t>(indices_.size()) - draws_.back().first_index;
}

}  // namespace render
