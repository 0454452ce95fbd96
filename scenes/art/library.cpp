/*
 * Fills one Library by calling the mesh makers in turn and returns it as a shared pointer to
 * const, so holders share the meshes but cannot swap them. Array positions carry the meaning: a
 * car, traffic kind or scenery variant is found again by the number it was made with.
 */
#include "scenes/art/library.h"

#include "core/car_models.h"
#include "scenes/art/prop_meshes.h"

namespace art {

std::shared_ptr<const Library> make_library() {
    auto lib = std::make_shared<Library>();
    // The array sets the count, so Car_Models must have at least as many entries.
    for (std::size_t car = 0; car < lib->cars.size(); ++car)
        lib->cars[car] = make_car_meshes(car_shape(static_cast<int>(car)), "Car" + std::string(Car_Models[car].Model));
    for (int kind = 0; kind < kTrafficKinds; ++kind) {
        const auto k = static_cast<std::size_t>(kind);
        lib->traffic[k] = make_traffic_body(kind);
        lib->indicators[k] = {make_indicator(kind, -1.0f), make_indicator(kind, 1.0f)};
    }
    lib->taxi_sign = make_taxi_sign();
    lib->road_surface = make_road_surface();
    lib->rail = make_rail();
    for (int variant = 0; variant < kSceneryVariants; ++variant) {
        lib->beach_scenery[static_cast<std::size_t>(variant)] = make_beach_scenery(variant);
        lib->city_scenery[static_cast<std::size_t>(variant)] = make_city_scenery(variant);
    }
    lib->booster_item = make_booster_item();
    lib->fuel_item = make_fuel_item();
    lib->rush_item = make_rush_item();
    lib->gate = make_gate();
    lib->truck_marker = make_truck_marker();
    lib->exhaust_flame = make_exhaust_flame();
    lib->sparks = make_sparks();
    lib->turbo_aura = make_turbo_aura();
    return lib;
}

}  // namespace art
