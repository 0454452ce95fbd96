#pragma once
// What player cars and traffic are made of. A vehicle is drawn as parts (paint, glass, tyres,
// lamps ...), and each vehicle routes every part to a mesh, a material slot and a tint: a player
// car keeps its paint in the paint mesh the skin code repaints and the rest in its body mesh,
// a traffic car puts everything into one mesh with four materials. The shape code only says
// which part a solid belongs to.
#include <array>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/math.h"
#include "scenes/art/mesh_builder.h"

namespace art {

enum class Part : int {
    Paint,    // the body colour
    Stripe,   // darker paint: stripes, shut lines, the taxi's band
    Lower,    // the lower body and skirts (a second paint on two-tone cars)
    Chassis,  // underbody, grilles, bumpers, intakes
    Glass,
    Head_Lamp,
    Tail_Lamp,  // unlit; the brake lights cover them while braking
    Tyre,
    Chrome,  // rims, exhausts, chrome bumpers, roof bars
    Accent,  // wings, side pods (the second paint area of some player cars)
    Total
};

class Part_Sink {
public:
    struct Route {
        Mesh_Builder* builder = nullptr;
        int slot = 0;
        engine::Vec4 tint{1.0f};
    };
    Part_Sink& route(Part part, Route route);
    // The builder of the part, set to its slot and tint.
    Mesh_Builder& put(Part part);

private:
    std::array<Route, static_cast<std::size_t>(Part::Total)> m_Routes{};
};

// A pair of wheels on one axle at z, tyres centred `track` from the middle: the tyre, a rim
// disc on its outer face and a hub.
void axle(Part_Sink& sink, float z, float track, float radius, float width, int segments = 12);
// A box and its mirror image across x = 0 (`center.x` is the right-hand one).
void mirrored_box(Mesh_Builder& b, engine::Vec3 center, engine::Vec3 size);
// A strip over the top of a loft: thin sections lying just above each section's top edge,
// `half` wide, centred on x = center_x.
void top_strip(Mesh_Builder& b, std::span<const Section> under, float center_x, float half, float lift = 0.012f);
// The roof panel over the highest stretch of a glasshouse, as sections: between the first and
// last section that reach the glasshouse's full height, a little wider than its top and
// overhanging it at both ends. Empty when only one section reaches that height.
std::vector<Section> roof_sections(std::span<const Section> cabin, float thickness = 0.04f);

}  // namespace art
