#pragma once
// A text on a canvas, laid out by the renderer inside the object's rectangle. Texts let the
// pointer through unless asked otherwise, so a button's label does not hide the button.
#include <optional>
#include <string>

#include "ui/graphic.h"

namespace ui {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextOutline {
    engine::Vec4 color{0.0f, 0.0f, 0.0f, 0.5f};
    engine::Vec2 distance{1.0f, -1.0f};  // in canvas units
};

// An outline strong enough to read a text over a moving 3D scene (the race HUD).
inline constexpr TextOutline kSceneTextOutline{{0.0f, 0.0f, 0.0f, 0.85f}, {2.0f, -2.0f}};

class Text : public Graphic {
public:
    Text() : Graphic(false) {}

    std::string text;
    int font_size = 14;  // in canvas units; the canvas scale makes it pixels
    TextAlign alignment = TextAlign::UpperLeft;
    std::optional<TextOutline> outline;
};

}  // namespace ui
