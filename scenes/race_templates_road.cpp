// The road blocks, one template per block type in switching order. A block is centred on its
// origin and reaches half a block either way: the road recycles the block the car has just
// left as soon as the car is a block length past that block's origin, and the camera, a few
// units behind the car, must still see road there.
//   Road_<Type>
//     Surface           asphalt, lane and edge markings, kerbs
//     Rail_L, Rail_R    guard rails, static box colliders tagged "FANCE"
//     Scenery           the block type's surroundings, one of its variants per block built
// the approach (a beach block without colliders, laid behind the start line so that the first
// view of the race has road under it), the start gantry, and the truck warning marker that
// floats over a lane. None of them casts a shadow.
#include <memory>

#include "physics/box_collider.h"
#include "scenes/art/materials.h"
#include "scenes/art/prop_meshes.h"
#include "scenes/art/road_meshes.h"
#include "scenes/race_templates.h"
#include "scenes/race_templates_parts.h"

namespace scenes::parts {

using engine::Vec3;

namespace {

using Sceneries = std::array<art::Mesh_Ptr, art::kSceneryVariants>;

void scenery(engine::SceneObject& object, art::Mesh_Ptr mesh, std::initializer_list<std::string_view> materials) {
    draw(object, std::move(mesh), materials).casts_shadow = false;
}

// The surface, both rails and one scenery variant; `solid` gives the rails their colliders.
engine::SceneObject& build_block(engine::Runtime& runtime, const art::Library& lib, const char* name,
                                 const art::Mesh_Ptr& surroundings, bool solid) {
    // The meshes run from their origin along +z; their objects start half a block back.
    const float start = -art::kRoadLength * 0.5f;
    engine::SceneObject& root = runtime.create_object(name);
    scenery(child(root, "Surface", Vec3(0.0f, 0.0f, start)), lib.road_surface,
            {art::kAsphalt, art::kLaneLine, art::kKerb});
    for (float side : {-1.0f, 1.0f}) {
        engine::SceneObject& rail =
            child(root, side < 0.0f ? "Rail_L" : "Rail_R", Vec3(side * art::kRailX, 0.0f, start));
        scenery(rail, lib.rail, {art::kRail, art::kRailPost});
        if (!solid) continue;
        rail.set_tag(kTagRail);
        rail.add<physics::BoxCollider>(Vec3(art::kRailThickness, art::kRailHeight, art::kRoadLength),
                                       Vec3(0.0f, art::kRailHeight * 0.5f, art::kRoadLength * 0.5f));
    }
    scenery(child(root, "Scenery", Vec3(0.0f, 0.0f, start)), surroundings, {art::kScenery, art::kSceneryGlow});
    return root;
}

// A template that hands out the scenery variants in turn, so neighbouring pooled blocks differ.
void add_block_template(engine::Runtime& runtime, const char* path, const char* name, const Library_Ptr& library,
                        const Sceneries art::Library::*variants, bool solid) {
    runtime.resources().add_template(path, [library, name, variants, solid, built = 0](engine::Runtime& rt) mutable {
        const Sceneries& meshes = (*library).*variants;
        const art::Mesh_Ptr& mesh = meshes[static_cast<std::size_t>(built++ % art::kSceneryVariants)];
        return &build_block(rt, *library, name, mesh, solid);
    });
}

engine::SceneObject* build_start_gate(engine::Runtime& runtime, const art::Library& lib) {
    engine::SceneObject& root = runtime.create_object("Start_Gate");
    scenery(root, lib.gate, {art::kGateFrame, art::kGateBanner, art::kGateLight});
    return &root;
}

engine::SceneObject* build_truck_marker(engine::Runtime& runtime, const art::Library& lib) {
    engine::SceneObject& root = runtime.create_object("Truck_Alarm_Marker");
    scenery(root, lib.truck_marker, {art::kTruckAlarm, art::kTruckAlarmBoard});
    return &root;
}

}  // namespace

void register_road_blocks(engine::Runtime& runtime, const Library_Ptr& library) {
    add_block_template(runtime, kRoadBlockTemplates[0], "Road_Beach", library, &art::Library::beach_scenery, true);
    add_block_template(runtime, kRoadBlockTemplates[1], "Road_City", library, &art::Library::city_scenery, true);
    add_block_template(runtime, kRoadApproachTemplate, "Road_Approach", library, &art::Library::beach_scenery, false);
    runtime.resources().add_template(kStartGateTemplate,
                                     [library](engine::Runtime& rt) { return build_start_gate(rt, *library); });
    runtime.resources().add_template(kTruckMarkerTemplate,
                                     [library](engine::Runtime& rt) { return build_truck_marker(rt, *library); });
}

}  // namespace scenes::parts
