/*
 * Builds the object trees of the start-up screens in code and registers the terms scene and the
 * loading scene under the names their classes define. Both begin with the same camera, canvas and
 * backdrop, and the loading scene adds its bar to the logo-and-title screen. In the terms scene
 * both panels are built hidden and handed to Scene_Terms as pointers, so the waiting wheel is what
 * shows at first. Button handlers keep references to the panel components, which therefore have to
 * live as long as the buttons do.
 */
#include "scenes/startup_scenes.h"

#include <memory>

#include "anim/animation.h"
#include "anim/clip.h"
#include "engine/render_data.h"
#include "scenes/hud_canvas_parts.h"
#include "services/loading_scene_manager.h"
#include "services/panel_gdpr.h"
#include "services/panel_terms.h"
#include "services/scene_logo.h"
#include "services/scene_terms.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/rect.h"
#include "ui/slider.h"

namespace scenes {

namespace {

using namespace hud;

constexpr Vec4 kBackdrop{0.07f, 0.12f, 0.24f, 1.0f};
constexpr Vec4 kLink{0.35f, 0.7f, 1.0f, 1.0f};

engine::SceneObject& screen_canvas(engine::Runtime& runtime) {
    runtime.create_object("Main Camera").add<engine::Camera>();
    engine::SceneObject& canvas = runtime.create_object("Canvas");
    // Positions and sizes below are in these units: the centred 900 by 620 consent panel, for
    // instance, leaves 190 free at each side and 50 above and below.
    canvas.add<ui::Canvas>().reference_size = Vec2(1280.0f, 720.0f);
    image(cover(canvas, "Backdrop"), kBackdrop);
    return canvas;
}

// A tick box: the button "Btn_<name>" with the mark "IMG_CHK" (hidden until ticked) and a label
// beside it. Returns the mark.
engine::SceneObject& tick_box(engine::SceneObject& panel, const std::string& name, float y, Text_Row label,
                              std::function<void()> pressed) {
    engine::SceneObject& row = node(panel, "Row_" + name, {kCentre, {0.0f, y}, {640.0f, 70.0f}});
    ui::Button& box = button(row, "Btn_" + name, {{0.0f, 0.5f}, {35.0f, 0.0f}, {60.0f, 60.0f}}, "btn_round_grey");
    // A press only runs the handler. The mark does not change here; whoever holds the returned
    // object has to show or hide it.
    box.on_click.add(std::move(pressed));
    engine::SceneObject& mark = hidden(node(box.object(), "IMG_CHK", {kCentre, {0.0f, 0.0f}, {44.0f, 44.0f}}));
    sprite(mark, "icon_check");
    // Pinned by its left middle, the label runs from x = 90 to 630, inside the 640 wide row and
    // clear of the box.
    text(node(row, "Text", {{0.0f, 0.5f}, {90.0f, 0.0f}, {540.0f, 66.0f}, {0.0f, 0.5f}}), label, 26,
         ui::TextAlign::MiddleLeft);
    return mark;
}

// Links both ways: the panel gets the scene to report to, and the scene gets the panel to show.
// The two rows sit 100 apart and are 70 high, which leaves 30 between them.
void build_terms_panel(engine::SceneObject& canvas, Scene_Terms& scene) {
    engine::SceneObject& panel = hidden(node(canvas, "Panel_Terms", {kCentre, {0.0f, 0.0f}, {760.0f, 520.0f}}));
    sprite(panel, "panel_popup", true);
    auto& terms = panel.add<Panel_Terms>();
    terms.m_ST = &scene;
    text(node(panel, "Title", {kTop, {0.0f, -60.0f}, {680.0f, 60.0f}}), text_row::Terms_Title, 38);
    text(node(panel, "Text_Info", {kTop, {0.0f, -135.0f}, {660.0f, 80.0f}}), text_row::Terms_Info, 24);
    terms.m_IMG_CHK_Service =
        &tick_box(panel, "Service", 10.0f, text_row::Terms_Service, [&terms] { terms.Btn_Agree_Service(); });
    terms.m_IMG_CHK_Private =
        &tick_box(panel, "Private", -90.0f, text_row::Terms_Private, [&terms] { terms.Btn_Agree_Private(); });
    scene.m_Terms = &panel;
}

void build_gdpr_panel(engine::SceneObject& canvas, Scene_Terms& scene) {
    engine::SceneObject& panel = hidden(node(canvas, "Panel_GDPR", {kCentre, {0.0f, 0.0f}, {900.0f, 620.0f}}));
    sprite(panel, "panel_popup", true);
    auto& gdpr = panel.add<Panel_GDPR>();
    text(node(panel, "Title", {kTop, {0.0f, -60.0f}, {800.0f, 60.0f}}), text_row::Consent_Title, 38);
    text(node(panel, "Text_Info", {kTop, {0.0f, -230.0f}, {800.0f, 250.0f}}), text_row::Consent_Message, 24);
    // Accept and decline weigh the same: one look, one size, side by side.
    const struct {
        const char* name;
        float x;
        Text_Row label;
        // A member pointer per answer lets one loop build both buttons, so a change of look or
        // size reaches both alike.
        void (Panel_GDPR::*press)();
    } answers[] = {{"Btn_Accept", -190.0f, text_row::Consent_Accept, &Panel_GDPR::Btn_Accept},
                   {"Btn_Decline", 190.0f, text_row::Consent_Decline, &Panel_GDPR::Btn_Decline}};
    // The handler copies the member pointer because the answers array is gone once this function
    // returns. Centres at -190 and 190 with a width of 340 leave a gap of 40 between the buttons.
    for (const auto& answer : answers)
        button(panel, answer.name, {kBottom, {answer.x, 150.0f}, {340.0f, 90.0f}}, "btn_wide_blue", answer.label, 30)
            .on_click.add([&gdpr, press = answer.press] { (gdpr.*press)(); });
    ui::Button& link = button(panel, "Btn_Link", {kBottom, {0.0f, 70.0f}, {480.0f, 50.0f}}, "btn_wide_grey",
                              text_row::Consent_Policy, 24);
    // With its image cleared the button reads as a text link, yet it still takes presses like the
    // others.
    link.object().get<ui::Image>()->color = kClear;
    // Relies on button() naming its label child "Label"; a rename there has to be repeated here.
    link.object().transform().find("Label")->object().get<ui::Text>()->color = kLink;
    link.on_click.add([&gdpr] { gdpr.Btn_Link(); });
    // No pointer to this line is handed on, so keep its name and its place under the panel for
    // code that looks it up.
    text(hidden(node(panel, "Text_Notice", {kBottom, {0.0f, 20.0f}, {760.0f, 30.0f}})), text_row::No_Browser, 20);
    scene.m_GDPR = &panel;
}

// While the consent service is asked: the loading screen's logo and a turning wheel.
void build_consent_wait(engine::SceneObject& canvas) {
    engine::SceneObject& wait = node(canvas, "Panel_Wait", {kCentre, {0.0f, 0.0f}, {400.0f, 400.0f}});
    sprite(node(wait, "Logo", {kCentre, {0.0f, 60.0f}, {220.0f, 220.0f}}), "logo_emblem");
    engine::SceneObject& spinner = node(wait, "IMG_Spinner", {kCentre, {0.0f, -120.0f}, {64.0f, 64.0f}});
    sprite(spinner, "icon_restart");
    auto clip = std::make_shared<anim::Clip>("Spin", 1.0f);
    // One full turn ends in the pose it began with, so the loop shows no jump.
    clip->rotation("", {{0.0f, Vec3(0.0f)}, {1.0f, Vec3(0.0f, 0.0f, -360.0f)}});
    auto& turning = spinner.add<anim::Animation>();
    turning.add_clip(clip);
    turning.wrap_mode = anim::WrapMode::Loop;
    turning.play_on_enable = true;
}

}  // namespace

// Scene_Terms has to exist before the panels, since each builder stores its panel in it.
void build_terms_scene(engine::Runtime& runtime) {
    engine::SceneObject& canvas = screen_canvas(runtime);
    auto& scene = runtime.create_object("Scene_Terms").add<Scene_Terms>();
    build_terms_panel(canvas, scene);
    build_gdpr_panel(canvas, scene);
    build_consent_wait(canvas);
}

// Returns the canvas so that a caller can add to the screen, as the loading scene does with its
// bar.
engine::SceneObject& build_brand_screen(engine::Runtime& runtime) {
    engine::SceneObject& canvas = screen_canvas(runtime);
    sprite(node(canvas, "Logo", {kCentre, {0.0f, 90.0f}, {220.0f, 220.0f}}), "logo_emblem");
    text(node(canvas, "Text_Title", {kCentre, {0.0f, -70.0f}, {800.0f, 80.0f}}), "DASH ORBIT", 56);
    return canvas;
}

void build_loading_scene(engine::Runtime& runtime) {
    engine::SceneObject& canvas = build_brand_screen(runtime);

    engine::SceneObject& bar = node(canvas, "Slider_Loading", {kBottom, {0.0f, 110.0f}, {760.0f, 34.0f}});
    sprite(bar, "bar_track");
    auto& slider = bar.add<ui::Slider>();
    slider.set_interactable(false);  // it shows the load; the player does not set it
    engine::SceneObject& fill = runtime.create_object("Fill", &bar.transform());
    auto& fill_rect = fill.add<ui::Rect>();
    // Stretched over its parent, the fill takes its size from the bar, so resizing the bar needs
    // no second change here.
    fill_rect.stretch();
    sprite(fill, "bar_fill_cyan");
    slider.fill_rect = &fill_rect;
    // Set once the fill is attached, so the bar starts empty; Notify::No keeps this first value
    // from reaching change listeners.
    slider.set_value(0.0f, ui::Notify::No);

    auto& loading = runtime.create_object("LoadingSceneManager").add<LoadingSceneManager>();
    loading.progressBar = &slider;
}

void register_startup_scenes(engine::Runtime& runtime) {
    runtime.register_scene(Scene_Logo::SCENE_TERMS, build_terms_scene);
    runtime.register_scene(LoadingSceneManager::SCENE_LOADING, build_loading_scene);
}

}  // namespace scenes
