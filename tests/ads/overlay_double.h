#pragma once
// A plain advert overlay for tests that run without the game's scene content: the template
// the desktop ads network shows adverts on, with only what it needs (a canvas above the rest,
// a backdrop that catches the pointer, the countdown text and the close button).
#include "ads/ad_overlay.h"
#include "ads/desktop_ad_network.h"
#include "engine/runtime.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/rect.h"
#include "ui/text.h"

namespace ads_test {

inline engine::SceneObject* build_overlay_double(engine::Runtime& runtime) {
    engine::SceneObject& root = runtime.create_object("Ad_Overlay");
    root.add<ui::Canvas>().sort_order = 1000;
    root.add<ads::Ad_Overlay>();
    engine::SceneObject& backdrop = runtime.create_object("Backdrop", &root.transform());
    backdrop.add<ui::Rect>().stretch();
    backdrop.add<ui::Image>().raycast_target = true;
    engine::SceneObject& countdown = runtime.create_object(ads::Ad_Overlay::kCountdownText, &root.transform());
    countdown.add<ui::Rect>();
    countdown.add<ui::Text>();
    engine::SceneObject& close = runtime.create_object(ads::Ad_Overlay::kCloseButton, &root.transform());
    auto& rect = close.add<ui::Rect>();
    rect.set_anchor(engine::Vec2(1.0f, 1.0f));
    rect.set_anchored_position(engine::Vec2(-60.0f, -60.0f));
    rect.size_delta = engine::Vec2(80.0f);
    close.add<ui::Image>();
    close.add<ui::Button>();
    return &root;
}

inline void register_overlay_double(engine::Runtime& runtime) {
    runtime.resources().add_template(ads::kOverlayTemplate, build_overlay_double);
}

}  // namespace ads_test
