#include "render/text_layout.h"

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

engine::Vec2 line_origin(const ShapedText& text, std::size_t line, const ui::ScreenRect& rect, ui::TextAlign align,
                         float scale) {
    const float lines = static_cast<float>(text.lines.size());
    const float block = ((lines - 1.0f) * text.line_height + text.ascender - text.descender) * scale;
    float top = rect.max.y;
    if (down(align) == Down::Middle) top = rect.center().y + block * 0.5f;
    else if (down(align) == Down::Lower) top = rect.min.y + block;
    const float baseline = top - (text.ascender + static_cast<float>(line) * text.line_height) * scale;

    const bool known = line < text.lines.size();
    const float width = (known ? text.lines[line].width : 0.0f) * scale;
    Across side = across(align);
    if (known && text.lines[line].right_to_left && side != Across::Centre)
        side = side == Across::Left ? Across::Right : Across::Left;
    float left = rect.min.x;
    if (side == Across::Centre) left = rect.center().x - width * 0.5f;
    else if (side == Across::Right) left = rect.max.x - width;
    return {left, baseline};
}

}  // namespace render
