#pragma once
// Where shaped lines sit in a text's rectangle for its alignment. The block of lines is as
// tall as its line spacing between the first line's ascender and the last line's descender.
// Where the ink of the block reaches beyond its ascender or descender (Arabic and Thai marks),
// the block moves just enough to keep the ink inside the rectangle, when it can.
// A right-to-left line is aligned as its readers expect: a label set to the left starts at
// the right and the other way round (centred stays centred).
#include <cstddef>

#include "engine/math.h"
#include "render/text_shaper.h"
#include "ui/layout.h"
#include "ui/text.h"

namespace render {

// The left end of the line's baseline in screen pixels, for the text drawn `scale` times its
// shaped size.
// A label laid out for drawing: its shaped text, wrapped to its rectangle's width and shrunk to
// fit its rectangle (a rectangle of no size leaves it as it is), the scale from shaped pixels to
// the screen, and the rectangle. No shaped text for a label that draws nothing.
struct PlacedText {
    const ShapedText* shaped = nullptr;
    float scale = 1.0f;
    ui::ScreenRect rect;
};
// `text_scale` enlarges the font (the player's text size); the shrinking to fit still holds, so
// a label with no room to spare stays as large as its rectangle allows.
PlacedText place_text(ShapedTextCache& cache, const ui::Text& text, const ui::RectLayout& layout,
                      float text_scale = 1.0f);

engine::Vec2 line_origin(const ShapedText& text, std::size_t line, const ui::ScreenRect& rect, ui::TextAlign align,
                         float scale);

}  // namespace render
