/*
 * Creates the object "Canvas", adds the HUD component and passes the canvas to one hud builder
 * after another. The order of these calls is the drawing order of the tree. The one-argument form
 * only supplies UI_Main as the component.
 */
#include "scenes/hud_canvas.h"

#include "race/ui_main.h"
#include "ui/canvas.h"

namespace scenes {

engine::SceneObject& build_hud_canvas(engine::Runtime& runtime) {
    return build_hud_canvas(runtime, [](engine::SceneObject& canvas) { canvas.add<UI_Main>(); });
}

engine::SceneObject& build_hud_canvas(engine::Runtime& runtime,
                                      const std::function<void(engine::SceneObject&)>& add_hud) {
    engine::SceneObject& canvas = runtime.create_object("Canvas");
    canvas.add<ui::Canvas>().reference_size = engine::Vec2(1280.0f, 720.0f);
    // Runs before any of the builders below, so the component cannot find their objects by name
    // while it is being added. An add_hud that created a child here would also take the first
    // place, which the float layer needs.
    add_hud(canvas);

    hud::build_float_layer(canvas);
    hud::build_score_panel(canvas);
    hud::build_distance_bar(canvas);
    hud::build_item_icons(canvas);
    hud::build_text_alarm(canvas);
    hud::build_fuel_gauge(canvas);
    hud::build_truck_alarm(canvas);
    hud::build_control_panels(canvas);
    hud::build_booster_panel(canvas);
    hud::build_captions(canvas);
    hud::build_top_buttons(canvas);
    hud::build_countdown(canvas);
    hud::build_messages(canvas);
    hud::build_sector_popup(canvas);
    hud::build_screen_effects(canvas);
    hud::build_pause_popup(canvas);
    hud::build_resume_popup(canvas);
    hud::build_result_popup(canvas);
    hud::build_rank_popup(canvas);
    return canvas;
}

}  // namespace scenes
