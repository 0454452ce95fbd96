#pragma once
// Every mesh of the race content, made once when the templates are registered and shared by
// all the objects built from them.
#include <array>
#include <memory>

#include "engine/render_data.h"
#include "scenes/art/car_meshes.h"
#include "scenes/art/road_meshes.h"
#include "scenes/art/traffic_meshes.h"

namespace art {

using Mesh_Ptr = std::shared_ptr<const engine::Mesh>;

struct Library {
    std::array<Car_Meshes, 9> cars;  // by catalogue car index
    std::array<Mesh_Ptr, kTrafficKinds> traffic;
    std::array<std::array<Mesh_Ptr, 2>, kTrafficKinds> indicators;  // left, right
    Mesh_Ptr taxi_sign;
    Mesh_Ptr road_surface, rail;
    std::array<Mesh_Ptr, kSceneryVariants> beach_scenery, city_scenery;
    Mesh_Ptr booster_item, fuel_item, rush_item, gate, truck_marker;
    Mesh_Ptr exhaust_flame, sparks, turbo_aura;
};

std::shared_ptr<const Library> make_library();

}  // namespace art
