#include "scenes/stage_beach.h"

#include "engine/log.h"
#include "engine/render_data.h"
#include "race/camera_ctr.h"
#include "race/ghost_car.h"
#include "race/load_mgr.h"
#include "race/npc_mgr.h"
#include "race/run_tape.h"
#include "scenes/art/road_meshes.h"
#include "scenes/hud_canvas.h"
#include "scenes/hud_canvas_parts.h"
#include "scenes/race_templates.h"
#include "scenes/stage_daylight.h"

namespace scenes {

using engine::Vec3;
using engine::Vec4;

namespace {

// Where the camera waits before the race: high behind the start, so the first frames fly it
// down behind the car.
constexpr Vec3 kCameraStart{0.0f, 8.0f, 14.0f};
// The road behind the start line: enough blocks that the camera flying down at the start sees
// road, not sky, under it. The gantry stands over the road just ahead of the car.
constexpr int kApproachBlocks = 3;
constexpr Vec3 kStartGate{0.0f, 0.0f, 15.0f};

const engine::Template* template_at(engine::Runtime& runtime, const char* path) {
    const engine::Template* found = runtime.resources().find_template(path);
    if (!found) engine::log::error("===>> missing: template {} (register the race templates first)", path);
    return found;
}

void add_camera(engine::Runtime& runtime, engine::SceneObject& canvas) {
    add_stage_camera(runtime, kCameraStart).add<Camera_Ctr>().m_GO_UI_Main = &canvas;
}

void add_road(engine::Runtime& runtime, engine::SceneObject& canvas) {
    engine::SceneObject& road = runtime.create_object("Road");
    auto& builder = road.add<Load_MGR>();
    for (const char* path : kRoadBlockTemplates) builder.m_GO_Road_Sample.push_back(template_at(runtime, path));
    builder.m_Canvas = &canvas;
    auto& traffic = road.add<NPC_MGR>();
    for (const char* path : kTrafficTemplates) traffic.m_GO_Prefebs.push_back(template_at(runtime, path));
}

void add_approach(engine::Runtime& runtime) {
    engine::SceneObject& approach = runtime.create_object("Road_Start");
    for (int block = 1; block <= kApproachBlocks; ++block)
        runtime.instantiate(kRoadApproachTemplate, Vec3(0.0f, 0.0f, -art::kRoadLength * static_cast<float>(block)),
                            std::nullopt, &approach.transform());
    runtime.instantiate(kStartGateTemplate, kStartGate, std::nullopt, &approach.transform());
}

// One marker per lane, child k for lane k, hidden until a truck comes down that lane.
void add_truck_markers(engine::Runtime& runtime) {
    engine::SceneObject& markers = runtime.create_object("Truck_Alarm");
    for (float lane_x : NPC_MGR::Line_Pos) {
        engine::SceneObject* marker =
            runtime.instantiate(kTruckMarkerTemplate, Vec3(lane_x, 0.0f, 0.0f), std::nullopt, &markers.transform());
        if (marker) marker->set_active(false);
    }
}

// The daily road's ghost on the HUD canvas, with its name tag and its result line (hidden).
void add_ghost(engine::SceneObject& canvas) {
    using namespace scenes::hud;
    Ghost_Car::Parts parts;
    parts.Tag = &text(hidden(node(canvas, "Text_Ghost_Tag", {kBottomLeft, Vec2(0.0f), Vec2(260.0f, 40.0f)})), "", 26,
                      ui::TextAlign::MiddleCenter, Vec4(0.75f, 0.9f, 1.0f, 0.9f));
    parts.Result = &text(hidden(node(canvas, "Text_Ghost_Result", {kTop, Vec2(0.0f, -40.0f), Vec2(900.0f, 56.0f)})), "",
                         40, ui::TextAlign::MiddleCenter, kGold);
    canvas.add<Ghost_Car>(parts);
}

}  // namespace

void build_stage_beach(engine::Runtime& runtime) {
    // Before anything of the race draws a random number: the run notes where the draws start.
    runtime.service<Run_Tape>().Stage_Opens(kStageBeach);
    // The canvas first: the HUD is created before the camera makes the car, as the car's
    // materials follow the quality the HUD asks for.
    engine::SceneObject& canvas = build_hud_canvas(runtime);
    add_stage_sun(runtime);
    add_camera(runtime, canvas);
    add_road(runtime, canvas);
    add_approach(runtime);
    add_truck_markers(runtime);
    add_ghost(canvas);
}

}  // namespace scenes
