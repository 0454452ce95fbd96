/*
 * Builds HUD objects in layers: node and cover create a child with a rectangle, image, sprite and
 * text put a component on an existing object, and the button functions combine these. A button's
 * text lives on a child named "Label", and icon_button and local find it again by that name.
 * Helpers return a reference to what they made or changed, so calls can be nested. The clip
 * functions at the end only describe keyframes and touch no object.
 */
#include "scenes/hud_canvas_parts.h"

#include "engine/runtime.h"
#include "localisation/text_local.h"
#include "ui/button.h"
#include "ui/rect.h"

namespace scenes::hud {

engine::SceneObject& node(engine::SceneObject& parent, std::string name, const Place& place) {
    engine::SceneObject& made = parent.runtime().create_object(std::move(name), &parent.transform());
    auto& rect = made.add<ui::Rect>();
    rect.set_anchor(place.anchor);
    rect.pivot = place.pivot;
    rect.size_delta = place.size;
    rect.set_anchored_position(place.offset);
    return made;
}

engine::SceneObject& cover(engine::SceneObject& parent, std::string name) {
    engine::SceneObject& made = parent.runtime().create_object(std::move(name), &parent.transform());
    made.add<ui::Rect>().stretch();
    return made;
}

ui::Image& image(engine::SceneObject& object, Vec4 color, bool catches_pointer) {
    auto& picture = object.add<ui::Image>();
    picture.color = color;
    picture.raycast_target = catches_pointer;
    return picture;
}

ui::Image& sprite(engine::SceneObject& object, const std::string& name, bool catches_pointer) {
    ui::Image& picture = image(object, kWhite, catches_pointer);
    picture.sprite = object.runtime().resources().load<engine::Sprite>("Sprite/UI/" + name);
    return picture;
}

ui::Text& text(engine::SceneObject& object, std::string shown, int font_size, ui::TextAlign align, Vec4 color) {
    auto& label = object.add<ui::Text>();
    label.text = std::move(shown);
    label.font_size = font_size;
    label.alignment = align;
    label.color = color;
    label.outline = ui::kSceneTextOutline;
    return label;
}

ui::Text& text(engine::SceneObject& object, Text_Row row, int font_size, ui::TextAlign align, Vec4 color,
               std::string after) {
    // The label starts empty; the Text_Local added next holds the row and the text to follow it.
    ui::Text& label = text(object, std::string(), font_size, align, color);
    object.add<Text_Local>(row, std::move(after));
    return label;
}

ui::Button& button(engine::SceneObject& parent, std::string name, const Place& place, const std::string& sprite_name,
                   std::string label, int label_size) {
    engine::SceneObject& made = node(parent, std::move(name), place);
    sprite(made, sprite_name, true);
    auto& control = made.add<ui::Button>();
    // A third of the height, cut to a whole number: a button 134 high gets 134 * 0.32 = 42.88, so
    // size 42.
    if (label_size == 0) label_size = static_cast<int>(place.size.y * 0.32f);
    if (!label.empty()) text(cover(made, "Label"), std::move(label), label_size);
    return control;
}

ui::Button& button(engine::SceneObject& parent, std::string name, const Place& place, const std::string& sprite_name,
                   Text_Row label, int label_size) {
    // The empty string keeps the other overload from making its own "Label", so the one added
    // below stays the only child of that name.
    ui::Button& made = button(parent, std::move(name), place, sprite_name, std::string(), label_size);
    if (label_size == 0) label_size = static_cast<int>(place.size.y * 0.32f);
    text(cover(made.object(), "Label"), label, label_size);
    return made;
}

ui::Button& icon_button(engine::SceneObject& parent, std::string name, const Place& place,
                        const std::string& sprite_name, std::string label) {
    ui::Button& made = button(parent, std::move(name), place, sprite_name, std::move(label));
    // The label passed in must not be empty, since button() creates no "Label" child for an empty
    // string and the result of find is used directly.
    made.object().transform().find("Label")->object().get<ui::Text>()->color = kClear;
    return made;
}

ui::Text& local(ui::Text& label, Text_Row key) {
    // Adds a new Text_Local on each call, so use it once per label and not on one made from a
    // Text_Row, which already has its own.
    label.object().add<Text_Local>(key);
    return label;
}

ui::Button& local(ui::Button& button, Text_Row key) {
    // A button made without a label has no such child and is returned unchanged.
    if (engine::Transform* label = button.object().transform().find("Label"))
        local(*label->object().get<ui::Text>(), key);
    return button;
}

engine::SceneObject& hidden(engine::SceneObject& object) {
    // Children can still be added to the returned object, as the control panels do.
    object.set_active(false);
    return object;
}

std::shared_ptr<const anim::Clip> pop_in_clip(std::string name, float length) {
    auto clip = std::make_shared<anim::Clip>(std::move(name), length);
    // With a length of 0.5 the scale peaks at 1.2 at 0.3 and settles at 1 at 0.5.
    clip->scale("", {{0.0f, Vec3(0.0f)}, {length * 0.6f, Vec3(1.2f)}, {length, Vec3(1.0f)}});
    return clip;
}

std::shared_ptr<const anim::Clip> pulse_clip(std::string name, float period) {
    auto clip = std::make_shared<anim::Clip>(std::move(name), period);
    // The first and last keys are equal, so repeated plays join without a jump.
    clip->scale("", {{0.0f, Vec3(1.0f)}, {period * 0.5f, Vec3(1.15f)}, {period, Vec3(1.0f)}});
    return clip;
}

std::shared_ptr<const anim::Clip> slide_up_clip(std::string name, float length) {
    auto clip = std::make_shared<anim::Clip>(std::move(name), length);
    clip->position("", {{0.0f, Vec3(0.0f, -600.0f, 0.0f)}, {length, Vec3(0.0f)}});
    return clip;
}

}  // namespace scenes::hud
