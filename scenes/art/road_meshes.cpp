/*
 * Builds the two meshes repeated along the road, the surface with its markings and kerbs, and the
 * guard rail. Both run from z 0 to kRoadLength, and their repeating details are spaced to continue
 * across the seam between blocks. The slot picked last stays in force for the plain b.flat and
 * b.box calls after it.
 */
#include "scenes/art/road_meshes.h"

#include "race/npc_mgr.h"
#include "scenes/art/mesh_builder.h"

namespace art {

using engine::Vec2;
using engine::Vec3;

namespace {

// Flats and boxes are placed by their centre, so a piece as long as the block sits here.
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
    // Writing i + 1 < size() rather than i < size() - 1 keeps the unsigned arithmetic from
    // wrapping for an empty table; a single lane gets no dashes.
    for (std::size_t i = 0; i + 1 < lanes.size(); ++i) {
        const float x = (lanes[i] + lanes[i + 1]) * 0.5f;
        // Dashes start at z 1, 11, 21, 31 and 41, and the next block's first falls at 51. This
        // holds only while kRoadLength is a multiple of kDashPeriod. The height of 0.01 keeps the
        // paint from flickering against the asphalt.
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
    // Posts stand at 2.5, 7.5 and so on up to 47.5; the half step at both ends keeps them 5 apart
    // across a seam.
    for (float z = 2.5f; z < kRoadLength; z += 5.0f)
        b.box(Vec3(0.0f, kRailHeight * 0.5f, z), Vec3(0.12f, kRailHeight, 0.12f));
    return b.build();
}

}  // namespace art
