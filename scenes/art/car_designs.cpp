// The model-specific pieces of the nine player-car designs; their measures are data
// (assets/art/vehicles.json, through vehicle_table.h). Heights and z are in road units from the
// car's origin.
#include <algorithm>
#include <array>

#include <string_view>
#include <utility>

#include "scenes/art/car_meshes.h"
#include "scenes/art/vehicle_table.h"

namespace art {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// apex_05 lays this tint over the Head_Lamp part, so the thrusters share the body's Lights slot
// yet look blue beside the warm head lamps.
constexpr Vec4 kThrusterGlow{0.45f, 0.8f, 1.0f, 1.0f};

// Shorthand for a section whose bottom_half is not given. The -1 marks that: car_meshes.cpp reads
// a negative value as 0.92 of half, so a half of 0.1 counts as 0.092 at the bottom edge.
Section sec(float z, float bottom, float top, float half, float top_half, float waist = 0.45f) {
    return Section{z, bottom, top, half, top_half, -1.0f, waist};
}

// Height of the hull's upper surface at z. Pieces placed through it follow the vehicle data when a
// hull is reshaped. Beyond either end of the hull it gives the height of the end section.
float deck(const Car_Shape& s, float z) { return section_at(s.hull, z).top; }

// A wing blade with end plates (none when `plate` is 0).
void wing(Part_Sink& sink, Part part, Vec3 center, float chord, float span, float plate) {
    // `span` is the full width across the car and `chord` the depth along z, so the blade's tips
    // lie at plus and minus half the span.
    sink.put(part).box(center, Vec3(span, 0.035f, chord));
    // The plates hang mostly below the blade, from 0.85 of `plate` under its centre to 0.15 above.
    // With y 1.02 and plate 0.16 they run from 0.884 to 1.044.
    if (plate > 0.0f)
        mirrored_box(sink.put(part), Vec3(span * 0.5f, center.y - plate * 0.35f, center.z),
                     Vec3(0.03f, plate, chord + 0.06f));
}

// Two posts from the deck up to a wing at height y.
void wing_posts(Part_Sink& sink, const Car_Shape& s, float x, float y, float z) {
    // Starting 0.02 under the deck buries the foot, so no gap shows where the deck slopes along
    // the post's depth.
    const float base = deck(s, z) - 0.02f;
    // Centre and height both come from the two ends, so y has to lie above the base. Passing the
    // blade's own centre height makes the posts end inside the blade.
    mirrored_box(sink.put(Part::Chassis), Vec3(x, (base + y) * 0.5f, z), Vec3(0.04f, y - base, 0.1f));
}

// Takes the position of the right-hand mirror only; mirrored_box adds the one at -x.
void mirrors(Part_Sink& sink, Part part, Vec3 right) { mirrored_box(sink.put(part), right, Vec3(0.1f, 0.07f, 0.12f)); }

// 03: long bonnet with a scoop, short deck with a ducktail, twin stripes, chrome bars.
void muscle_03(Part_Sink& sink, const Car_Shape& s) {
    // Each stripe is laid twice, over the hull and over the roof panel that make_car_meshes lofts
    // from the same roof_sections. Both need the same x, or the stripe would jump sideways between
    // bonnet and roof.
    for (float x : {-0.15f, 0.15f}) {
        top_strip(sink.put(Part::Stripe), s.hull, x, 0.07f);
        top_strip(sink.put(Part::Stripe), roof_sections(s.cabin), x, 0.07f);
    }
    // The scoop starts 0.01 under the deck at its own z. The grille behind the nose line is 0.03
    // deep around front - 0.005, so its face stands 0.01 ahead of the hull.
    sink.put(Part::Chassis)
        .taper(Vec3(0.0f, deck(s, 0.85f) - 0.01f, 0.85f), 0.09f, Taper{Vec2(0.2f, 0.3f), Vec2(0.15f, 0.2f), -0.05f})
        .box(Vec3(0.0f, 0.42f, s.front - 0.005f), Vec3(0.86f, 0.16f, 0.03f));
    // Each bar is 0.06 deep and centred 0.01 outside the hull's end: 0.04 sticks out and 0.02
    // stays inside, which keeps it attached.
    sink.put(Part::Chrome)
        .box(Vec3(0.0f, 0.27f, s.front + 0.01f), Vec3(1.5f, 0.07f, 0.06f))
        .box(Vec3(0.0f, 0.41f, -s.back - 0.01f), Vec3(1.5f, 0.07f, 0.06f));
    mirrors(sink, Part::Chrome, Vec3(0.72f, 0.84f, 0.6f));
}

// 06: wide-body with flared arches, a supercharger through the bonnet, a rear wing, four pipes.
void muscle_06(Part_Sink& sink, const Car_Shape& s) {
    // Sampled once and shared by both supercharger blocks so that they stack: chrome from 0.02
    // under the bonnet to 0.12 above it, then the dark intake from 0.11 to 0.19, overlapping by
    // 0.01.
    const float bonnet = deck(s, 0.75f);
    // Only one pair of pipes is drawn here, at x 0.63. The other pair is the common one from
    // make_car_meshes, present when pipe_radius is above 0; the equal z offset and length line up
    // all the tips.
    sink.put(Part::Chrome)
        .box(Vec3(0.0f, bonnet + 0.05f, 0.75f), Vec3(0.34f, 0.14f, 0.42f))
        .cylinder(Vec3(0.63f, s.exhaust.y, s.exhaust.z + 0.06f), 0.05f, 0.16f, Axis::Z, 8)
        .cylinder(Vec3(-0.63f, s.exhaust.y, s.exhaust.z + 0.06f), 0.05f, 0.16f, Axis::Z, 8);
    sink.put(Part::Chassis)
        .box(Vec3(0.0f, bonnet + 0.15f, 0.8f), Vec3(0.26f, 0.08f, 0.2f))
        .box(Vec3(0.0f, 0.47f, s.front - 0.005f), Vec3(1.2f, 0.2f, 0.03f))
        .box(Vec3(0.0f, 0.19f, s.front - 0.08f), Vec3(1.9f, 0.04f, 0.22f))
        .box(Vec3(0.0f, 0.42f, -s.back - 0.01f), Vec3(1.7f, 0.08f, 0.05f));
    wing(sink, Part::Accent, Vec3(0.0f, 1.02f, -1.45f), 0.3f, 1.8f, 0.16f);
    // Height 1.02 and z -1.45 repeat the wing's centre from the call above. Change them together,
    // or the blade parts from its posts.
    wing_posts(sink, s, 0.55f, 1.02f, -1.45f);
    mirrors(sink, Part::Paint, Vec3(0.86f, 0.9f, 0.55f));
}

// 02: rounded body with a long tail and fins, thick chrome bumpers, a chrome grille and trim.
void classic_02(Part_Sink& sink, const Car_Shape& s) {
    // The half length shrinks from 0.5 to 0.25 while the top moves back by 0.25, so the rear edge
    // stays upright at z -1.95 and all the slope is at the front.
    for (float side : {-1.0f, 1.0f})
        sink.put(Part::Paint)
            .taper(Vec3(side * 0.66f, 0.68f, -1.45f), 0.2f, Taper{Vec2(0.07f, 0.5f), Vec2(0.03f, 0.25f), -0.25f});
    sink.put(Part::Chrome)
        .box(Vec3(0.0f, 0.32f, s.front + 0.02f), Vec3(1.64f, 0.14f, 0.12f))
        .box(Vec3(0.0f, 0.32f, -s.back - 0.03f), Vec3(1.64f, 0.14f, 0.12f))
        .box(Vec3(0.0f, 0.46f, s.front - 0.02f), Vec3(0.74f, 0.2f, 0.04f))
        .box(Vec3(0.0f, deck(s, 1.3f) + 0.05f, 1.3f), Vec3(0.04f, 0.08f, 0.14f));
    // The strip runs from z -1.6 to 1.2. Its x is a fixed number, not taken from the hull, so a
    // change to the hull's sides in the vehicle data needs a new value here.
    mirrored_box(sink.put(Part::Chrome), Vec3(0.805f, 0.42f, -0.2f), Vec3(0.02f, 0.03f, 2.8f));
    // The chrome grille's face lies exactly at s.front; these dark bars reach 0.01 further, so
    // they show in front of it. Being 0.04 shorter, they leave a chrome rim above and below.
    for (float x : {-0.24f, -0.12f, 0.0f, 0.12f, 0.24f})
        sink.put(Part::Chassis).box(Vec3(x, 0.46f, s.front - 0.005f), Vec3(0.03f, 0.16f, 0.03f));
    mirrors(sink, Part::Chrome, Vec3(0.72f, 0.86f, 0.42f));
}

// 04: a low wedge with a lip spoiler, side intakes and bonnet vents; two-tone lower body.
void sports_04(Part_Sink& sink, const Car_Shape& s) {
    // As the lip narrows from 0.12 to 0.06 in half depth its top moves back 0.06, which keeps the
    // rear edge upright and slopes only the front.
    sink.put(Part::Paint)
        .taper(Vec3(0.0f, deck(s, -1.55f), -1.55f), 0.06f, Taper{Vec2(0.75f, 0.12f), Vec2(0.75f, 0.06f), -0.06f});
    mirrored_box(sink.put(Part::Chassis), Vec3(0.8f, 0.42f, -0.55f), Vec3(0.04f, 0.14f, 0.5f));
    // A vent plate is 0.02 thick and centred 0.005 above the deck, so it sinks 0.005 into the
    // bonnet and shows 0.015 of itself.
    mirrored_box(sink.put(Part::Chassis), Vec3(0.3f, deck(s, 0.9f) + 0.005f, 0.9f), Vec3(0.25f, 0.02f, 0.12f));
    // Lower and Chassis share one body slot, but on a two-tone car only Chassis is darkened. This
    // lip therefore shows the second colour at full strength, and the rear piece below a darker
    // shade.
    sink.put(Part::Lower).box(Vec3(0.0f, 0.15f, s.front - 0.06f), Vec3(1.5f, 0.03f, 0.16f));
    sink.put(Part::Chassis).box(Vec3(0.0f, 0.22f, -s.back + 0.05f), Vec3(1.2f, 0.1f, 0.14f));
    mirrors(sink, Part::Paint, Vec3(0.7f, 0.7f, 0.62f));
}

// 01: a plain three-box saloon: bumpers, chrome grille, boot lid, aerial.
void sedan_01(Part_Sink& sink, const Car_Shape& s) {
    // The last box is the aerial, added with a plain box rather than mirrored_box because it
    // stands on one side only.
    sink.put(Part::Chassis)
        .box(Vec3(0.0f, 0.31f, s.front + 0.01f), Vec3(1.56f, 0.14f, 0.06f))
        .box(Vec3(0.0f, 0.33f, -s.back - 0.01f), Vec3(1.56f, 0.14f, 0.06f))
        .box(Vec3(0.45f, 1.38f, -0.55f), Vec3(0.015f, 0.22f, 0.015f));
    sink.put(Part::Chrome)
        .box(Vec3(0.0f, 0.5f, s.front - 0.005f), Vec3(0.7f, 0.13f, 0.03f))
        .box(Vec3(0.0f, 0.46f, -s.back - 0.005f), Vec3(0.32f, 0.1f, 0.02f));
    mirrored_box(sink.put(Part::Chrome), Vec3(0.8f, 0.62f, 0.05f), Vec3(0.02f, 0.03f, 0.1f));
    // The line marking the boot lid spans 0.001 to 0.007 above the deck; lying level with the
    // paint it would flicker.
    sink.put(Part::Stripe).box(Vec3(0.0f, deck(s, -0.9f) + 0.004f, -0.9f), Vec3(1.3f, 0.006f, 0.02f));
    mirrors(sink, Part::Paint, Vec3(0.74f, 0.84f, 0.78f));
}

// 10: a tall off-roader: roof rails, a spare wheel on the tailgate, a bull bar, side steps.
void suv_10(Part_Sink& sink, const Car_Shape& s) {
    // Chrome, Tyre and Chassis are all routed to the body's builder and differ in slot and tint.
    // Finish the chrome pieces on this reference before the next put() for another part.
    Mesh_Builder& chrome = sink.put(Part::Chrome);
    mirrored_box(chrome, Vec3(0.56f, 1.7f, -0.6f), Vec3(0.05f, 0.05f, 1.8f));
    // The feet reach up to 1.695 while the rail's underside is at 1.675, so they overlap it by
    // 0.02.
    mirrored_box(chrome, Vec3(0.56f, 1.665f, -1.45f), Vec3(0.05f, 0.06f, 0.06f));
    mirrored_box(chrome, Vec3(0.56f, 1.665f, 0.25f), Vec3(0.05f, 0.06f, 0.06f));
    // A cross bar is 1.12 wide, exactly the distance between the rail centres at plus and minus
    // 0.56; moving the rails means changing this too.
    for (float z : {-1.2f, -0.6f, 0.0f}) chrome.box(Vec3(0.0f, 1.72f, z), Vec3(1.12f, 0.03f, 0.05f));
    // The uprights' outer faces are at x 0.525, half the 1.05 width of the two cross bars, and all
    // share z front + 0.1, so the frame closes at its corners.
    mirrored_box(chrome, Vec3(0.5f, 0.62f, s.front + 0.1f), Vec3(0.05f, 0.56f, 0.05f));
    chrome.box(Vec3(0.0f, 0.86f, s.front + 0.1f), Vec3(1.05f, 0.05f, 0.05f))
        .box(Vec3(0.0f, 0.5f, s.front + 0.1f), Vec3(1.05f, 0.05f, 0.05f))
        .box(Vec3(0.0f, 0.3f, s.front - 0.1f), Vec3(1.0f, 0.03f, 0.3f))
        .cylinder(Vec3(0.0f, 0.74f, -s.back - 0.185f), 0.17f, 0.02f, Axis::Z, 10);
    mirrored_box(chrome, Vec3(0.84f, 0.36f, 0.0f), Vec3(0.1f, 0.04f, 1.3f));
    // The tyre touches the tailgate and ends 0.18 behind it. The chrome disc added above spans
    // 0.175 to 0.195, so it stands 0.015 proud of the tyre as a hub.
    sink.put(Part::Tyre).cylinder(Vec3(0.0f, 0.74f, -s.back - 0.09f), 0.3f, 0.18f, Axis::Z, 12);
    sink.put(Part::Chassis).box(Vec3(0.0f, 0.7f, s.front - 0.005f), Vec3(0.8f, 0.22f, 0.03f));
    mirrors(sink, Part::Paint, Vec3(0.78f, 1.08f, 1.02f));
}

// 08: mid-engined: cab forward, engine-cover louvres, painted side pods with intakes, a wing.
void sports_08(Part_Sink& sink, const Car_Shape& s) {
    for (int i = 0; i < 4; ++i) {
        // Steps backwards through -1.0, -1.12, -1.24 and -1.36. Asking for the deck height at
        // every step lets the louvres descend with the engine cover.
        const float z = -1.0f - 0.12f * static_cast<float>(i);
        sink.put(Part::Chassis).box(Vec3(0.0f, deck(s, z) + 0.01f, z), Vec3(0.8f, 0.02f, 0.05f));
    }
    // Stations run back to front like those of the hull. The pod is widest at z -0.45, where 0.12
    // around x 0.76 reaches 0.88 from the car's middle.
    const Section pod[] = {sec(-0.7f, 0.14f, 0.44f, 0.1f, 0.06f), sec(-0.45f, 0.13f, 0.5f, 0.12f, 0.08f),
                           sec(0.3f, 0.13f, 0.44f, 0.1f, 0.06f), sec(0.55f, 0.16f, 0.3f, 0.05f, 0.03f)};
    for (float side : {-1.0f, 1.0f}) sink.put(Part::Accent).loft(pod, side * 0.76f);
    mirrored_box(sink.put(Part::Chassis), Vec3(0.8f, 0.34f, 0.42f), Vec3(0.08f, 0.14f, 0.22f));
    wing(sink, Part::Accent, Vec3(0.0f, 0.92f, -1.42f), 0.28f, 1.56f, 0.14f);
    wing_posts(sink, s, 0.42f, 0.92f, -1.42f);
    // The diffuser fins start 0.25 inside the tail and end 0.01 behind it, so their edges show
    // from the rear.
    for (float x : {-0.45f, -0.15f, 0.15f, 0.45f})
        sink.put(Part::Chassis).box(Vec3(x, 0.16f, -s.back + 0.12f), Vec3(0.03f, 0.1f, 0.26f));
    sink.put(Part::Chassis).box(Vec3(0.0f, 0.13f, s.front - 0.08f), Vec3(1.4f, 0.03f, 0.2f));
}

// 09: very low and wide, a canopy, a big rear wing on swan-neck posts, shark fin, diffuser.
void hyper_09(Part_Sink& sink, const Car_Shape& s) {
    wing(sink, Part::Accent, Vec3(0.0f, 1.1f, -1.48f), 0.42f, 1.74f, 0.28f);
    // These posts use fixed heights instead of wing_posts. The upright ends at 1.05, the hooked
    // piece covers 1.03 to 1.09, and the blade's underside is at 1.0825, so the three overlap.
    // Raising the wing means raising both boxes.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 0.34f;
        sink.put(Part::Chassis)
            .box(Vec3(x, 0.8f, -1.38f), Vec3(0.04f, 0.5f, 0.1f))
            .box(Vec3(x, 1.06f, -1.44f), Vec3(0.04f, 0.06f, 0.2f));
    }
    // The foot is sunk 0.02 into the deck. The front edge slopes from z -0.55 back to -1.18, while
    // the rear edge stays almost upright, between -1.45 and -1.42.
    sink.put(Part::Accent)
        .taper(Vec3(0.0f, deck(s, -1.0f) - 0.02f, -1.0f), 0.3f, Taper{Vec2(0.02f, 0.45f), Vec2(0.015f, 0.12f), -0.3f});
    for (float x : {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f})
        sink.put(Part::Chassis).box(Vec3(x, 0.15f, -s.back + 0.15f), Vec3(0.03f, 0.12f, 0.3f));
    sink.put(Part::Chassis)
        .box(Vec3(0.0f, 0.08f, s.front - 0.1f), Vec3(1.66f, 0.03f, 0.3f))
        .taper(Vec3(0.0f, 0.9f, -0.62f), 0.1f, Taper{Vec2(0.16f, 0.2f), Vec2(0.12f, 0.1f), 0.06f});
    mirrored_box(sink.put(Part::Chassis), Vec3(0.83f, 0.3f, -0.35f), Vec3(0.04f, 0.16f, 0.7f));
}

