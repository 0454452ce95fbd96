#pragma once
// The vehicle shapes as data: assets/art/vehicles.json, built into the program (the build turns
// it into a source file) and read once on first use. The player cars come in catalogue order
// with their five paints, the traffic kinds in the order of the traffic tables. The garage
// thumbnails are drawn from the same file (tools/atlas/art/make_sprites.py).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "scenes/art/car_meshes.h"
#include "scenes/art/traffic_meshes.h"

namespace art {

inline constexpr int kCarDesigns = 9;

// The paints of skins A..E.
using Car_Palette = std::array<engine::Vec3, 5>;

struct Car_Design {
    std::string model;  // two-digit model number of its template, materials and thumbnails
    Car_Shape shape;
    Car_Palette paints;
};

struct Vehicle_Table {
    std::array<Car_Design, kCarDesigns> cars;
    std::array<Traffic_Shape, kTrafficKinds> traffic;
};

// The built-in table; a fault in the data (a missing field, a count that does not fit, a car
// whose model-specific pieces are unknown) is a std::runtime_error naming the place.
const Vehicle_Table& vehicle_table();

// The same read from any JSON text, for tests.
Vehicle_Table parse_vehicle_table(std::string_view json_text);

// The design of the car with this model number, or nullptr.
const Car_Design* car_design(std::string_view model);

}  // namespace art
