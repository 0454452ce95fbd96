#include "scenes/stage_battle.h"

#include <array>

#include "battle/net_camera.h"
#include "battle/net_distance.h"
#include "battle/net_load_mgr.h"
#include "battle/net_name_tags.h"
#include "battle/net_npc.h"
#include "battle/net_npc_mgr.h"
#include "battle/net_player.h"
#include "battle/net_ui_main.h"
#include "battle/network_mgr.h"
#include "core/car_models.h"
#include "engine/log.h"
#include "engine/render_data.h"
#include "net/network_view.h"
#include "net/synced_transform.h"
#include "physics/rigidbody.h"
#include "scenes/art/road_meshes.h"
#include "scenes/hud_canvas.h"
#include "scenes/hud_canvas_parts.h"
#include "scenes/race_templates.h"
#include "scenes/stage_daylight.h"
#include "ui/canvas.h"
#include "ui/text.h"

namespace scenes {

using engine::Vec3;
using engine::Vec4;
using namespace hud;

namespace {

// Before the start the camera stands behind the grid, high enough to show both cars.
constexpr Vec3 kCameraStart{0.0f, 3.2f, -7.5f};
constexpr Vec3 kCameraLook{0.0f, 0.6f, 12.0f};
constexpr int kApproachBlocks = 3;
constexpr float kRoadBeyondFinish = 150.0f;

// The traffic on the battle road: one row every kTrafficGap metres from kTrafficFirst, each row
// blocking one or two lanes (a lane index per entry, -1 none), never all four.
constexpr float kTrafficFirst = 70.0f;
constexpr float kTrafficGap = 35.0f;
constexpr std::array<std::array<int, 2>, 8> kTrafficRows{
    {{1, -1}, {2, 3}, {0, -1}, {1, 2}, {3, -1}, {0, 1}, {2, -1}, {0, 3}}};
// Items: a booster and a fuel can every kItemGap metres, in lanes that shift along the road.
constexpr float kItemFirst = 52.0f;
constexpr float kItemGap = 70.0f;

void add_camera(engine::Runtime& runtime, engine::SceneObject& canvas) {
    engine::SceneObject& camera = add_stage_camera(runtime, kCameraStart);
    camera.transform().look_at(kCameraLook);
    camera.add<Net_Camera>().m_GO_UI_Main = &canvas;
}

// The battle HUD: the race HUD's tree, its result panel titled won or lost.
engine::SceneObject& add_hud(engine::Runtime& runtime) {
    engine::SceneObject& canvas = build_hud_canvas(runtime, [](engine::SceneObject& c) { c.add<Net_UI_Main>(); });
    engine::Transform* result = canvas.transform().find("UI_Result");
    engine::Transform* panel = result ? result->child(0) : nullptr;
    if (!panel) {
        engine::log::error("===>> missing: the result panel of the battle HUD");
        return canvas;
    }
    if (engine::Transform* title = panel->find("Text_Title")) title->object().set_active(false);
    text(node(panel->object(), "Text_Title_Str", {kTop, Vec2(0.0f, -14.0f), Vec2(560.0f, 56.0f), kTop}), "", 40,
         ui::TextAlign::MiddleCenter, kGold);
    return canvas;
}

// The gap display and the waiting panel, on a canvas of their own above the HUD.
void add_net_canvas(engine::Runtime& runtime) {
    engine::SceneObject& canvas = runtime.create_object("Canvas_Net");
    canvas.add<ui::Canvas>().reference_size = engine::Vec2(1280.0f, 720.0f);
    canvas.add<Net_Distance>();
    canvas.add<Net_Name_Tags>();
    engine::SceneObject& marker =
        hidden(node(canvas, "Gap_Marker", {kBottomLeft, Vec2(0.0f, 0.0f), Vec2(140.0f, 70.0f), Vec2(0.5f, 0.0f)}));
    image(node(marker, "IMG_Back", {kBottom, Vec2(0.0f, 6.0f), Vec2(130.0f, 40.0f), kBottom}),
          Vec4(0.0f, 0.0f, 0.0f, 0.55f));
    image(node(marker, "IMG_Arrow", {kBottom, Vec2(0.0f, 0.0f), Vec2(18.0f, 8.0f), kBottom}), kRed);
    text(node(marker, "Text_Gap", {kBottom, Vec2(0.0f, 6.0f), Vec2(130.0f, 40.0f), kBottom}), "", 26,
         ui::TextAlign::MiddleCenter, kWhite);

    engine::SceneObject& wait = node(canvas, "Panel_Wait", {kCentre, Vec2(0.0f, 40.0f), Vec2(560.0f, 220.0f)});
    image(wait, kPopupBack, true);
    text(node(wait, "Text_Wait_Title", {kTop, Vec2(0.0f, -16.0f), Vec2(520.0f, 56.0f), kTop}), text_row::Battle_Waiting,
         34, ui::TextAlign::MiddleCenter, kGold);
    text(node(wait, "Text_Wait_Time", {kCentre, Vec2(0.0f, 0.0f), Vec2(520.0f, 50.0f)}), "0:00", 32);
    button(wait, "Btn_Cancel", {kBottom, Vec2(0.0f, 16.0f), Vec2(220.0f, 70.0f), kBottom}, "btn_wide_orange",
           text_row::Battle_Cancel, 26);
}

void add_network_manager(engine::Runtime& runtime) {
    engine::SceneObject& manager = runtime.create_object("Network_MGR");
    manager.add<net::NetworkView>(Network_MGR::SCENE_VIEW_NUMBER);
    manager.add<Network_MGR>();
}

void add_road_managers(engine::Runtime& runtime, engine::SceneObject& canvas) {
    engine::SceneObject& road = runtime.create_object("Road");
    road.add<Net_Load_MGR>().m_Canvas = &canvas;
    road.add<Net_NPC_MGR>();
}

void add_road(engine::Runtime& runtime, engine::SceneObject& stage) {
    engine::SceneObject& blocks = runtime.create_object("Road_Blocks");
    blocks.transform().set_parent(&stage.transform(), false);
    for (float z = 0.0f; z < kBattleFinishZ + kRoadBeyondFinish; z += art::kRoadLength)
        runtime.instantiate(kRoadBlockTemplates[0], Vec3(0.0f, 0.0f, z), std::nullopt, &blocks.transform());
    for (int block = 1; block <= kApproachBlocks; ++block)
        runtime.instantiate(kRoadApproachTemplate, Vec3(0.0f, 0.0f, -art::kRoadLength * static_cast<float>(block)),
                            std::nullopt, &blocks.transform());
    runtime.instantiate(kStartGateTemplate, Vec3(0.0f, 0.0f, 15.0f), std::nullopt, &blocks.transform());
}

// One traffic car of the stage: the race's traffic template, standing as a Net_NPC.
void add_traffic_car(engine::Runtime& runtime, engine::SceneObject& group, int kind, Vec3 position) {
    engine::SceneObject* car = runtime.instantiate(kTrafficTemplates[static_cast<std::size_t>(kind)], position,
                                                   std::nullopt, &group.transform());
    Car_NPC* pooled = car ? car->get<Car_NPC>() : nullptr;
    if (!pooled) {
        engine::log::error("===>> missing: the traffic template of kind {}", kind);
        return;
    }
    const int index = pooled->m_Car_Index;
    const int size = pooled->m_Car_Size;
    // The race's driving gives way to the battle's standing car; disabled, it never starts.
    pooled->set_enabled(false);
    runtime.destroy(*pooled);
    car->add<Net_NPC>(index, size);
}

void add_traffic(engine::Runtime& runtime, engine::SceneObject& stage) {
    engine::SceneObject& group = runtime.create_object("NPC_Group");
    group.transform().set_parent(&stage.transform(), false);
    int row = 0;
    for (float z = kTrafficFirst; z < kBattleFinishZ - 30.0f; z += kTrafficGap, ++row) {
        const auto& lanes = kTrafficRows[static_cast<std::size_t>(row) % kTrafficRows.size()];
        for (int lane : lanes) {
            if (lane < 0) continue;
            const int kind = (row * 3 + lane) % 7;  // every kind but the oncoming truck
            add_traffic_car(runtime, group, kind, Vec3(NPC_MGR::Line_Pos[static_cast<std::size_t>(lane)], 0.0f, z));
        }
    }
}

void add_items(engine::Runtime& runtime, engine::SceneObject& stage) {
    engine::SceneObject& boosters = runtime.create_object("Item_Group_Booster");
    boosters.transform().set_parent(&stage.transform(), false);
    engine::SceneObject& fuel = runtime.create_object("Item_Group_Fuel");
    fuel.transform().set_parent(&stage.transform(), false);
    int slot = 0;
    for (float z = kItemFirst; z < kBattleFinishZ - 20.0f; z += kItemGap, ++slot) {
        const float booster_x = NPC_MGR::Line_Pos[static_cast<std::size_t>(slot % 4)];
        const float fuel_x = NPC_MGR::Line_Pos[static_cast<std::size_t>((slot + 2) % 4)];
        if (auto* item = runtime.instantiate(kItemBoosterTemplate, Vec3(booster_x, 0.0f, z), std::nullopt,
                                             &boosters.transform()))
            item->add<Item_Booster>();
        if (auto* item = runtime.instantiate(kItemFuelTemplate, Vec3(fuel_x, 0.0f, z + kItemGap * 0.5f), std::nullopt,
                                             &fuel.transform()))
            item->add<Item_Booster>();
    }
}

void add_finish(engine::Runtime& runtime, engine::SceneObject& stage) {
    // The gate template carries the "TIME" trigger: in the battle it is the finish line.
    runtime.instantiate(kTimeGoalTemplate, Vec3(0.0f, 0.0f, kBattleFinishZ), std::nullopt, &stage.transform());
}

}  // namespace

void build_stage_battle(engine::Runtime& runtime) {
    engine::SceneObject& canvas = add_hud(runtime);
    add_net_canvas(runtime);
    add_stage_sun(runtime);
    add_camera(runtime, canvas);
    add_network_manager(runtime);
    add_road_managers(runtime, canvas);
    engine::SceneObject& stage = runtime.create_object("Stage");
    add_road(runtime, stage);
    add_traffic(runtime, stage);
    add_items(runtime, stage);
    add_finish(runtime, stage);
}

void register_battle_templates(engine::Runtime& runtime) {
    // Each car model as a networked object: the race's car, its pose streamed by its owner,
    // and Net_Player, which makes it a battle car once it starts in the battle stage.
    std::vector<std::string> paths{std::string(Car_Template_Unknown)};
    for (const Car_Model& model : Car_Models) paths.emplace_back(model.Template);
    for (const std::string& path : paths) {
        runtime.resources().add_template(Network_MGR::NET_CAR_PREFIX + path, [path](engine::Runtime& rt) {
            const engine::Template* car = rt.resources().find_template(path);
            engine::SceneObject* root = car ? car->build(rt) : nullptr;
            if (!root) {
                engine::log::error("===>> missing: the car template {}", path);
                return root;
            }
            auto& synced = root->add<net::SyncedTransform>();
            auto* body = root->get<physics::Rigidbody>();
            if (body) synced.set_velocity_source([body] { return body->velocity(); });
            root->add<Net_Player>();
            return root;
        });
    }
    // The name tag over a car: its first child holds the owner's nickname.
    runtime.resources().add_template(Net_Player::NAME_TAG_TEMPLATE, [](engine::Runtime& rt) {
        engine::SceneObject& tag = rt.create_object("Net_Name");
        engine::SceneObject& label = rt.create_object("Text_Name");
        label.transform().set_parent(&tag.transform(), false);
        label.add<ui::Text>().font_size = 28;
        return &tag;
    });
}

}  // namespace scenes
