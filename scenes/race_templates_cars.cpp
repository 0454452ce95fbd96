// The nine player cars, under the catalogue's template paths. Each follows the model layout
// the skin code and the player-car controller expect:
//   <root>            rigid body, box collider (the overtake body box), tag "Player"
//     Car
//       Body          rolls and pitches with the driving
//         Body_Mesh   body renderer: chassis, glass, lamps, wheels, trim
//         Paint       paint renderer: material 0 is the skin
//         BrakeLights shown while braking
//         Booster     one child per exhaust, where the exhaust flames go
//     Aim             the race camera's aim point
//     Effect_Get, Effect_Turbo, Effect_Spark
//     Tyre_RL, Tyre_RR  skid marks under the rear tyres
#include <string>

#include "core/car_models.h"
#include "physics/box_collider.h"
#include "physics/rigidbody.h"
#include "race/effect_skidmark.h"
#include "scenes/art/materials.h"
#include "scenes/race_templates.h"
#include "scenes/race_templates_parts.h"

namespace scenes::parts {

using engine::Vec3;

namespace {

constexpr float kCarMass = 1.5f;
// How fast a coasting car slows: a dry tank rolls to a stop in about ten seconds, and a
// booster's extra speed fades in about half a second.
constexpr float kCarDrag = 0.8f;
constexpr float kColliderHeight = 1.2f;
constexpr Vec3 kAimPoint{0.0f, -1.0f, 5.0f};

void add_body(engine::SceneObject& car_holder, const art::Library& lib, int car) {
    const std::string_view model = Car_Models[static_cast<std::size_t>(car)].Model;
    const art::Car_Meshes& meshes = lib.cars[static_cast<std::size_t>(car)];
    const art::Car_Shape& shape = art::car_shape(car);

    engine::SceneObject& body = child(car_holder, "Body");
    draw(child(body, "Body_Mesh"), meshes.body,
         {art::car_part_path(model, art::Car_Part::Body), art::car_part_path(model, art::Car_Part::Glass),
          art::car_part_path(model, art::Car_Part::Lights), art::car_part_path(model, art::Car_Part::Wheel),
          art::car_part_path(model, art::Car_Part::Trim)});
    draw(child(body, "Paint"), meshes.paint, {art::car_paint_path(model, 'A')});

    engine::SceneObject& brake_lights = child(body, "BrakeLights");
    draw(brake_lights, meshes.brake_lights, {art::kBrakeLight});
    brake_lights.set_active(false);

    engine::SceneObject& booster = child(body, "Booster", Vec3(0.0f, shape.exhaust.y, shape.exhaust.z));
    for (float side : {-1.0f, 1.0f})
        child(booster, side < 0.0f ? "Exhaust_L" : "Exhaust_R", Vec3(side * shape.exhaust.x, 0.0f, 0.0f));
}

void add_effects(engine::SceneObject& root, const art::Library& lib, const art::Car_Shape& shape) {
    child(root, "Effect_Get").set_active(false);

    // Effects glow; they leave the car's shadow as its body casts it.
    engine::SceneObject& turbo = child(root, "Effect_Turbo");
    draw(turbo, lib.turbo_aura, {art::kFlame}).casts_shadow = false;
    turbo.set_active(false);

    engine::SceneObject& spark = child(root, "Effect_Spark", Vec3(0.0f, 0.0f, -shape.back + 0.6f));
    draw(spark, lib.sparks, {art::kSpark}).casts_shadow = false;
    spark.set_active(false);

    for (float side : {-1.0f, 1.0f}) {
        engine::SceneObject& tyre =
            child(root, side < 0.0f ? "Tyre_RL" : "Tyre_RR", Vec3(side * shape.track, 0.0f, shape.axle_rear));
        auto& marks = tyre.add<Effect_SkidMark>();
        marks.SkidMaterial = art::material(root.runtime().resources(), art::kSkidMark);
        marks.m_fHalf_Width = 0.13f;
    }
}

engine::SceneObject* build_player_car(engine::Runtime& runtime, const art::Library& lib, int car) {
    const art::Car_Shape& shape = art::car_shape(car);
    const std::string path(Car_Models[static_cast<std::size_t>(car)].Template);
    engine::SceneObject& root = runtime.create_object(path.substr(path.rfind('/') + 1));
    root.set_tag(kTagPlayer);
    auto& body = root.add<physics::Rigidbody>();
    body.set_mass(kCarMass);
    body.set_linear_drag(kCarDrag);
    body.set_freeze_rotation(true);
    root.add<physics::BoxCollider>(Vec3(shape.width, kColliderHeight, shape.front + shape.back),
                                   Vec3(0.0f, kColliderHeight * 0.5f, (shape.front - shape.back) * 0.5f));

    add_body(child(root, "Car"), lib, car);
    child(root, "Aim", kAimPoint);
    add_effects(root, lib, shape);
    return &root;
}

}  // namespace

void register_player_cars(engine::Runtime& runtime, const Library_Ptr& library) {
    for (int car = 0; car < static_cast<int>(Car_Models.size()); ++car)
        runtime.resources().add_template(
            std::string(Car_Models[static_cast<std::size_t>(car)].Template),
            [library, car](engine::Runtime& rt) { return build_player_car(rt, *library, car); });
    // A car index outside the catalogue asks for this template: it is car 0's model.
    runtime.resources().add_template(std::string(Car_Template_Unknown),
                                     [library](engine::Runtime& rt) { return build_player_car(rt, *library, 0); });
}

}  // namespace scenes::parts
