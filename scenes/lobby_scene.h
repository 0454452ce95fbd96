#pragma once
// The lobby scene "Scene_Main": the 3D showroom with the show-car anchor on its turntable,
// the lobby camera, and the canvas with every screen of the lobby (title, garage, ready
// screen, top bar, side panels, popups), all wired to Script_Main.
#include "engine/runtime.h"

class Script_Main;
class Panel_Attend;
class Panel_Setting;
class Panel_Random_Card;
class Panel_Gold_Shop;
class Panel_Jewel_Shop;
class Panel_FR_Bonus;
class GO_Star_Card;

namespace scenes {

inline constexpr const char* kSceneMain = "Scene_Main";

void build_lobby_scene(engine::Runtime& runtime);
// The lobby's templates (the tutorial marker).
void register_lobby_templates(engine::Runtime& runtime);

namespace lobby {
engine::SceneObject& build_showroom(engine::Runtime& runtime);
// The canvas parts, in drawing order (scenes/lobby_canvas_*.cpp); each sets the references
// Script_Main holds to what it builds.
void build_title(engine::SceneObject& canvas, Script_Main& main);
void build_garage(engine::SceneObject& canvas, Script_Main& main);
void build_ready(engine::SceneObject& canvas, Script_Main& main);
// The ready screen's road chooser (normal stage or daily road) and its best-days history.
void build_daily_road(engine::SceneObject& ready);
void build_top_bar(engine::SceneObject& canvas, Script_Main& main);
void build_side_panels(engine::SceneObject& canvas, Script_Main& main);
void build_popups(engine::SceneObject& canvas, Script_Main& main);
// The language popup over the settings popup, and the settings popup's button that opens it.
void build_language(engine::SceneObject& canvas, Script_Main& main);
// The controls and accessibility popup over the settings popup, and the settings popup's
// button that opens it.
void build_play_options(engine::SceneObject& canvas, Script_Main& main);
// The reward and economy panels (scenes/lobby_canvas_rewards.cpp), each wired to Script_Main.
Panel_Attend& build_attend_popup(engine::SceneObject& canvas, Script_Main& main);
Panel_Setting& build_setting_popup(engine::SceneObject& canvas, Script_Main& main);
Panel_Random_Card& build_box_panel(engine::SceneObject& canvas, Script_Main& main);
Panel_Gold_Shop& build_gold_shop(engine::SceneObject& canvas, Script_Main& main);
Panel_Jewel_Shop& build_jewel_shop(engine::SceneObject& canvas, Script_Main& main);
Panel_FR_Bonus& build_first_race_bonus(engine::SceneObject& canvas, Script_Main& main);
GO_Star_Card& build_star_card(engine::SceneObject& canvas, Script_Main& main);
}  // namespace lobby

}  // namespace scenes
