/*
 * Builds the pick-up, gate, warning and effect shapes out of simple solids. A function here makes
 * its own Mesh_Builder, picks a slot where the mesh has several, adds solids under the current
 * tint and transform, and returns what build() gives. Slot and transform are state of the builder
 * and outlast the call that set them, so the order of calls matters: unplace() has to come before
 * solids that are given in mesh coordinates. The three items end in item_glow, which hands the
 * builder back for build().
 */
#include "scenes/art/prop_meshes.h"

#include <cmath>
#include <numbers>

#include "scenes/art/mesh_builder.h"

namespace art {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr Vec4 kDark{0.1f, 0.1f, 0.12f, 1.0f};
constexpr Vec4 kBoosterGlow{0.3f, 0.7f, 1.0f, 1.0f};
constexpr Vec4 kFuelGlow{1.0f, 0.5f, 0.2f, 1.0f};
constexpr Vec4 kRushGlow{1.0f, 0.85f, 0.3f, 1.0f};
constexpr float kPi = std::numbers::pi_v<float>;

template <class Slot>
Mesh_Builder& slot(Mesh_Builder& b, Slot s) {
    return b.slot(static_cast<int>(s));
}

// The disc of light under an item, in the item's colour.
Mesh_Builder& item_glow(Mesh_Builder& b, Vec4 color) {
    // The disc spans y 0.01 to 0.05, so its underside stays just clear of the road the item stands
    // on.
    return slot(b, Item_Slot::Glow).tint(color).cylinder(Vec3(0.0f, 0.03f, 0.0f), 0.85f, 0.04f, Axis::Y, 14);
}

// A ring of short boxes of `radius` around the y axis through `center`, tilted by `tilt` degrees.
void ring(Mesh_Builder& b, Vec3 center, float radius, float tilt) {
    constexpr int kPieces = 14;
    for (int i = 0; i < kPieces; ++i) {
        const float around = 360.0f * static_cast<float>(i) / kPieces;
        // The right-hand turn applies first: it carries the box around the y axis at `radius`, and
        // the left-hand one then tilts the whole ring and moves it to `center`. Swapping them
        // would change the ring's shape. The box's long side lies on z, the tangent at that point;
        // for radius 0.68 it is 4.27 / 14 + 0.02, about 0.33, the extra 0.02 closing the gaps
        // between pieces.
        b.place(turned(center, tilt, Vec3(1.0f, 0.0f, 0.0f)) * turned(Vec3(0.0f), around, Vec3(0.0f, 1.0f, 0.0f)))
            .box(Vec3(radius, 0.0f, 0.0f), Vec3(0.06f, 0.06f, 2.0f * kPi * radius / kPieces + 0.02f));
    }
    // Drops the last piece's transform, which would otherwise carry over to whatever the caller
    // adds next.
    b.unplace();
}

}  // namespace

std::shared_ptr<const engine::Mesh> make_booster_item() {
    Mesh_Builder b("Item_Booster", static_cast<int>(Item_Slot::Total));
    // Cylinders are placed by their centre and cones by their base: the body spans y 0.45 to 1.35,
    // and the shoulder cone starts exactly there.
    slot(b, Item_Slot::Body)
        .cylinder(Vec3(0.0f, 0.9f, 0.0f), 0.3f, 0.9f, Axis::Y, 12)
        .cone(Vec3(0.0f, 1.35f, 0.0f), 0.3f, 0.12f, 0.18f, 12);
    // The two bands are 0.315 and 0.31 in radius against the body's 0.3, so they show as raised
    // rings. The neck starts at y 1.52, just inside the cone that ends at 1.53.
    slot(b, Item_Slot::Trim)
        .cylinder(Vec3(0.0f, 0.9f, 0.0f), 0.315f, 0.14f, Axis::Y, 12)
        .cylinder(Vec3(0.0f, 0.47f, 0.0f), 0.31f, 0.06f, Axis::Y, 12)
        .cylinder(Vec3(0.0f, 1.6f, 0.0f), 0.07f, 0.16f, Axis::Y, 8)
        .box(Vec3(0.0f, 1.7f, 0.0f), Vec3(0.3f, 0.06f, 0.08f))
        .box(Vec3(0.12f, 1.55f, 0.0f), Vec3(0.14f, 0.05f, 0.05f));
    return item_glow(b, kBoosterGlow).build();
}

