/*
 * Builds the common frame of the lobby's screens. side_panel() and popup() each make a hidden
 * cover over the canvas with a back image and a title, and return it for the caller to fill.
 * local_title() then ties that title to a language row and returns the same object, so it can wrap
 * either call.
 */
#include "scenes/lobby_canvas_parts.h"

#include "ui/text.h"

namespace scenes::lobby {

using namespace scenes::hud;

namespace {

const Vec4 kPanelBack{0.03f, 0.05f, 0.12f, 0.92f};

}  // namespace

engine::SceneObject& side_panel(engine::SceneObject& canvas, const char* name, const char* title) {
    engine::SceneObject& panel = hidden(cover(canvas, name));
    image(panel, kPanelBack, true);
    text(node(panel, "Text_Title", {kTop, Vec2(0.0f, -50.0f), Vec2(600.0f, 60.0f)}), title, 46,
         ui::TextAlign::MiddleCenter, kGold);
    button(panel, "Btn_Back", {kTopLeft, Vec2(60.0f, -50.0f), Vec2(76.0f)}, "btn_back");
    return panel;
}

engine::SceneObject& popup(engine::SceneObject& canvas, const char* name, const char* title, Vec2 size) {
    engine::SceneObject& made = hidden(cover(canvas, name));
    image(made, kPopupBack, true);
    engine::SceneObject& box = node(made, "IMG_Panel", {kCentre, Vec2(0.0f), size});
    sprite(box, "panel_popup");
    text(node(box, "Text_Title", {kTop, Vec2(0.0f, -46.0f), Vec2(size.x - 60.0f, 56.0f)}), title, 40,
         ui::TextAlign::MiddleCenter, kGold);
    return made;
}

engine::SceneObject& local_title(engine::SceneObject& panel, Text_Row key) {
    engine::Transform* title = panel.transform().find("Text_Title");
    // popup() puts the title inside IMG_Panel, so the first lookup misses it. This second one is
    // unchecked: the object must have one of the two layouts.
    if (!title) title = panel.transform().find("IMG_Panel")->find("Text_Title");
    local(*title->object().get<ui::Text>(), key);
    return panel;
}

}  // namespace scenes::lobby
