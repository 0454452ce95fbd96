#pragma once
// Where a laid-out text's ink lands on the screen, worked out from each glyph's outline box as
// the font reports it, independently of the layout's own measures: tests compare it with the
// text's rectangle.
#include <algorithm>

#include <hb.h>

#include "render/text_fonts.h"
#include "render/text_layout.h"
#include "render/text_shaper.h"

namespace render_test {

struct Ink {
    bool any = false;
    engine::Vec2 min{0.0f}, max{0.0f};
};

inline Ink ink_on_screen(render::FontLibrary& fonts, const render::ShapedText& shaped, const ui::ScreenRect& rect,
                         ui::TextAlign align, float scale) {
    Ink ink;
    for (std::size_t l = 0; l < shaped.lines.size(); ++l) {
        const engine::Vec2 origin = render::line_origin(shaped, l, rect, align, scale);
        const render::ShapedLine& line = shaped.lines[l];
        for (std::uint32_t i = line.first; i < line.first + line.count; ++i) {
            const render::ShapedGlyph& g = shaped.glyphs[i];
            render::Font* font = fonts.font(g.face);
            if (!font) continue;
            hb_font_set_scale(font->shaper, shaped.pixel_size * 64, shaped.pixel_size * 64);
            hb_glyph_extents_t e{};
            if (!hb_font_get_glyph_extents(font->shaper, g.glyph, &e) || e.width == 0 || e.height == 0) continue;
            const engine::Vec2 a = origin + (g.position + engine::Vec2(e.x_bearing, e.y_bearing) / 64.0f) * scale;
            const engine::Vec2 b = a + engine::Vec2(e.width, e.height) / 64.0f * scale;
            const engine::Vec2 low = glm::min(a, b), high = glm::max(a, b);
            ink.min = ink.any ? glm::min(ink.min, low) : low;
            ink.max = ink.any ? glm::max(ink.max, high) : high;
            ink.any = true;
        }
    }
    return ink;
}

// How far the ink leaves the rectangle on its worst side, across and down (0 when inside).
inline engine::Vec2 overflow(const Ink& ink, const ui::ScreenRect& rect) {
    if (!ink.any) return engine::Vec2(0.0f);
    return {std::max({0.0f, rect.min.x - ink.min.x, ink.max.x - rect.max.x}),
            std::max({0.0f, rect.min.y - ink.min.y, ink.max.y - rect.max.y})};
}

}  // namespace render_test
