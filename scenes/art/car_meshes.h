#pragma once
// Low-poly player cars, one shape per catalogue car (model number), each with its own
// proportions: width, overhangs, body and cabin height, cabin rake and position, wheel size,
// spoiler. A car is two meshes, as the skin code expects of a car model: the body (material
// slots of art::Car_Part: chassis, glass, lamps, wheels, trim) and the paint (one slot).
// The car's origin lies on the road; it extends `front` ahead and `back` behind along +z.
#include <memory>
#include <string>

#include "engine/render_data.h"

namespace art {

struct Car_Shape {
    float width;         // body width
    float front, back;   // extent ahead of and behind the origin
    float ride;          // ground clearance under the body
    float body_height;   // height of the lower body (bonnet and boot line)
    float cabin_height;  // glasshouse height above the body
    float cabin_length;  // glasshouse length at its base
    float cabin_center;  // glasshouse centre along z (negative: set back)
    float cabin_rake;    // how much shorter the roof is than the glasshouse base, 0..1
    float wheel_radius;
    float spoiler;  // rear wing height above the boot, 0 for none
};

struct Car_Meshes {
    std::shared_ptr<const engine::Mesh> body;
    std::shared_ptr<const engine::Mesh> paint;
    std::shared_ptr<const engine::Mesh> brake_lights;
};

// The shape of catalogue car 0..8.
const Car_Shape& car_shape(int car_index);
Car_Meshes make_car_meshes(const Car_Shape& shape, const std::string& name);

}  // namespace art
