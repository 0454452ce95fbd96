#include "scenes/art/road_meshes.h"

#include <cmath>
#include <utility>

#include "race/npc_mgr.h"
#include "scenes/art/mesh_builder.h"

namespace art {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kMid = kRoadLength * 0.5f;
constexpr float kDash = 3.0f;         // lane dash length
constexpr float kDashPeriod = 10.0f;  // a dash every ten units, so blocks join seamlessly
constexpr float kLineWidth = 0.14f;

template <class Slot>
Mesh_Builder& slot(Mesh_Builder& b, Slot s) {
    return b.slot(static_cast<int>(s));
}

}  // namespace

std::shared_ptr<const engine::Mesh> make_road_surface() {
    Mesh_Builder b("Road_Surface", static_cast<int>(Road_Slot::Total));
    slot(b, Road_Slot::Asphalt).flat(Vec3(0.0f, 0.0f, kMid), Vec2(2.0f * kRoadHalfWidth, kRoadLength));
    // Dashed lines halfway between neighbouring lanes, solid lines at the road's edges.
    slot(b, Road_Slot::Line);
    const auto& lanes = NPC_MGR::Line_Pos;
    for (std::size_t i = 0; i + 1 < lanes.size(); ++i) {
        const float x = (lanes[i] + lanes[i + 1]) * 0.5f;
        for (float z = 1.0f; z < kRoadLength; z += kDashPeriod)
            b.flat(Vec3(x, 0.01f, z + kDash * 0.5f), Vec2(kLineWidth, kDash));
    }
    for (float side : {-1.0f, 1.0f})
        b.flat(Vec3(side * (kRoadHalfWidth - 0.3f), 0.01f, kMid), Vec2(kLineWidth * 1.4f, kRoadLength));
    slot(b, Road_Slot::Kerb);
    for (float side : {-1.0f, 1.0f})
        b.box(Vec3(side * (kRoadHalfWidth + 0.1f), 0.06f, kMid), Vec3(0.2f, 0.12f, kRoadLength));
    return b.build();
}

std::shared_ptr<const engine::Mesh> make_rail() {
    Mesh_Builder b("Guard_Rail", static_cast<int>(Rail_Slot::Total));
    slot(b, Rail_Slot::Rail).box(Vec3(0.0f, kRailHeight - 0.2f, kMid), Vec3(kRailThickness * 0.5f, 0.32f, kRoadLength));
    slot(b, Rail_Slot::Post);
    for (float z = 2.5f; z < kRoadLength; z += 5.0f)
        b.box(Vec3(0.0f, kRailHeight * 0.5f, z), Vec3(0.12f, kRailHeight, 0.12f));
    return b.build();
}

std::shared_ptr<const engine::Mesh> make_beach_scenery() {
    Mesh_Builder b("Beach_Scenery", static_cast<int>(Beach_Slot::Total));
    // Sand from the kerbs outwards: a wide beach on the land side, a strip before the sea.
    slot(b, Beach_Slot::Sand)
        .flat(Vec3(kRoadHalfWidth + 22.5f, -0.02f, kMid), Vec2(45.0f, kRoadLength))
        .flat(Vec3(-kRoadHalfWidth - 6.0f, -0.02f, kMid), Vec2(12.0f, kRoadLength));
    slot(b, Beach_Slot::Sea).flat(Vec3(-kRoadHalfWidth - 62.0f, -0.1f, kMid), Vec2(100.0f, kRoadLength));
    // Two palms per block, on the landward side, at staggered distances from the road.
    for (auto [x, z] : {std::pair{9.0f, 8.0f}, std::pair{13.5f, 33.0f}}) {
        slot(b, Beach_Slot::Trunk).taper(Vec3(x, 0.0f, z), 6.0f, Taper{Vec2(0.22f), Vec2(0.14f), 0.0f});
        slot(b, Beach_Slot::Leaf);
        for (auto [dx, dz] :
             {std::pair{1.6f, 0.0f}, std::pair{-1.6f, 0.0f}, std::pair{0.0f, 1.6f}, std::pair{0.0f, -1.6f}})
            b.taper(Vec3(x + dx * 0.5f, 5.8f, z + dz * 0.5f), 0.25f,
                    Taper{Vec2(0.3f + std::abs(dx) * 0.6f, 0.3f + std::abs(dz) * 0.6f), Vec2(0.1f), 0.0f});
    }
    return b.build();
}

std::shared_ptr<const engine::Mesh> make_cliff_scenery() {
    Mesh_Builder b("Cliff_Scenery", static_cast<int>(Cliff_Slot::Total));
    slot(b, Cliff_Slot::Rock)
        .taper(Vec3(-9.5f, 0.0f, kMid), 7.0f, Taper{Vec2(3.0f, kMid), Vec2(1.2f, kMid), 0.0f})
        .taper(Vec3(-9.0f, 0.0f, 12.0f), 9.0f, Taper{Vec2(2.2f, 6.0f), Vec2(0.8f, 3.0f), 0.0f});
    slot(b, Cliff_Slot::Grass).flat(Vec3(-30.0f, 7.0f, kMid), Vec2(40.0f, kRoadLength));
    // Rocky ground from the kerbs to the foot of the wall and to the edge of the sea.
    slot(b, Cliff_Slot::Rock)
        .flat(Vec3(-kRoadHalfWidth - 4.0f, -0.02f, kMid), Vec2(8.0f, kRoadLength))
        .flat(Vec3(kRoadHalfWidth + 2.5f, -0.02f, kMid), Vec2(5.0f, kRoadLength));
    slot(b, Cliff_Slot::Sea).flat(Vec3(kRoadHalfWidth + 55.0f, -0.6f, kMid), Vec2(100.0f, kRoadLength));
    for (float z : {5.0f, 30.0f}) {
        slot(b, Cliff_Slot::Post)
            .box(Vec3(6.3f, 3.0f, z), Vec3(0.16f, 6.0f, 0.16f))
            .box(Vec3(5.6f, 6.0f, z), Vec3(1.5f, 0.12f, 0.16f));
        slot(b, Cliff_Slot::Light).box(Vec3(5.0f, 5.9f, z), Vec3(0.45f, 0.1f, 0.3f));
    }
    return b.build();
}

}  // namespace art
