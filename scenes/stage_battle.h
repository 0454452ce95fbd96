#pragma once
// The two-player battle stage "Stage_Battle": a prepared road from the grid to the finish with
// traffic standing on it and items placed along it, the battle HUD (the race HUD's tree with
// Net_UI_Main and a won/lost title), the gap display "Canvas_Net" with the waiting panel, the
// battle camera over the grid, "Road" with the battle's road and traffic managers, and
// "Network_MGR". Also the networked car templates ("Net/" + each car model) and the name tag
// "Prefabs/UI/Net_Name". The race templates must be registered first.
#include "engine/runtime.h"

namespace scenes {

inline constexpr const char* kStageBattle = "Stage_Battle";
// Where the finish line stands, in metres from the grid.
inline constexpr float kBattleFinishZ = 600.0f;

void build_stage_battle(engine::Runtime& runtime);
void register_battle_templates(engine::Runtime& runtime);
// The battle's part of the lobby: the matchmaking panel "Panel_Net_Access" on the lobby canvas
// and the title menu's "Btn_Battle" that opens it.
void build_lobby_net_access(engine::SceneObject& canvas);

}  // namespace scenes
