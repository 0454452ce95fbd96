#pragma once
// Where shaped lines sit in a text's rectangle for its alignment. The block of lines is as
// tall as its line spacing between the first line's ascender and the last line's descender.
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
engine::Vec2 line_origin(const ShapedText& text, std::size_t line, const ui::ScreenRect& rect, ui::TextAlign align,
                         float scale);

}  // namespace render