std::shared_ptr<const engine::Mesh> make_fuel_item() {
    Mesh_Builder b("Item_Fuel", static_cast<int>(Item_Slot::Total));
    // The box tops out at 0.95 + 0.475 = 1.425 and the sloping shoulder starts at 1.42, so no gap
    // opens. Taper takes half sizes where box takes full ones: 0.37 here goes with 0.75 there.
    slot(b, Item_Slot::Body)
        .box(Vec3(0.0f, 0.95f, 0.0f), Vec3(0.75f, 0.95f, 0.32f))
        .taper(Vec3(0.0f, 1.42f, 0.0f), 0.08f, Taper{Vec2(0.37f, 0.16f), Vec2(0.3f, 0.13f), 0.0f});
    Mesh_Builder& trim = slot(b, Item_Slot::Trim);
    // The embossed cross on both faces, the three-bar handle and the spout.
    for (float face : {-1.0f, 1.0f})
        for (float angle : {38.0f, -38.0f})
            trim.place(turned(Vec3(0.0f, 0.95f, face * 0.17f), angle, Vec3(0.0f, 0.0f, 1.0f)))
                .box(Vec3(0.0f), Vec3(0.08f, 0.95f, 0.02f));
    // The handle and spout are given in item coordinates, so the transform of the last cross bar
    // has to go first.
    trim.unplace()
        .box(Vec3(-0.12f, 1.6f, 0.0f), Vec3(0.34f, 0.06f, 0.08f))
        .box(Vec3(-0.26f, 1.54f, 0.0f), Vec3(0.06f, 0.12f, 0.08f))
        .box(Vec3(0.02f, 1.54f, 0.0f), Vec3(0.06f, 0.12f, 0.08f))
        .place(turned(Vec3(0.25f, 1.5f, 0.0f), -30.0f, Vec3(0.0f, 0.0f, 1.0f)))
        .cylinder(Vec3(0.0f, 0.1f, 0.0f), 0.06f, 0.22f, Axis::Y, 8)
        .unplace();
    return item_glow(b, kFuelGlow).build();
}

std::shared_ptr<const engine::Mesh> make_rush_item() {
    Mesh_Builder b("Item_Rush", static_cast<int>(Item_Slot::Total));
    const Vec3 center(0.0f, 1.05f, 0.0f);
    slot(b, Item_Slot::Body).sphere(center, 0.45f, 6, 10);
    Mesh_Builder& trim = slot(b, Item_Slot::Trim);
    // The tilts of 25 and -65 degrees are 90 apart, which sets the two rings at right angles to
    // each other.
    ring(trim, center, 0.68f, 25.0f);
    ring(trim, center, 0.68f, -65.0f);
    return item_glow(b, kRushGlow).build();
}

