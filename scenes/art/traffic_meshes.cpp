#include "scenes/art/traffic_meshes.h"

#include <algorithm>
#include <array>
#include <string>

#include "scenes/art/mesh_builder.h"

namespace art {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr std::array<Traffic_Shape, kTrafficKinds> kShapes{{
    {"Sedan", 1.84f, 4.50f, 1.42f, 1},
    {"Hatchback", 1.78f, 3.90f, 1.45f, 1},
    {"Coupe", 1.80f, 4.30f, 1.30f, 1},
    {"SUV", 1.95f, 4.70f, 1.75f, 1},
    {"Pickup", 1.96f, 5.10f, 1.80f, 1},
    {"Taxi", 1.84f, 4.50f, 1.45f, 1},
    {"Van", 1.98f, 5.20f, 2.30f, 2},
    {"Truck", 2.50f, 10.00f, 3.60f, 3},
}};

constexpr float kRide = 0.18f;
constexpr float kTyreRadius = 0.34f;

Mesh_Builder& slot(Mesh_Builder& b, Traffic_Slot s) { return b.slot(static_cast<int>(s)); }

void add_wheels(Mesh_Builder& b, const Traffic_Shape& s, std::initializer_list<float> axles, float radius) {
    slot(b, Traffic_Slot::Tyre);
    for (float side : {-1.0f, 1.0f})
        for (float z : axles) b.cylinder(Vec3(side * (s.width * 0.5f - 0.12f), radius, z), radius, 0.24f, Axis::X, 10);
}

void add_lamps(Mesh_Builder& b, const Traffic_Shape& s, float y) {
    slot(b, Traffic_Slot::Lamp);
    for (float side : {-1.0f, 1.0f}) {
        b.box(Vec3(side * s.width * 0.34f, y, s.length * 0.5f), Vec3(s.width * 0.18f, 0.12f, 0.05f));
        b.box(Vec3(side * s.width * 0.38f, y, -s.length * 0.5f), Vec3(s.width * 0.14f, 0.12f, 0.05f));
    }
}

// A car on the road: a lower body with a glasshouse whose length and place tell the kinds apart.
void car_body(Mesh_Builder& b, const Traffic_Shape& s, float cabin_length, float cabin_z, float cabin_rake) {
    const float body_h = s.height * 0.42f;
    slot(b, Traffic_Slot::Paint)
        .taper(Vec3(0.0f, kRide, 0.0f), body_h,
               Taper{Vec2(s.width * 0.5f, s.length * 0.5f), Vec2(s.width * 0.48f, s.length * 0.48f), 0.0f});
    const float cabin_h = s.height - kRide - body_h - 0.05f;
    slot(b, Traffic_Slot::Glass)
        .taper(Vec3(0.0f, kRide + body_h, cabin_z), cabin_h,
               Taper{Vec2(s.width * 0.44f, cabin_length * 0.5f),
                     Vec2(s.width * 0.38f, cabin_length * (1.0f - cabin_rake) * 0.5f), 0.0f});
    slot(b, Traffic_Slot::Paint)
        .box(Vec3(0.0f, s.height - 0.03f, cabin_z), Vec3(s.width * 0.76f, 0.06f, cabin_length * (1.0f - cabin_rake)));
    add_wheels(b, s, {s.length * 0.32f, -s.length * 0.32f}, kTyreRadius);
    add_lamps(b, s, kRide + body_h * 0.7f);
}

// A high box with a cab in front: the van, the box lorry and the truck's trailer share it.
void box_body(Mesh_Builder& b, const Traffic_Shape& s, float cab_length, float tyre_radius) {
    const float box_length = s.length - cab_length;
    const float cab_z = s.length * 0.5f - cab_length * 0.5f;
    const float box_z = -s.length * 0.5f + box_length * 0.5f;
    slot(b, Traffic_Slot::Paint)
        .box(Vec3(0.0f, kRide + 0.25f + (s.height - kRide - 0.25f) * 0.5f, box_z),
             Vec3(s.width, s.height - kRide - 0.25f, box_length - 0.1f))
        .box(Vec3(0.0f, kRide + 0.6f, cab_z), Vec3(s.width * 0.96f, 1.2f, cab_length));
    slot(b, Traffic_Slot::Glass)
        .taper(Vec3(0.0f, kRide + 1.2f, cab_z), s.height * 0.72f - kRide - 1.2f,
               Taper{Vec2(s.width * 0.46f, cab_length * 0.45f), Vec2(s.width * 0.44f, cab_length * 0.3f),
                     -cab_length * 0.12f});
    const float rear_axle = -s.length * 0.5f + std::min(1.4f, box_length * 0.2f);
    add_wheels(b, s, {s.length * 0.5f - cab_length * 0.55f, rear_axle, rear_axle + tyre_radius * 2.4f}, tyre_radius);
    add_lamps(b, s, kRide + 0.55f);
}

}  // namespace

