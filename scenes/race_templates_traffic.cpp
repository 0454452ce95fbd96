// The eight traffic kinds (index = the unit table's Model; kind 7 the oncoming truck):
//   NPC_<Kind>          rigid body, box collider tagged "NPC", Car_NPC, Car_Gizmo
//     Model             shown and hidden by the crash blink
//       Body            rolls during lane changes (the taxi's roof sign turns to the camera)
//       Eff_Car_Light_L, Eff_Car_Light_R   indicators, off until the car signals
// The gizmo's boxes are sized from the collider: the body box is the collider, the pass strips
// lie at the bumpers and the front box one unit ahead of the front bumper.
#include <string>

#include "physics/box_collider.h"
#include "physics/rigidbody.h"
#include "race/car_gizmo.h"
#include "race/car_npc.h"
#include "race/npc_face.h"
#include "scenes/art/materials.h"
#include "scenes/art/traffic_meshes.h"
#include "scenes/race_templates.h"
#include "scenes/race_templates_parts.h"

namespace scenes::parts {

using engine::Vec3;

namespace {

constexpr float kTrafficMass = 1.0f;

void size_gizmo(Car_Gizmo& gizmo, const art::Traffic_Shape& shape) {
    const float half_length = shape.length * 0.5f;
    gizmo.m_fHalf_Width_Body = shape.width * 0.5f;
    gizmo.m_fHalf_Height_Body = half_length;
    gizmo.m_fFront_Pos = half_length + 1.0f;
    gizmo.m_fHalf_Height_Side_CHK = half_length;
    gizmo.m_fHalf_Height_Side_Move = half_length;
    gizmo.m_fHalf_Height_Top = half_length;
    gizmo.m_fHalf_Height_Down = half_length;
}

void add_model(engine::SceneObject& root, const art::Library& lib, int kind, int paint) {
    const auto k = static_cast<std::size_t>(kind);
    const art::Traffic_Shape& shape = art::traffic_shape(kind);
    engine::SceneObject& model = child(root, "Model");
    engine::SceneObject& body = child(model, "Body");
    draw(body, lib.traffic[k],
         {art::traffic_paint_path(kind, paint), art::kTrafficGlass, art::kTrafficTrim, art::kTrafficLamp});
    if (kind == art::kTaxiKind) {
        engine::SceneObject& sign = child(body, "Sign", Vec3(0.0f, shape.height + 0.28f, -0.1f));
        draw(sign, lib.taxi_sign, {art::kTaxiSign});
        sign.add<NPC_Face>();
    }
    for (int side = 0; side < 2; ++side) {
        engine::SceneObject& light = child(model, side == 0 ? "Eff_Car_Light_L" : "Eff_Car_Light_R");
        draw(light, lib.indicators[k][static_cast<std::size_t>(side)], {art::kIndicator});
        light.set_active(false);
    }
}

engine::SceneObject* build_traffic_car(engine::Runtime& runtime, const art::Library& lib, int kind, int paint) {
    const art::Traffic_Shape& shape = art::traffic_shape(kind);
    engine::SceneObject& root = runtime.create_object(std::string("NPC_") + shape.name);
    root.set_tag(kTagTraffic);
    auto& body = root.add<physics::Rigidbody>();
    body.set_mass(kTrafficMass * (kind == art::kTruckKind ? 4.0f : 1.0f));
    body.set_freeze_rotation(true);
    root.add<physics::BoxCollider>(Vec3(shape.width, shape.height, shape.length),
                                   Vec3(0.0f, shape.height * 0.5f, 0.0f));
    root.add<Car_NPC>(kind, shape.size_class);
    size_gizmo(root.add<Car_Gizmo>(), shape);
    add_model(root, lib, kind, paint);
    return &root;
}

}  // namespace

void register_traffic(engine::Runtime& runtime, const Library_Ptr& library) {
    for (int kind = 0; kind < art::kTrafficKinds; ++kind)
        runtime.resources().add_template(kTrafficTemplates[static_cast<std::size_t>(kind)],
                                         // The cars of a kind take its paints in turn as the pool is filled.
                                         [library, kind, built = 0](engine::Runtime& rt) mutable {
                                             return build_traffic_car(rt, *library, kind,
                                                                      built++ % art::kTrafficPaints);
                                         });
}

}  // namespace scenes::parts
