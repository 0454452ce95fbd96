/*
 * Turns vehicle measures into solids and loft sections. Callers bind parts with route and then
 * draw through put, which sets the slot and tint on the bound builder before handing it back. The
 * sink keeps plain pointers, so the builders must outlive it.
 */
#include "scenes/art/vehicle_parts.h"

#include <algorithm>
#include <vector>

namespace art {

using engine::Vec3;

Part_Sink& Part_Sink::route(Part part, Route route) {
    m_Routes[static_cast<std::size_t>(part)] = route;
    return *this;
}

// Route the part first: until then its builder is null.
Mesh_Builder& Part_Sink::put(Part part) {
    const Route& r = m_Routes[static_cast<std::size_t>(part)];
    return r.builder->slot(r.slot).tint(r.tint);
}

void axle(Part_Sink& sink, float z, float track, float radius, float width, int segments) {
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * track;
        sink.put(Part::Tyre).cylinder(Vec3(x, radius, z), radius, width, Axis::X, segments);
        sink.put(Part::Chrome)
            .cylinder(Vec3(x + side * width * 0.5f, radius, z), radius * 0.62f, 0.03f, Axis::X, segments);
        // With track 0.8 and width 0.2 the right rim is centred at x = 0.9 and the hub at 0.92, so
        // the hub stands proud of the rim.
        sink.put(Part::Chassis)
            .cylinder(Vec3(x + side * (width * 0.5f + 0.02f), radius, z), radius * 0.2f, 0.03f, Axis::X, 6);
    }
}

void mirrored_box(Mesh_Builder& b, Vec3 center, Vec3 size) {
    b.box(center, size).box(Vec3(-center.x, center.y, center.z), size);
}

void top_strip(Mesh_Builder& b, std::span<const Section> under, float center_x, float half, float lift) {
    std::vector<Section> strip;
    strip.reserve(under.size());
    for (const Section& s : under) {
        const float top = s.top + lift;
        strip.push_back(Section{s.z, top - 0.01f, top, half, half, half, 0.5f});
    }
    b.loft(strip, center_x);
}

std::vector<Section> roof_sections(std::span<const Section> cabin, float thickness) {
    std::vector<Section> roof;
    if (cabin.empty()) return roof;
    const float height = std::max_element(cabin.begin(), cabin.end(), [](const Section& a, const Section& c) {
                             return a.top < c.top;
                         })->top;
    // The 0.01 tolerance keeps sections whose tops differ slightly from the highest one.
    for (const Section& s : cabin)
        if (s.top >= height - 0.01f)
            roof.push_back(Section{s.z, s.top - 0.005f, s.top + thickness, s.top_half + 0.03f, s.top_half,
                                   s.top_half + 0.03f, 0.4f});
    if (roof.size() < 2) return {};
    // The ends move outwards only if the cabin's sections run from low z to high z.
    roof.front().z -= 0.04f;
    roof.back().z += 0.04f;
    return roof;
}

}  // namespace art
