#pragma once
// Low-poly player cars, one design per catalogue car (model number), each with its own
// silhouette: a painted hull lofted through cross-sections (wheel arches cut in), a glasshouse,
// wheels, lamps and the model's own pieces (scoops, wings, fins, roof bars ...). A car is three
// meshes, as the skin code and the player-car controller expect of a car model: the body
// (material slots of art::Car_Part: chassis, glass, lamps, wheels, trim), the paint (one slot,
// the skin) and the brake lights over the tail lamps.
// The car's origin lies on the road; it extends `front` ahead and `back` behind along +z.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render_data.h"
#include "scenes/art/mesh_builder.h"
#include "scenes/art/vehicle_parts.h"

namespace art {

// A lamp on one side of the car (x > 0), mirrored to the other unless it is `single`; round
// lamps are discs facing along z with `size.x` as their diameter.
struct Lamp {
    engine::Vec3 center;
    engine::Vec3 size;
    bool round = false;
    bool single = false;
};

// Where a model's wings and pods take their colour from.
enum class Accent_Look { Paint, Carbon, Trim };

struct Car_Shape {
    // The extents of the car's body box (collider and overtake box): keep them as they are.
    float width;
    float front, back;
    float ride;  // the lowest edge of the body between the wheels
    float wheel_radius, wheel_width;
    float track;                  // tyre centres from the middle
    float axle_front, axle_rear;  // along z
    std::vector<Section> hull;    // the painted shell, back to front
    std::vector<Section> cabin;   // the glasshouse, back to front (sunk into the hull where it meets it)
    bool arches;                  // wheel arches cut into the hull (not on open-wheeled designs)
    float lower_band;             // height of the sills or lower band (0: none)
    // The lower band and the chassis wear the model's second body colour: the body's first
    // material is a paint ("Car04BodyAlbedo_…", "Car10BodyAlbedo_…") instead of the black chassis.
    bool two_tone;
    Accent_Look accent;  // Trim: the body's trim material is the skin's paint ("Car08Paint_…")
    std::vector<Lamp> head_lamps, tail_lamps;
    engine::Vec3 exhaust;  // the right-hand exhaust tip, where the booster flame starts
    float pipe_radius;     // of the exhaust pipes; 0 when the model's details draw its own
    // The model's own pieces, added after the common ones.
    void (*details)(Part_Sink& sink, const Car_Shape& shape);
};

// The model-specific pieces by the name the vehicle data gives them ("muscle_03"), or nullptr.
using Car_Details = void (*)(Part_Sink& sink, const Car_Shape& shape);
Car_Details car_details(std::string_view name);

struct Car_Meshes {
    std::shared_ptr<const engine::Mesh> body;
    std::shared_ptr<const engine::Mesh> paint;
    std::shared_ptr<const engine::Mesh> brake_lights;
};

// The design of catalogue car 0..8 (an index outside takes the nearest), from the vehicle data.
const Car_Shape& car_shape(int car_index);
Car_Meshes make_car_meshes(const Car_Shape& shape, const std::string& name);

// A section of the profile at z, linearly between its stations (the end ones beyond them).
Section section_at(std::span<const Section> profile, float z);

}  // namespace art
