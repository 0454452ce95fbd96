// The pick-up items and the sector gate. Each is a trigger the player car tells apart by tag:
//   Item_Booster "BOOSTER", Item_Fuel "FUEL", Item_Rush "RUSH", Time_Goal "TIME".
//   <root>      box collider (trigger), tag
//     Model     the item, turning slowly on its spot (the gate stands still); items glow on
//               a disc of light instead of casting a shadow
// The triggers are deep along z, so that even a super-rushing car (up to about 4 units per
// physics step) cannot pass one between two steps.
#include <memory>

#include "anim/animation.h"
#include "anim/clip.h"
#include "physics/box_collider.h"
#include "scenes/art/materials.h"
#include "scenes/art/prop_meshes.h"
#include "scenes/race_templates.h"
#include "scenes/race_templates_parts.h"

namespace scenes::parts {

using engine::Vec3;

namespace {

constexpr Vec3 kItemTrigger{1.8f, 2.0f, 2.6f};
constexpr Vec3 kGateTrigger{2.0f * art::kGateHalfWidth, 6.0f, 4.0f};
constexpr float kSpinPeriod = 2.0f;

std::shared_ptr<const anim::Clip> spin_clip() {
    auto clip = std::make_shared<anim::Clip>("Spin", kSpinPeriod);
    clip->rotation(
        "",
        {{0.0f, Vec3(0.0f)}, {kSpinPeriod * 0.5f, Vec3(0.0f, 180.0f, 0.0f)}, {kSpinPeriod, Vec3(0.0f, 360.0f, 0.0f)}});
    return clip;
}

engine::SceneObject* build_item(engine::Runtime& runtime, const char* name, const char* tag, art::Mesh_Ptr mesh,
                                const char* body_material) {
    engine::SceneObject& root = runtime.create_object(name);
    root.set_tag(tag);
    root.add<physics::BoxCollider>(kItemTrigger, Vec3(0.0f, kItemTrigger.y * 0.5f, 0.0f), true);
    engine::SceneObject& model = child(root, "Model");
    draw(model, std::move(mesh), {body_material, art::kItemTrim, art::kItemGlow}).casts_shadow = false;
    auto& spin = model.add<anim::Animation>();
    spin.wrap_mode = anim::WrapMode::Loop;
    spin.play_on_enable = true;
    spin.add_clip(spin_clip());
    return &root;
}

engine::SceneObject* build_gate(engine::Runtime& runtime, const art::Library& lib) {
    engine::SceneObject& root = runtime.create_object("Time_Goal");
    root.set_tag(kTagGate);
    root.add<physics::BoxCollider>(kGateTrigger, Vec3(0.0f, kGateTrigger.y * 0.5f, 0.0f), true);
    draw(child(root, "Model"), lib.gate, {art::kGateFrame, art::kGateBanner, art::kGateLight}).casts_shadow = false;
    return &root;
}

}  // namespace

void register_items(engine::Runtime& runtime, const Library_Ptr& library) {
    engine::Resources& resources = runtime.resources();
    resources.add_template(kItemBoosterTemplate, [library](engine::Runtime& rt) {
        return build_item(rt, "Item_Booster", kTagBooster, library->booster_item, art::kItemBooster);
    });
    resources.add_template(kItemFuelTemplate, [library](engine::Runtime& rt) {
        return build_item(rt, "Item_Fuel", kTagFuel, library->fuel_item, art::kItemFuel);
    });
    resources.add_template(kItemRushTemplate, [library](engine::Runtime& rt) {
        return build_item(rt, "Item_Rush", kTagRush, library->rush_item, art::kItemRush);
    });
    resources.add_template(kTimeGoalTemplate, [library](engine::Runtime& rt) { return build_gate(rt, *library); });
}

}  // namespace scenes::parts
