/*
 * Builds a car's body, paint and brake-light meshes from a Car_Shape by lofting cross-sections and
 * adding boxes and cylinders. make_car_meshes opens one builder per mesh, and route_parts ties
 * parts to a builder, slot and tint, so the other steps only name a part. The profiles are read
 * through section_at, which expects stations sorted from back to front. The arches are cut first
 * because the lower band follows the cut edge, while fenders and cabin are fitted to the uncut
 * shape.hull. The model's own details come last, on the same sink, before the meshes are built.
 */
#include "scenes/art/car_meshes.h"

#include <algorithm>
#include <cmath>

#include "scenes/art/materials.h"

namespace art {

using engine::Vec3;
using engine::Vec4;

namespace {

constexpr Vec4 kStripeTint{0.16f, 0.16f, 0.17f, 1.0f};
constexpr Vec4 kHeadLampTint{1.0f, 0.98f, 0.9f, 1.0f};
constexpr Vec4 kTailLampTint{0.55f, 0.02f, 0.02f, 1.0f};
// The lower band and chassis of a two-tone car are drawn with its second paint, darkened.
constexpr Vec4 kPaintedChassisTint{0.3f, 0.3f, 0.3f, 1.0f};
// Shared by the arches and the fenders so that the hump follows the opening. A wheel radius of
// 0.35 gives 0.413, a gap of 0.063 around the tyre.
constexpr float kArchReach = 1.18f;    // arch radius, in wheel radii
constexpr float kFenderClear = 0.07f;  // room above a tyre under a fender
constexpr float kBrakeGrow = 0.012f;   // the brake lights stand a little proud of the tail lamps
constexpr float kBezel = 0.025f;

// An unset bottom_half is resolved before blending. Mixing the marker itself would go wrong:
// halfway between -1 and 0.8 is -0.1, which would again read as unset.
Section mix(const Section& a, const Section& b, float t) {
    auto m = [t](float x, float y) { return x + (y - x) * t; };
    const float bottom_half_a = a.bottom_half < 0.0f ? a.half * 0.92f : a.bottom_half;
    const float bottom_half_b = b.bottom_half < 0.0f ? b.half * 0.92f : b.bottom_half;
    return {m(a.z, b.z),        m(a.bottom, b.bottom),     m(a.top, b.top),
            m(a.half, b.half),  m(a.top_half, b.top_half), m(bottom_half_a, bottom_half_b),
            m(a.waist, b.waist)};
}

float waist_height(const Section& s) { return s.bottom + (s.top - s.bottom) * s.waist; }

// The hull's stations with the wheel arches cut into its lower edge: round arches a little
// larger than the tyres, with upright edges where they meet the sills.
std::vector<Section> arched_hull(const Car_Shape& shape) {
    if (!shape.arches) return shape.hull;
    const float r = shape.wheel_radius;
    const float reach = r * kArchReach;
    std::vector<float> stations;
    for (const Section& s : shape.hull) stations.push_back(s.z);
    // The close pairs at 0.998 and 1.0 make the upright edges: the outer station keeps the sill,
    // the inner one is already cut to just above axle height. The stations between them shape the
    // curve.
    for (float axle : {shape.axle_front, shape.axle_rear})
        for (float d : {-1.0f, -0.998f, -0.75f, -0.45f, 0.0f, 0.45f, 0.75f, 0.998f, 1.0f})
            stations.push_back(axle + d * reach);
    const float first = shape.hull.front().z;
    const float last = shape.hull.back().z;
    std::sort(stations.begin(), stations.end());

    std::vector<Section> hull;
    for (float z : stations) {
        // Stations beyond the hull are dropped, as section_at would repeat the end section there
        // and lengthen the car. The check for near duplicates compares with the last kept station,
        // so it relies on the sorting above.
        if (z < first || z > last || (!hull.empty() && z - hull.back().z < 1e-4f)) continue;
        Section s = section_at(shape.hull, z);
        float arch = s.bottom;
        for (float axle : {shape.axle_front, shape.axle_rear}) {
            const float d = std::abs(z - axle);
            // The arch is a circle around the axle, which lies one wheel radius above the road.
            // The limit of 0.999 falls between the paired stations, and max keeps the edge from
            // dropping below the hull's own.
            if (d < reach * 0.999f) arch = std::max(arch, r + std::sqrt(reach * reach - d * d));
        }
        // Taken before the bottom moves, so the widest line stays at its height. With waist_y
        // 0.47, top 0.8 and the bottom raised to 0.4, the fraction becomes 0.175.
        const float waist_y = waist_height(s);
        // At least 0.05 of bodywork stays above the arch, so a nose lower than the wheel does not
        // turn the section upside down.
        s.bottom = std::min(arch, s.top - 0.05f);
        s.waist = std::clamp((waist_y - s.bottom) / (s.top - s.bottom), 0.05f, 0.9f);
        hull.push_back(s);
    }
    return hull;
}

// Fender bulges over wheels that stand taller than the hull above them (low noses and decks):
// a rounded hump following the wheel arch, flush with the hull at both ends.
void add_fenders(Mesh_Builder& paint, const Car_Shape& shape) {
    const float r = shape.wheel_radius;
    const float reach = r * kArchReach;
    const float half = shape.wheel_width * 0.5f + 0.1f;
    for (float axle : {shape.axle_front, shape.axle_rear}) {
        // Twice the radius is the top of the tyre. With r 0.35 a hull at least 0.77 high over the
        // axle needs no fender.
        if (section_at(shape.hull, axle).top >= 2.0f * r + kFenderClear) continue;
        std::vector<Section> fender;
        for (float d : {-1.0f, -0.7f, -0.35f, 0.0f, 0.35f, 0.7f, 1.0f}) {
            // An axle near the end of the hull has its outer samples pulled in to that end; the
            // next line drops the repeats.
            const float z = std::clamp(axle + d * reach, shape.hull.front().z, shape.hull.back().z);
            if (!fender.empty() && z - fender.back().z < 1e-4f) continue;
            const float hull_top = section_at(shape.hull, z).top;
            // At the ends of the hump the root may come out slightly negative through rounding,
            // hence the max with 0. Over the axle, r 0.35 gives a crown of 0.798.
            const float crown =
                r + std::sqrt(std::max(reach * reach - d * d * reach * reach, 0.0f)) + kFenderClear * 0.5f;
            // Where the hull is higher than the crown its own height wins, which makes the hump
            // blend in. The bottom lies 0.14 under the hull's top, hidden inside it.
            fender.push_back(Section{z, hull_top - 0.14f, std::max(crown, hull_top), half, half * 0.7f, half, 0.55f});
        }
        for (float side : {-1.0f, 1.0f}) paint.loft(fender, side * (shape.track - 0.03f));
    }
}

// A lower band following the hull's lower edge, just proud of its sides.
void add_lower_band(Mesh_Builder& b, std::span<const Section> hull, float band) {
    std::vector<Section> lower;
    for (const Section& s : hull) {
        const float bottom_half = s.bottom_half < 0.0f ? s.half * 0.92f : s.bottom_half;
        // The minimum keeps the division below valid where an arch leaves almost no height under
        // the waist.
        const float rise = std::max(waist_height(s) - s.bottom, 1e-3f);
        const float height = std::min(band, rise);
        // Finds the hull's half width at the band's upper edge, then adds 0.012 to stand proud.
        // From 0.74 at the bottom to 0.8 at the waist, a band a third of the way up gets 0.76 +
        // 0.012.
        const float half = bottom_half + (s.half - bottom_half) * (height / rise) + 0.012f;
        lower.push_back(Section{s.z, s.bottom - 0.004f, s.bottom + height, half, half, bottom_half + 0.012f, 0.5f});
    }
    b.loft(lower);
}

// The glasshouse sunk into the hull wherever its lower edge would float above the hull.
std::vector<Section> seated_cabin(const Car_Shape& shape) {
    std::vector<Section> cabin = shape.cabin;
    // Only ever lowers the edge, to 0.02 under the hull's top; glass that already sits deeper
    // keeps its place. It works on a copy, so the shape is unchanged.
    for (Section& s : cabin) s.bottom = std::min(s.bottom, section_at(shape.hull, s.z).top - 0.02f);
    return cabin;
}

// `grow` is added on every side, so 0.025 widens a box lamp by 0.05 but leaves its depth alone.
// The right side comes first, which lets a single lamp stop after one pass.
void add_lamp(Mesh_Builder& b, const Lamp& lamp, float grow, float shift_z) {
    for (float side : {1.0f, -1.0f}) {
        if (lamp.single && side < 0.0f) break;
        const Vec3 c(lamp.center.x * side, lamp.center.y, lamp.center.z + shift_z);
        if (lamp.round)
            b.cylinder(c, lamp.size.x * 0.5f + grow, lamp.size.z, Axis::Z, 10);
        else
            b.box(c, lamp.size + Vec3(2.0f * grow, 2.0f * grow, 0.0f));
    }
}

// The routes hold pointers to both builders, so these must outlive the returned sink. Lower and
// Chassis share the Body slot and differ only in tint; Accent follows the design's choice of
// paint, chassis look or trim.
Part_Sink route_parts(const Car_Shape& shape, Mesh_Builder& body, Mesh_Builder& paint) {
    auto in_body = [&body](Car_Part part, Vec4 tint = Vec4(1.0f)) {
        return Part_Sink::Route{&body, static_cast<int>(part), tint};
    };
    const Part_Sink::Route to_paint{&paint, 0, Vec4(1.0f)};
    Part_Sink sink;
    sink.route(Part::Paint, to_paint)
        .route(Part::Stripe, {&paint, 0, kStripeTint})
        .route(Part::Lower, in_body(Car_Part::Body))
        .route(Part::Chassis, in_body(Car_Part::Body, shape.two_tone ? kPaintedChassisTint : Vec4(1.0f)))
        .route(Part::Glass, in_body(Car_Part::Glass))
        .route(Part::Head_Lamp, in_body(Car_Part::Lights, kHeadLampTint))
        .route(Part::Tail_Lamp, in_body(Car_Part::Lights, kTailLampTint))
        .route(Part::Tyre, in_body(Car_Part::Wheel))
        .route(Part::Chrome, in_body(Car_Part::Trim));
    switch (shape.accent) {
        case Accent_Look::Paint:
            sink.route(Part::Accent, to_paint);
            break;
        case Accent_Look::Carbon:
            sink.route(Part::Accent, in_body(Car_Part::Body, shape.two_tone ? kPaintedChassisTint : Vec4(1.0f)));
            break;
        case Accent_Look::Trim:
            sink.route(Part::Accent, in_body(Car_Part::Trim));
            break;
    }
    return sink;
}

}  // namespace

// Needs a profile with at least one station. Beyond the ends the end section is returned with only
// its z changed, so its bottom_half may still be the negative marker.
Section section_at(std::span<const Section> profile, float z) {
    auto end_at = [z](Section s) {
        s.z = z;
        return s;
    };
    if (z <= profile.front().z) return end_at(profile.front());
    for (std::size_t i = 0; i + 1 < profile.size(); ++i)
        if (z <= profile[i + 1].z) {
            const float span = std::max(profile[i + 1].z - profile[i].z, 1e-6f);
            return mix(profile[i], profile[i + 1], (z - profile[i].z) / span);
        }
    return end_at(profile.back());
}

Car_Meshes make_car_meshes(const Car_Shape& shape, const std::string& name) {
    Mesh_Builder body(name + "_Body", static_cast<int>(Car_Part::Total));
    Mesh_Builder paint(name + "_Paint");
    Mesh_Builder brake(name + "_BrakeLights");
    Part_Sink sink = route_parts(shape, body, paint);

    const std::vector<Section> hull = arched_hull(shape);
    sink.put(Part::Paint).loft(hull);
    add_fenders(sink.put(Part::Paint), shape);
    const std::vector<Section> roof = roof_sections(shape.cabin);
    sink.put(Part::Paint).loft(roof);
    if (shape.lower_band > 0.0f) add_lower_band(sink.put(Part::Lower), hull, shape.lower_band);

    // The floor box is 0.4 shorter than the car and centred between its ends. Front 2.1 and back
    // 1.9 give a centre of 0.1 and a box from -1.7 to 1.9, 0.2 inside each end.
    const float length = shape.front + shape.back;
    sink.put(Part::Chassis)
        .box(Vec3(0.0f, shape.ride + 0.06f, (shape.front - shape.back) * 0.5f),
             Vec3(shape.width * 0.62f, 0.14f, length - 0.4f));
    sink.put(Part::Glass).loft(seated_cabin(shape));

    for (const Lamp& lamp : shape.head_lamps) add_lamp(sink.put(Part::Head_Lamp), lamp, 0.0f, 0.0f);
    for (const Lamp& lamp : shape.tail_lamps) {
        // A dark bezel around each tail lamp keeps it apart from a red paint.
        add_lamp(sink.put(Part::Chassis), lamp, kBezel, 0.012f);
        add_lamp(sink.put(Part::Tail_Lamp), lamp, 0.0f, 0.0f);
        // The rear faces -z, so -0.01 moves the brake light behind the tail lamp and the growth
        // covers its rim. The bezel moves the other way and shows only as a frame.
        add_lamp(brake, lamp, kBrakeGrow, -0.01f);
    }
    for (float axle_z : {shape.axle_front, shape.axle_rear})
        axle(sink, axle_z, shape.track, shape.wheel_radius, shape.wheel_width);
    if (shape.pipe_radius > 0.0f)
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 tip(side * shape.exhaust.x, shape.exhaust.y, shape.exhaust.z);
            // The pipe ends 0.02 behind the exhaust tip. The smaller dark disc reaches 0.006
            // further, so it reads as the pipe's opening.
            sink.put(Part::Chrome).cylinder(tip + Vec3(0.0f, 0.0f, 0.06f), shape.pipe_radius, 0.16f, Axis::Z, 8);
            sink.put(Part::Chassis)
                .cylinder(tip - Vec3(0.0f, 0.0f, 0.021f), shape.pipe_radius * 0.65f, 0.01f, Axis::Z, 8);
        }
    shape.details(sink, shape);
    return {body.build(), paint.build(), brake.build()};
}

}  // namespace art
