#include "scenes/art/prop_meshes.h"

#include "scenes/art/mesh_builder.h"

namespace art {

using engine::Vec2;
using engine::Vec3;

namespace {

Mesh_Builder& item_glow(Mesh_Builder& b) {
    return b.slot(static_cast<int>(Item_Slot::Glow)).cylinder(Vec3(0.0f, 0.03f, 0.0f), 0.9f, 0.04f, Axis::Y, 14);
}

}  // namespace

std::shared_ptr<const engine::Mesh> make_booster_item() {
    Mesh_Builder b("Item_Booster", static_cast<int>(Item_Slot::Total));
    b.slot(static_cast<int>(Item_Slot::Body))
        .cylinder(Vec3(0.0f, 0.75f, 0.0f), 0.32f, 1.0f, Axis::Y, 12)
        .taper(Vec3(0.0f, 1.25f, 0.0f), 0.22f, Taper{Vec2(0.24f), Vec2(0.1f), 0.0f})
        .cylinder(Vec3(0.0f, 1.52f, 0.0f), 0.08f, 0.1f, Axis::Y, 8);
    return item_glow(b).build();
}

std::shared_ptr<const engine::Mesh> make_fuel_item() {
    Mesh_Builder b("Item_Fuel", static_cast<int>(Item_Slot::Total));
    b.slot(static_cast<int>(Item_Slot::Body))
        .box(Vec3(0.0f, 0.8f, 0.0f), Vec3(0.8f, 1.0f, 0.35f))
        .box(Vec3(0.0f, 1.38f, 0.0f), Vec3(0.45f, 0.12f, 0.12f))
        .taper(Vec3(0.28f, 1.3f, 0.0f), 0.2f, Taper{Vec2(0.09f), Vec2(0.05f), 0.0f});
    return item_glow(b).build();
}

std::shared_ptr<const engine::Mesh> make_rush_item() {
    Mesh_Builder b("Item_Rush", static_cast<int>(Item_Slot::Total));
    // Two stacked arrowheads standing across the road: a double "go" sign.
    b.slot(static_cast<int>(Item_Slot::Body))
        .taper(Vec3(0.0f, 0.3f, 0.0f), 0.7f, Taper{Vec2(0.6f, 0.08f), Vec2(0.02f, 0.08f), 0.0f})
        .taper(Vec3(0.0f, 0.85f, 0.0f), 0.7f, Taper{Vec2(0.6f, 0.08f), Vec2(0.02f, 0.08f), 0.0f});
    return item_glow(b).build();
}

std::shared_ptr<const engine::Mesh> make_gate() {
    Mesh_Builder b("Time_Goal", static_cast<int>(Gate_Slot::Total));
    b.slot(static_cast<int>(Gate_Slot::Frame))
        .box(Vec3(-kGateHalfWidth, 2.8f, 0.0f), Vec3(0.5f, 5.6f, 0.5f))
        .box(Vec3(kGateHalfWidth, 2.8f, 0.0f), Vec3(0.5f, 5.6f, 0.5f))
        .box(Vec3(0.0f, 5.7f, 0.0f), Vec3(2.0f * kGateHalfWidth + 0.5f, 0.4f, 0.5f));
    b.slot(static_cast<int>(Gate_Slot::Banner))
        .box(Vec3(0.0f, 5.0f, 0.0f), Vec3(2.0f * kGateHalfWidth - 1.0f, 1.0f, 0.12f));
    return b.build();
}

std::shared_ptr<const engine::Mesh> make_truck_marker() {
    Mesh_Builder b("Truck_Alarm_Marker");
    b.box(Vec3(0.0f, 1.0f, 0.0f), Vec3(0.1f, 2.0f, 0.1f))
        .taper(Vec3(0.0f, 2.0f, 0.0f), 1.0f, Taper{Vec2(0.6f, 0.05f), Vec2(0.02f, 0.05f), 0.0f});
    return b.build();
}

std::shared_ptr<const engine::Mesh> make_exhaust_flame() {
    Mesh_Builder b("Exhaust_Flame");
    // A thick core and a thinner tongue trailing behind the exhaust.
    b.box(Vec3(0.0f, 0.0f, -0.25f), Vec3(0.14f, 0.14f, 0.5f)).box(Vec3(0.0f, 0.0f, -0.65f), Vec3(0.07f, 0.07f, 0.4f));
    return b.build();
}

std::shared_ptr<const engine::Mesh> make_sparks() {
    Mesh_Builder b("Sparks");
    for (int i = 0; i < 6; ++i)
        b.box(Vec3(-0.5f + 0.2f * static_cast<float>(i), 0.05f, -0.2f * static_cast<float>(i % 3)),
              Vec3(0.05f, 0.05f, 0.3f));
    return b.build();
}

std::shared_ptr<const engine::Mesh> make_turbo_aura() {
    Mesh_Builder b("Turbo_Aura");
    for (float side : {-1.0f, 1.0f}) b.box(Vec3(side * 0.95f, 0.45f, -0.6f), Vec3(0.04f, 0.3f, 2.6f));
    return b.build();
}

}  // namespace art