// 05: a fighter on wheels: a pointed fuselage, bubble canopy, open wheels under blades, painted
// side pods and delta wings, twin tail fins and two glowing thrusters.
void apex_05(Part_Sink& sink, const Car_Shape& s) {
    const Section pod[] = {sec(-0.8f, 0.16f, 0.5f, 0.1f, 0.06f), sec(-0.5f, 0.14f, 0.54f, 0.14f, 0.1f),
                           sec(0.3f, 0.14f, 0.5f, 0.14f, 0.1f), sec(0.7f, 0.18f, 0.3f, 0.06f, 0.04f)};
    for (float side : {-1.0f, 1.0f}) {
        // Everything before place() is in car coordinates; the tail fin is then built at the
        // origin and moved by the transform. unplace() has to follow, or later pieces would
        // inherit it. Multiplying the angle by `side` mirrors the lean.
        sink.put(Part::Accent)
            .loft(pod, side * 0.62f)
            .box(Vec3(side * 0.46f, 0.38f, -0.1f), Vec3(0.3f, 0.03f, 1.2f))
            .place(turned(Vec3(side * 0.36f, 0.6f, -1.38f), side * -12.0f, Vec3(0.0f, 0.0f, 1.0f)))
            .taper(Vec3(0.0f), 0.5f, Taper{Vec2(0.025f, 0.3f), Vec2(0.02f, 0.12f), -0.22f})
            .unplace();
        // A wheel rests on the road, so its top is at twice its radius. The blade's underside
        // clears it by 0.035, and its width overhangs the tyre by 0.04 on either side.
        for (float axle_z : {s.axle_front, s.axle_rear})
            sink.put(Part::Accent)
                .box(Vec3(side * s.track, 2.0f * s.wheel_radius + 0.05f, axle_z),
                     Vec3(s.wheel_width + 0.08f, 0.03f, 0.72f));
        // The intake panel lies at z 0.705, just ahead of the pod's end at 0.7, so the two faces
        // do not coincide.
        sink.put(Part::Chassis)
            .panel(Vec3(side * 0.62f, 0.36f, 0.705f), Vec2(0.16f, 0.1f), Vec3(0.0f, 0.0f, 1.0f))
            .cylinder(Vec3(side * s.exhaust.x, s.exhaust.y, s.exhaust.z + 0.07f), 0.13f, 0.16f, Axis::Z, 10);
        // The glowing disc begins where the nozzle ends, 0.01 behind the exhaust tip. Its radius
        // of 0.09 inside the nozzle's 0.13 leaves a dark ring around the glow.
        sink.put(Part::Head_Lamp)
            .tint(kThrusterGlow)
            .cylinder(Vec3(side * s.exhaust.x, s.exhaust.y, s.exhaust.z - 0.015f), 0.09f, 0.01f, Axis::Z, 10);
    }
    wing(sink, Part::Accent, Vec3(0.0f, 1.1f, -1.6f), 0.22f, 0.9f, 0.0f);
    // With y and plate both 0.14 the end plates reach down to 0.021, just clear of the road; a
    // lower wing or taller plates would cut into it.
    wing(sink, Part::Accent, Vec3(0.0f, 0.14f, s.front - 0.2f), 0.26f, 1.56f, 0.14f);
}

}  // namespace

// Matches the whole name, case included. make_car_meshes calls shape.details without testing it,
// so a nullptr from here must be dealt with before a shape is built.
Car_Details car_details(std::string_view name) {
    // Keep the count equal to the entries: too many fail to compile, while too few leave entries
    // with an empty name and a null function.
    static constexpr std::array<std::pair<std::string_view, Car_Details>, 9> kDetails{{
        {"muscle_03", muscle_03},
        {"muscle_06", muscle_06},
        {"classic_02", classic_02},
        {"sports_04", sports_04},
        {"sedan_01", sedan_01},
        {"suv_10", suv_10},
        {"sports_08", sports_08},
        {"hyper_09", hyper_09},
        {"apex_05", apex_05},
    }};
    for (const auto& [known, details] : kDetails)
        if (known == name) return details;
    return nullptr;
}

// With nine cars, -1 gives the first and 12 the last. The table has to hold at least one car, and
// the result is a reference into it, not a copy.
const Car_Shape& car_shape(int car_index) {
    const auto& cars = vehicle_table().cars;
    return cars[static_cast<std::size_t>(std::clamp(car_index, 0, static_cast<int>(cars.size()) - 1))].shape;
}

}  // namespace art
