// The road blocks, one template per block type in switching order; each block runs from its
// origin kRoadLength units along +z:
//   Road_<Type>
//     Surface           asphalt, lane and edge markings, kerbs
//     Rail_L, Rail_R    guard rails, static box colliders tagged "FANCE"
//     Scenery           the block type's surroundings
// and the truck warning marker that stands beside a lane.
#include "physics/box_collider.h"
#include "scenes/art/materials.h"
#include "scenes/art/road_meshes.h"
#include "scenes/race_templates.h"
#include "scenes/race_templates_parts.h"

namespace scenes::parts {

using engine::Vec3;

namespace {

engine::SceneObject& build_road(engine::Runtime& runtime, const art::Library& lib, const char* name) {
    engine::SceneObject& root = runtime.create_object(name);
    draw(child(root, "Surface"), lib.road_surface, {art::kAsphalt, art::kLaneLine, art::kKerb});
    for (float side : {-1.0f, 1.0f}) {
        engine::SceneObject& rail =
            child(root, side < 0.0f ? "Rail_L" : "Rail_R", Vec3(side * art::kRailX, 0.0f, 0.0f));
        rail.set_tag(kTagRail);
        draw(rail, lib.rail, {art::kRail, art::kRailPost});
        rail.add<physics::BoxCollider>(Vec3(art::kRailThickness, art::kRailHeight, art::kRoadLength),
                                       Vec3(0.0f, art::kRailHeight * 0.5f, art::kRoadLength * 0.5f));
    }
    return root;
}

engine::SceneObject* build_beach_block(engine::Runtime& runtime, const art::Library& lib) {
    engine::SceneObject& root = build_road(runtime, lib, "Road_Beach");
    draw(child(root, "Scenery"), lib.beach_scenery, {art::kSand, art::kSea, art::kPalmTrunk, art::kPalmLeaf});
    return &root;
}

engine::SceneObject* build_cliff_block(engine::Runtime& runtime, const art::Library& lib) {
    engine::SceneObject& root = build_road(runtime, lib, "Road_Cliff");
    draw(child(root, "Scenery"), lib.cliff_scenery,
         {art::kRock, art::kGrass, art::kSea, art::kLampPost, art::kLampLight});
    return &root;
}

engine::SceneObject* build_truck_marker(engine::Runtime& runtime, const art::Library& lib) {
    engine::SceneObject& root = runtime.create_object("Truck_Alarm_Marker");
    draw(root, lib.truck_marker, {art::kTruckAlarm});
    return &root;
}

}  // namespace

void register_road_blocks(engine::Runtime& runtime, const Library_Ptr& library) {
    runtime.resources().add_template(kRoadBlockTemplates[0],
                                     [library](engine::Runtime& rt) { return build_beach_block(rt, *library); });
    runtime.resources().add_template(kRoadBlockTemplates[1],
                                     [library](engine::Runtime& rt) { return build_cliff_block(rt, *library); });
    runtime.resources().add_template(kTruckMarkerTemplate,
                                     [library](engine::Runtime& rt) { return build_truck_marker(rt, *library); });
}

}  // namespace scenes::parts