const Traffic_Shape& traffic_shape(int kind) {
    return kShapes[static_cast<std::size_t>(std::clamp(kind, 0, kTrafficKinds - 1))];
}

std::shared_ptr<const engine::Mesh> make_traffic_body(int kind) {
    const Traffic_Shape& s = traffic_shape(kind);
    Mesh_Builder b(std::string("Traffic_") + s.name, static_cast<int>(Traffic_Slot::Total));
    switch (kind) {
        case 0:
            car_body(b, s, 2.1f, -0.10f, 0.35f);
            break;  // sedan: three boxes
        case 1:
            car_body(b, s, 2.2f, -0.35f, 0.25f);
            break;  // hatchback: cabin reaches the tail
        case 2:
            car_body(b, s, 1.8f, -0.25f, 0.45f);
            break;  // coupe: short raked cabin
        case 3:
            car_body(b, s, 2.9f, -0.45f, 0.10f);
            break;  // SUV: tall with a long roof
        case 4:     // pickup: cab forward, open bed behind
            car_body(b, s, 1.6f, 0.55f, 0.2f);
            for (float side : {-1.0f, 1.0f})
                slot(b, Traffic_Slot::Paint)
                    .box(Vec3(side * s.width * 0.47f, kRide + s.height * 0.42f + 0.2f, -s.length * 0.25f),
                         Vec3(0.08f, 0.4f, s.length * 0.45f));
            break;
        case 5:  // taxi: a sedan with a roof light
            car_body(b, s, 2.1f, -0.10f, 0.35f);
            slot(b, Traffic_Slot::Lamp).box(Vec3(0.0f, s.height + 0.08f, -0.1f), Vec3(0.5f, 0.14f, 0.22f));
            break;
        case 6:
            box_body(b, s, 1.4f, kTyreRadius);
            break;  // van
        default:    // the truck: tall cab, long trailer
            box_body(b, s, 2.4f, 0.5f);
            slot(b, Traffic_Slot::Lamp)
                .box(Vec3(0.0f, s.height * 0.74f, s.length * 0.5f - 1.0f), Vec3(s.width * 0.6f, 0.08f, 0.1f));
            break;
    }
    return b.build();
}

std::shared_ptr<const engine::Mesh> make_indicator(int kind, float side) {
    const Traffic_Shape& s = traffic_shape(kind);
    Mesh_Builder b(std::string("Indicator_") + s.name + (side < 0.0f ? "_L" : "_R"));
    for (float end : {1.0f, -1.0f})
        b.box(Vec3(side * s.width * 0.5f, kRide + 0.55f, end * (s.length * 0.5f - 0.15f)), Vec3(0.06f, 0.1f, 0.22f));
    return b.build();
}

std::shared_ptr<const engine::Mesh> make_taxi_sign() {
    Mesh_Builder b("Taxi_Sign");
    b.box(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.5f, 0.18f, 0.04f));
    return b.build();
}

}  // namespace art
