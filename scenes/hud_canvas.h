#pragma once
// The race HUD: the canvas object "Canvas" (1280 × 720) with UI_Main and the whole tree of
// names UI_Main, the player car and the road builder find in it.
#include <functional>

#include "engine/runtime.h"

namespace scenes {

engine::SceneObject& build_hud_canvas(engine::Runtime& runtime);
// The same tree with another HUD component (the battle's) added by add_hud.
engine::SceneObject& build_hud_canvas(engine::Runtime& runtime,
                                      const std::function<void(engine::SceneObject&)>& add_hud);

namespace hud {
// The parts of the tree, in drawing order (scenes/hud_canvas_race.cpp, _controls.cpp, _popups.cpp).
void build_float_layer(engine::SceneObject& canvas);  // must be the canvas's first child
void build_score_panel(engine::SceneObject& canvas);
void build_distance_bar(engine::SceneObject& canvas);
void build_item_icons(engine::SceneObject& canvas);
void build_text_alarm(engine::SceneObject& canvas);
void build_fuel_gauge(engine::SceneObject& canvas);
void build_truck_alarm(engine::SceneObject& canvas);
void build_control_panels(engine::SceneObject& canvas);
void build_booster_panel(engine::SceneObject& canvas);
void build_captions(engine::SceneObject& canvas);  // the subtitles of the race sounds
void build_top_buttons(engine::SceneObject& canvas);
void build_countdown(engine::SceneObject& canvas);
void build_messages(engine::SceneObject& canvas);
void build_sector_popup(engine::SceneObject& canvas);
void build_screen_effects(engine::SceneObject& canvas);
void build_pause_popup(engine::SceneObject& canvas);
void build_resume_popup(engine::SceneObject& canvas);
void build_result_popup(engine::SceneObject& canvas);
void build_rank_popup(engine::SceneObject& canvas);
}  // namespace hud

}  // namespace scenes
