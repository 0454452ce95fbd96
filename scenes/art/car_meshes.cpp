#include "scenes/art/car_meshes.h"

#include <algorithm>
#include <array>
#include <string>

#include "scenes/art/materials.h"
#include "scenes/art/mesh_builder.h"

namespace art {

using engine::Vec2;
using engine::Vec3;

namespace {

// Extents match the overtake body boxes of the player car (half width, ahead, behind).
constexpr std::array<Car_Shape, 9> kShapes{{
    // width front back  ride  body  cabin cab_len cab_z rake  wheel spoiler
    {1.60f, 1.74f, 1.63f, 0.16f, 0.52f, 0.44f, 1.45f, -0.30f, 0.35f, 0.33f, 0.10f},  // 0 muscle (03)
    {2.00f, 1.80f, 1.71f, 0.17f, 0.56f, 0.40f, 1.40f, -0.35f, 0.30f, 0.36f, 0.00f},  // 1 wide muscle (06)
    {1.60f, 1.48f, 2.00f, 0.20f, 0.50f, 0.52f, 1.55f, -0.20f, 0.15f, 0.32f, 0.00f},  // 2 classic (02)
    {1.60f, 1.65f, 1.68f, 0.13f, 0.42f, 0.40f, 1.60f, -0.25f, 0.55f, 0.32f, 0.16f},  // 3 sports (04)
    {1.60f, 1.61f, 1.56f, 0.17f, 0.50f, 0.50f, 1.70f, -0.10f, 0.25f, 0.31f, 0.00f},  // 4 sedan (01)
    {1.60f, 1.77f, 1.74f, 0.30f, 0.62f, 0.62f, 2.20f, -0.35f, 0.10f, 0.40f, 0.00f},  // 5 SUV (10)
    {1.60f, 1.60f, 1.59f, 0.12f, 0.40f, 0.38f, 1.40f, -0.20f, 0.50f, 0.31f, 0.22f},  // 6 sports (08)
    {1.60f, 1.77f, 1.74f, 0.10f, 0.36f, 0.34f, 1.30f, 0.05f, 0.60f, 0.33f, 0.30f},   // 7 hyper (09)
    {1.60f, 1.71f, 1.70f, 0.11f, 0.38f, 0.36f, 1.35f, -0.05f, 0.55f, 0.33f, 0.26f},  // 8 apex (05)
}};

constexpr float kWheelWidth = 0.26f;
constexpr float kBumper = 0.18f;  // depth of the bumpers at both ends

// The painted shell: lower body, bonnet and boot humps, roof.
std::shared_ptr<const engine::Mesh> make_paint(const Car_Shape& s, const std::string& name) {
    const float length = s.front + s.back - 2.0f * kBumper;
    const float mid_z = (s.front - s.back) * 0.5f;
    const float body_base = s.ride + 0.08f;
    const float roof_length = s.cabin_length * (1.0f - s.cabin_rake);
    Mesh_Builder b(name + "_Paint");
    // The body tapers in towards its shoulder line.
    b.taper(Vec3(0.0f, body_base, mid_z), s.body_height,
            Taper{Vec2(s.width * 0.5f, length * 0.5f), Vec2(s.width * 0.47f, length * 0.49f), 0.0f});
    // Roof panel over the glasshouse.
    const float roof_y = body_base + s.body_height + s.cabin_height;
    b.box(Vec3(0.0f, roof_y + 0.02f, s.cabin_center + s.cabin_length * s.cabin_rake * 0.1f),
          Vec3(s.width * 0.74f, 0.04f, roof_length));
    // A bonnet bulge gives the muscle and classic shapes their nose.
    b.taper(Vec3(0.0f, body_base + s.body_height, s.front - kBumper - length * 0.18f), 0.05f,
            Taper{Vec2(s.width * 0.22f, length * 0.14f), Vec2(s.width * 0.17f, length * 0.12f), 0.0f});
    return b.build();
}

std::shared_ptr<const engine::Mesh> make_body(const Car_Shape& s, const std::string& name) {
    const float mid_z = (s.front - s.back) * 0.5f;
    const float length = s.front + s.back;
    const float body_base = s.ride + 0.08f;
    const float body_top = body_base + s.body_height;
    const float lamp_y = body_base + s.body_height * 0.65f;
    const float axle_front = s.front - std::max(0.75f, s.wheel_radius * 2.2f);
    const float axle_back = -s.back + std::max(0.70f, s.wheel_radius * 2.1f);
    const float wheel_x = s.width * 0.5f - kWheelWidth * 0.5f + 0.06f;  // the tyres stand out of the body a little

    Mesh_Builder b(name + "_Body", static_cast<int>(Car_Part::Total));
    b.slot(static_cast<int>(Car_Part::Body))
        .box(Vec3(0.0f, body_base - 0.02f, mid_z), Vec3(s.width * 0.92f, 0.12f, length - 0.5f))  // underbody
        .box(Vec3(0.0f, body_base + 0.12f, s.front - kBumper * 0.5f), Vec3(s.width * 0.96f, 0.26f, kBumper))
        .box(Vec3(0.0f, body_base + 0.12f, -s.back + kBumper * 0.5f), Vec3(s.width * 0.96f, 0.26f, kBumper))
        .box(Vec3(-s.width * 0.5f, body_base + 0.04f, mid_z), Vec3(0.04f, 0.12f, length * 0.55f))  // skirts
        .box(Vec3(s.width * 0.5f, body_base + 0.04f, mid_z), Vec3(0.04f, 0.12f, length * 0.55f));

    b.slot(static_cast<int>(Car_Part::Glass))
        .taper(Vec3(0.0f, body_top, s.cabin_center), s.cabin_height,
               Taper{Vec2(s.width * 0.43f, s.cabin_length * 0.5f),
                     Vec2(s.width * 0.37f, s.cabin_length * (1.0f - s.cabin_rake) * 0.5f),
                     s.cabin_length * s.cabin_rake * 0.1f});

    // Headlamps lit; the tail lamps dark in the chassis colour until the brake lights cover them.
    for (float side : {-1.0f, 1.0f}) {
        b.slot(static_cast<int>(Car_Part::Lights))
            .box(Vec3(side * s.width * 0.33f, lamp_y, s.front - kBumper - 0.02f), Vec3(s.width * 0.2f, 0.1f, 0.06f));
        b.slot(static_cast<int>(Car_Part::Body))
            .box(Vec3(side * s.width * 0.36f, lamp_y, -s.back + kBumper + 0.02f), Vec3(s.width * 0.16f, 0.08f, 0.06f));
    }

    b.slot(static_cast<int>(Car_Part::Wheel));
    for (float side : {-1.0f, 1.0f})
        for (float axle : {axle_front, axle_back})
            b.cylinder(Vec3(side * wheel_x, s.wheel_radius, axle), s.wheel_radius, kWheelWidth, Axis::X, 12);

    b.slot(static_cast<int>(Car_Part::Trim))
        .box(Vec3(0.0f, lamp_y - 0.04f, s.front - kBumper - 0.01f), Vec3(s.width * 0.36f, 0.12f, 0.04f))  // grille
        .box(Vec3(-s.width * 0.52f, body_top + 0.08f, s.cabin_center + s.cabin_length * 0.42f),
             Vec3(0.1f, 0.07f, 0.12f))
        .box(Vec3(s.width * 0.52f, body_top + 0.08f, s.cabin_center + s.cabin_length * 0.42f),
             Vec3(0.1f, 0.07f, 0.12f));
    if (s.spoiler > 0.0f) {
        const float wing_z = -s.back + kBumper + 0.25f;
        b.box(Vec3(0.0f, body_top + s.spoiler, wing_z), Vec3(s.width * 0.9f, 0.04f, 0.32f));
        for (float side : {-1.0f, 1.0f})
            b.box(Vec3(side * s.width * 0.32f, body_top + s.spoiler * 0.5f, wing_z), Vec3(0.05f, s.spoiler, 0.12f));
    }
    return b.build();
}

// The lit brake lamps over the tail lights, shown only while braking.
std::shared_ptr<const engine::Mesh> make_brake_lights(const Car_Shape& s, const std::string& name) {
    const float lamp_y = s.ride + 0.08f + s.body_height * 0.65f;
    Mesh_Builder b(name + "_BrakeLights");
    for (float side : {-1.0f, 1.0f})
        b.box(Vec3(side * s.width * 0.36f, lamp_y, -s.back + kBumper - 0.01f), Vec3(s.width * 0.18f, 0.1f, 0.05f));
    return b.build();
}

}  // namespace

const Car_Shape& car_shape(int car_index) {
    return kShapes[static_cast<std::size_t>(std::clamp(car_index, 0, static_cast<int>(kShapes.size()) - 1))];
}

Car_Meshes make_car_meshes(const Car_Shape& shape, const std::string& name) {
    return {make_body(shape, name), make_paint(shape, name), make_brake_lights(shape, name)};
}

}  // namespace art