std::shared_ptr<const engine::Mesh> make_gate() {
    constexpr float kPillarTop = 4.6f;
    constexpr float kCrown = 6.6f;
    constexpr int kArchPieces = 10;
    Mesh_Builder b("Time_Goal", static_cast<int>(Gate_Slot::Total));
    Mesh_Builder& frame = slot(b, Gate_Slot::Frame);
    for (float side : {-1.0f, 1.0f})
        frame.box(Vec3(side * kGateHalfWidth, kPillarTop * 0.5f, 0.0f), Vec3(0.6f, kPillarTop, 0.6f))
            .box(Vec3(side * kGateHalfWidth, 0.3f, 0.0f), Vec3(1.0f, 0.6f, 1.0f));
    // The arch: pieces along an ellipse from one pillar top to the other; lamps under it.
    auto arch_point = [&](float t) {
        // t from 0 to 1 sweeps half a turn: t = 0 gives the left pillar top (-6, 4.6), t = 0.5 the
        // crown (0, 6.6) and t = 1 the right pillar top (6, 4.6).
        const float angle = kPi * t;
        return Vec3(-kGateHalfWidth * std::cos(angle), kPillarTop + (kCrown - kPillarTop) * std::sin(angle), 0.0f);
    };
    for (int i = 0; i < kArchPieces; ++i) {
        const Vec3 a = arch_point(static_cast<float>(i) / kArchPieces);
        const Vec3 c = arch_point(static_cast<float>(i + 1) / kArchPieces);
        const Vec3 mid = (a + c) * 0.5f;
        // Slope of the chord from a to c, in degrees for turned(). The first piece runs from (-6,
        // 4.6) to about (-5.71, 5.22), which gives roughly 65 degrees.
        const float angle = std::atan2(c.y - a.y, c.x - a.x) * 180.0f / kPi;
        // Frame is picked again on every pass because the lamp below switches the slot. The extra
        // 0.1 of length makes neighbouring pieces overlap where the arch bends.
        slot(b, Gate_Slot::Frame)
            .place(turned(mid, angle, Vec3(0.0f, 0.0f, 1.0f)))
            .box(Vec3(0.0f), Vec3(glm::length(c - a) + 0.1f, 0.5f, 0.6f));
        // Lamps hang at the nine joints between pieces; i = 0 is skipped because that point is the
        // pillar top. Their position is in gate coordinates, hence unplace() first.
        if (i > 0) slot(b, Gate_Slot::Light).unplace().box(a - Vec3(0.0f, 0.3f, 0.0f), Vec3(0.22f, 0.12f, 0.64f));
    }
    b.unplace();
    // A chequered banner under the arch, two squares high.
    constexpr int kSquares = 20;
    // The banner fills the space between the pillars' inner faces at x = ±5.7: 11.4 / 20 = 0.57
    // per square. A wider gate gets bigger squares, and both rows grow downwards with them.
    const float square = 2.0f * (kGateHalfWidth - 0.3f) / kSquares;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < kSquares; ++i) {
            // Light squares set no tint of their own, so they depend on this fresh slot selection
            // to clear the dark tint of the square before.
            Mesh_Builder& banner = slot(b, Gate_Slot::Banner);
            if ((i + row) % 2 == 1) banner.tint(kDark);
            banner.box(Vec3(-kGateHalfWidth + 0.3f + square * (static_cast<float>(i) + 0.5f),
                            kPillarTop - 0.5f - square * static_cast<float>(row), 0.0f),
                       Vec3(square, square, 0.1f));
        }
    return b.build();
}

std::shared_ptr<const engine::Mesh> make_truck_marker() {
    Mesh_Builder b("Truck_Alarm_Marker", static_cast<int>(Marker_Slot::Total));
    // The triangle runs from y 2.5 to 4.3. The chevrons that follow land in this same slot, since
    // it stays selected until Board is picked.
    slot(b, Marker_Slot::Alarm)
        .taper(Vec3(0.0f, 2.5f, 0.0f), 1.8f, Taper{Vec2(1.05f, 0.06f), Vec2(0.02f, 0.06f), 0.0f});
    // Chevrons on the lane, pointing back at the player.
    for (float z : {-1.0f, 2.5f, 6.0f})
        for (float side : {-1.0f, 1.0f})
            b.place(turned(Vec3(side * 0.45f, 0.02f, z), side * 35.0f, Vec3(0.0f, 1.0f, 0.0f)))
                .flat(Vec3(0.0f), Vec2(0.25f, 1.3f));
    b.unplace();
    // The layers step towards -z, the side the player sees: the triangle's face is at -0.06, the
    // board's at -0.09 and the mark's at -0.11. Without these steps the nearer layers would be
    // hidden or flicker.
    slot(b, Marker_Slot::Board)
        .taper(Vec3(0.0f, 2.72f, -0.07f), 1.3f, Taper{Vec2(0.72f, 0.02f), Vec2(0.01f, 0.02f), 0.0f});
    slot(b, Marker_Slot::Board)
        .tint(kDark)
        .box(Vec3(0.0f, 3.3f, -0.1f), Vec3(0.13f, 0.5f, 0.02f))
        .box(Vec3(0.0f, 2.9f, -0.1f), Vec3(0.13f, 0.13f, 0.02f));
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
    // x runs evenly from -0.5 to 0.5 while z cycles through 0, -0.2 and -0.4, which staggers the
    // streaks into two groups of three.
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
