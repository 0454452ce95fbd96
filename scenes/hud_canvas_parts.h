#pragma once
// Small builders for the HUD canvas tree (scenes/hud_canvas*.cpp): every canvas object gets a
// rectangle placed by an anchor on its parent; pictures are atlas sprites ("Sprite/UI/<name>")
// drawn untinted, or plain colours for backdrops. Decorations let the pointer through; buttons
// and popup backdrops catch it.
#include <memory>
#include <string>

#include "anim/clip.h"
#include "core/text_rows.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "ui/image.h"
#include "ui/text.h"

namespace ui {
class Button;
class Rect;
}  // namespace ui

namespace scenes::hud {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Where a canvas object sits: anchor and pivot on the parent (0..1), offset and size in
// canvas units.
struct Place {
    Vec2 anchor{0.5f};
    Vec2 offset{0.0f};
    Vec2 size{100.0f};
    Vec2 pivot{0.5f};
};
// Common anchors.
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr Vec2 kTop{0.5f, 1.0f};
inline constexpr Vec2 kTopRight{1.0f, 1.0f};
inline constexpr Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr Vec2 kBottom{0.5f, 0.0f};
inline constexpr Vec2 kBottomRight{1.0f, 0.0f};

// The HUD's colours.
inline constexpr Vec4 kPopupBack{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr Vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};
inline constexpr Vec4 kGold{1.0f, 0.82f, 0.2f, 1.0f};
inline constexpr Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Vec4 kRed{1.0f, 0.1f, 0.1f, 1.0f};
inline constexpr Vec4 kNitro{0.2f, 0.65f, 1.0f, 1.0f};

// A canvas object placed on its parent.
engine::SceneObject& node(engine::SceneObject& parent, std::string name, const Place& place);
// A canvas object covering its parent.
engine::SceneObject& cover(engine::SceneObject& parent, std::string name);
// A coloured picture on the object; decorations let the pointer through.
ui::Image& image(engine::SceneObject& object, Vec4 color, bool catches_pointer = false);
// The atlas sprite "Sprite/UI/<name>" on the object, drawn as the artist made it (white tint).
ui::Image& sprite(engine::SceneObject& object, const std::string& name, bool catches_pointer = false);
ui::Text& text(engine::SceneObject& object, std::string shown, int font_size,
               ui::TextAlign align = ui::TextAlign::MiddleCenter, Vec4 color = kWhite);
// A label that shows row `row` of the player's language table (then `after`, e.g. a number)
// and follows every language change.
ui::Text& text(engine::SceneObject& object, Text_Row row, int font_size,
               ui::TextAlign align = ui::TextAlign::MiddleCenter, Vec4 color = kWhite, std::string after = {});
// A labelled button: a sprite that catches the pointer, and its label as a child "Label"
// (font size 0: a third of the button's height).
ui::Button& button(engine::SceneObject& parent, std::string name, const Place& place, const std::string& sprite_name,
                   std::string label = {}, int label_size = 0);
// A button whose label shows row `label` of the language table.
ui::Button& button(engine::SceneObject& parent, std::string name, const Place& place, const std::string& sprite_name,
                   Text_Row label, int label_size = 0);
// A button whose sprite already draws its symbol: the label keeps its text but draws clear.
ui::Button& icon_button(engine::SceneObject& parent, std::string name, const Place& place,
                        const std::string& sprite_name, std::string label);
// The label shows row `key` of the player's language table and follows every language change.
ui::Text& local(ui::Text& label, Text_Row key);
// The button's label shows row `key` of the language table.
ui::Button& local(ui::Button& button, Text_Row key);
// An object that starts hidden.
engine::SceneObject& hidden(engine::SceneObject& object);

// Clips shared by several popups.
std::shared_ptr<const anim::Clip> pop_in_clip(std::string name, float length);    // scale 0 → 1.2 → 1
std::shared_ptr<const anim::Clip> pulse_clip(std::string name, float period);     // scale 1 → 1.15 → 1
std::shared_ptr<const anim::Clip> slide_up_clip(std::string name, float length);  // from 600 below into place

}  // namespace scenes::hud
