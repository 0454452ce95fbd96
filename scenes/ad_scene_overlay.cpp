// The desktop advert overlay: a canvas above every other, covering the screen with a backdrop
// that catches the pointer (nothing below can be pressed while an advert shows), a title, the
// countdown and the close button.
#include <string>

#include "ads/ad_overlay.h"
#include "ads/desktop_ad_network.h"
#include "scenes/ad_scene.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/rect.h"
#include "ui/text.h"

namespace scenes {
namespace {

constexpr int kOverlaySortOrder = 1000;  // above the HUD and every popup
const engine::Vec4 kBackdrop{0.02f, 0.03f, 0.06f, 0.97f};
const engine::Vec4 kPanel{0.12f, 0.20f, 0.38f, 1.0f};
const engine::Vec4 kCloseColor{0.85f, 0.25f, 0.2f, 1.0f};
const engine::Vec4 kTextColor{1.0f, 1.0f, 1.0f, 1.0f};

// A canvas object at an anchor of its parent with a size, or covering the parent.
engine::SceneObject& place(engine::SceneObject& parent, std::string name, engine::Vec2 anchor, engine::Vec2 offset,
                           engine::Vec2 size) {
    engine::SceneObject& made = parent.runtime().create_object(std::move(name), &parent.transform());
    auto& rect = made.add<ui::Rect>();
    rect.set_anchor(anchor);
    rect.size_delta = size;
    rect.set_anchored_position(offset);
    return made;
}

ui::Text& label(engine::SceneObject& object, std::string shown, int font_size) {
    auto& text = object.add<ui::Text>();
    text.text = std::move(shown);
    text.font_size = font_size;
    text.alignment = ui::TextAlign::MiddleCenter;
    text.color = kTextColor;
    return text;
}

engine::SceneObject* build_overlay(engine::Runtime& runtime) {
    engine::SceneObject& root = runtime.create_object("Ad_Overlay");
    root.add<ui::Canvas>().sort_order = kOverlaySortOrder;
    root.add<ads::Ad_Overlay>();

    engine::SceneObject& backdrop = runtime.create_object("IMG_Back", &root.transform());
    backdrop.add<ui::Rect>().stretch();
    auto& dim = backdrop.add<ui::Image>();
    dim.color = kBackdrop;
    dim.raycast_target = true;

    engine::SceneObject& panel = place(root, "IMG_Advert", {0.5f, 0.5f}, {0.0f, 20.0f}, {880.0f, 460.0f});
    panel.add<ui::Image>().color = kPanel;
    label(place(panel, "Text_Title", {0.5f, 1.0f}, {0.0f, -80.0f}, {800.0f, 90.0f}), "DASH ORBIT ADVERT", 56);
    label(place(panel, "Text_Info", {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 80.0f}), "Thank you for supporting the game!",
          30);
    label(place(root, ads::Ad_Overlay::kCountdownText, {0.5f, 0.0f}, {0.0f, 90.0f}, {900.0f, 70.0f}), "", 34);

    engine::SceneObject& close =
        place(root, ads::Ad_Overlay::kCloseButton, {1.0f, 1.0f}, {-70.0f, -70.0f}, {90.0f, 90.0f});
    auto& face = close.add<ui::Image>();
    face.color = kCloseColor;
    face.raycast_target = true;
    close.add<ui::Button>();
    engine::SceneObject& cross = runtime.create_object("Label", &close.transform());
    cross.add<ui::Rect>().stretch();
    label(cross, "X", 48);
    return &root;
}

}  // namespace

void register_ad_overlay(engine::Runtime& runtime) {
    runtime.resources().add_template(ads::kOverlayTemplate, build_overlay);
}

}  // namespace scenes
