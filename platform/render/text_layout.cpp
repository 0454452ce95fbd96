/*
 * Fits a label to its rectangle and finds where each of its lines starts on the screen. place_text
 * picks a whole pixel size, has the cache shape the text for it and records the scale that makes
 * up the difference; line_origin works from such a shaped text, rectangle and scale, one line at a
 * time. Screen y grows upwards here, so a block hangs down from its top and later lines have a
 * smaller y.
 */
#include "render/text_layout.h"

#include <algorithm>

namespace render {

namespace {

enum class Across { Left, Centre, Right };
enum class Down { Upper, Middle, Lower };

Across across(ui::TextAlign align) {
    switch (align) {
        case ui::TextAlign::UpperCenter:
        case ui::TextAlign::MiddleCenter:
        case ui::TextAlign::LowerCenter:
            return Across::Centre;
        case ui::TextAlign::UpperRight:
        case ui::TextAlign::MiddleRight:
        case ui::TextAlign::LowerRight:
            return Across::Right;
        default:
            return Across::Left;
    }
}

Down down(ui::TextAlign align) {
    switch (align) {
        case ui::TextAlign::MiddleLeft:
        case ui::TextAlign::MiddleCenter:
        case ui::TextAlign::MiddleRight:
            return Down::Middle;
        case ui::TextAlign::LowerLeft:
        case ui::TextAlign::LowerCenter:
        case ui::TextAlign::LowerRight:
            return Down::Lower;
        default:
            return Down::Upper;
    }
}

}  // namespace

PlacedText place_text(ShapedTextCache& cache, const ui::Text& text, const ui::RectLayout& layout, float text_scale) {
    PlacedText placed;
    if (text.text.empty()) return placed;
    const float wanted = static_cast<float>(text.font_size) * layout.scale.y * std::max(text_scale, 0.0f);
    const int size = text_pixel_size(wanted);
    if (size <= 0) return placed;
    // Makes up for the whole pixel size: if a wanted 41 were shaped at 40, the scale would be
    // 1.025, and a rectangle 205 wide would offer 200 shaped pixels of room.
    placed.scale = wanted / static_cast<float>(size);
    placed.rect = layout.screen_rect();
    const engine::Vec2 room = placed.rect.size() / placed.scale;
    placed.shaped = &cache.get(text.text, size, room.x > 0.0f && room.y > 0.0f ? TextBox{room.x, room.y} : TextBox{});
    return placed;
}

engine::Vec2 line_origin(const ShapedText& text, std::size_t line, const ui::ScreenRect& rect, ui::TextAlign align,
                         float scale) {
    const float lines = static_cast<float>(text.lines.size());
    // Three lines with spacing 20, ascender 15 and descender -5 make 2 * 20 + 15 + 5 = 60 before
    // scaling.
    const float block = ((lines - 1.0f) * text.line_height + text.ascender - text.descender) * scale;
    float top = rect.max.y;
    if (down(align) == Down::Middle)
        top = rect.center().y + block * 0.5f;
    else if (down(align) == Down::Lower)
        top = rect.min.y + block;
    const float highest = rect.max.y + text.ink.top * scale, lowest = rect.min.y + text.ink.bottom * scale;
    // Ink taller than the rectangle makes lowest exceed highest, which std::clamp does not allow;
    // the aligned top then stays.
    if (lowest <= highest) top = std::clamp(top, lowest, highest);
    const float baseline = top - (text.ascender + static_cast<float>(line) * text.line_height) * scale;

    // An index past the last line still gets a baseline, at the left edge whatever the alignment.
    if (line >= text.lines.size()) return {rect.min.x, baseline};
    const ShapedLine& shaped = text.lines[line];
    const float width = shaped.width * scale;
    Across side = across(align);
    if (shaped.right_to_left && side != Across::Centre) side = side == Across::Left ? Across::Right : Across::Left;
    float left = rect.min.x;
    if (side == Across::Centre)
        left = rect.center().x - width * 0.5f;
    else if (side == Across::Right)
        left = rect.max.x - width;
    // Ink that reaches past the line's ends stays inside, when the line fits at all.
    const float leftmost = rect.min.x - shaped.extent_left * scale,
                rightmost = rect.max.x - shaped.extent_right * scale;
    // An extent_left of -2 at scale 1 puts leftmost 2 pixels inside the left edge.
    if (leftmost <= rightmost) left = std::clamp(left, leftmost, rightmost);
    return {left, baseline};
}

}  // namespace render
