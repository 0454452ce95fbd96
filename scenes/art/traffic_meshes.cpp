/*
 * Builds the bodies of the traffic vehicles, their indicator lights and the taxi's roof sign,
 * sized by the shapes in the vehicle table. make_traffic_body looks up the shape, sets up a
 * Part_Sink that sends each part to a slot and tint of one mesh, and calls the maker for that
 * kind. The car makers share plan_car, which lofts hull and glasshouse from a Car_Plan, and most
 * then add details of their own. Vehicles face +z with their length centred on z 0, so l and -l
 * are the front and rear ends throughout.
 */
#include "scenes/art/traffic_meshes.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "scenes/art/mesh_builder.h"
#include "scenes/art/vehicle_parts.h"
#include "scenes/art/vehicle_table.h"

namespace art {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// Has to match the place of `van` in kMakers; make_indicator uses it to choose the lamp height.
constexpr int kVanKind = 6;
constexpr Vec4 kTailTint{0.9f, 0.08f, 0.06f, 1.0f};
constexpr Vec4 kWhiteTint{1.0f, 1.0f, 1.0f, 1.0f};

// Everything into one mesh of four slots, told apart by tint where they share one.
Part_Sink route_parts(Mesh_Builder& b) {
    // The routes keep a pointer to the builder, so it must outlive the sink. A part without a tint
    // of its own goes in as plain white.
    auto to = [&b](Traffic_Slot slot, Vec4 tint = Vec4(1.0f)) {
        return Part_Sink::Route{&b, static_cast<int>(slot), tint};
    };
    auto grey = [](float v) { return Vec4(v, v, v, 1.0f); };
    Part_Sink sink;
    // Ten parts share four slots. Stripe sits in the Paint slot and differs only by its dark tint,
    // while tail lamps go to Trim, so a change to the Lamp slot's material leaves them as they
    // are.
    sink.route(Part::Paint, to(Traffic_Slot::Paint))
        .route(Part::Stripe, to(Traffic_Slot::Paint, grey(0.15f)))
        .route(Part::Lower, to(Traffic_Slot::Trim, grey(0.35f)))
        .route(Part::Chassis, to(Traffic_Slot::Trim, grey(0.22f)))
        .route(Part::Glass, to(Traffic_Slot::Glass))
        .route(Part::Head_Lamp, to(Traffic_Slot::Lamp))
        .route(Part::Tail_Lamp, to(Traffic_Slot::Trim, kTailTint))
        .route(Part::Tyre, to(Traffic_Slot::Trim, grey(0.09f)))
        .route(Part::Chrome, to(Traffic_Slot::Trim, grey(0.85f)))
        .route(Part::Accent, to(Traffic_Slot::Trim, kWhiteTint));
    return sink;
}

// A car as a handful of heights and stations; the kinds differ in where their glasshouse
// stands and how tall their nose, shoulders and tail are.
struct Car_Plan {
    float ride;                                            // lower edge of the body
    float belt;                                            // shoulder line (bonnet and boot)
    float nose, tail;                                      // heights of the front and rear ends
    float roof;                                            // top of the roof
    // Measured from the car's middle and in rising order, back to front. They are absolute while
    // the length comes from Traffic_Shape, so a plan must fit inside the length it is used with.
    float cabin_back, roof_back, roof_front, cabin_front;  // glasshouse stations along z
    float wheel;                                           // tyre radius
    // Zero means no bed. Otherwise plan_car keeps the hull at tail height for this length and then
    // steps up to the belt.
    float bed = 0.0f;  // length of an open load bed at the back, down at the tail's height
};

struct Car_Body {
    std::vector<Section> hull, cabin;
};

Car_Body plan_car(Part_Sink& sink, const Traffic_Shape& s, const Car_Plan& p) {
    const float l = s.length * 0.5f;
    const float w = s.width * 0.5f;
    Car_Body body;
    // Without a bed the hull climbs from the tail to the belt within the first 0.25; with one it
    // stays at tail height.
    const float deck = p.bed > 0.0f ? p.tail : p.belt;
    body.hull = {Section{-l, p.ride + 0.08f, p.tail, w - 0.04f, w - 0.12f, -1.0f, 0.5f},
                 Section{-l + 0.25f, p.ride, deck, w, w - 0.08f, -1.0f, 0.5f}};
    // Sections must stay in order from back to front, so these go in before the front pair. For
    // the pickup the deck stays at 0.80 for 1.9 units, then rises to 1.05 within 0.05, which forms
    // the wall behind the cab.
    if (p.bed > 0.0f)
        body.hull.insert(body.hull.end(), {Section{-l + p.bed, p.ride, p.tail, w, w - 0.08f, -1.0f, 0.5f},
                                           Section{-l + p.bed + 0.05f, p.ride, p.belt, w, w - 0.08f, -1.0f, 0.5f}});
    body.hull.insert(body.hull.end(), {Section{l - 0.35f, p.ride, p.belt - 0.04f, w, w - 0.08f, -1.0f, 0.5f},
                                       Section{l, p.ride + 0.08f, p.nose, w - 0.04f, w - 0.16f, -1.0f, 0.5f}});
    // The glasshouse starts 0.04 below the shoulder line, and its front and rear feet end below it
    // too, so the glass sinks into the hull and leaves no open seam.
    const float sill = p.belt - 0.04f;
    body.cabin = {Section{p.cabin_back, sill, sill + 0.02f, w - 0.12f, w - 0.18f},
                  Section{p.roof_back, sill, p.roof - 0.04f, w - 0.12f, w - 0.26f},
                  Section{p.roof_front, sill, p.roof - 0.04f, w - 0.12f, w - 0.26f},
                  Section{p.cabin_front, sill - 0.04f, sill - 0.02f, w - 0.1f, w - 0.16f}};
    // The painted roof is derived from the cabin sections, so it follows when the glasshouse
    // stations move.
    sink.put(Part::Paint).loft(body.hull).loft(roof_sections(body.cabin));
    sink.put(Part::Glass).loft(body.cabin);
    // Axles sit 0.8 in from both ends whatever the length; the plan sets only the tyre radius.
    for (float axle_z : {l - 0.8f, -l + 0.8f}) axle(sink, axle_z, w - 0.14f, p.wheel, 0.24f, 10);
    // Placed at 62% of the way from the lower edge to the nose: for the sedan 0.34 + 0.30 * 0.62,
    // about 0.53. Lamps thus follow a plan with a lower or higher nose. The dark strip between
    // them uses the same height.
    const float lamp_y = p.ride + (p.nose - p.ride) * 0.62f;
    mirrored_box(sink.put(Part::Head_Lamp), Vec3(w - 0.26f, lamp_y, l - 0.01f), Vec3(0.34f, 0.11f, 0.05f));
    mirrored_box(sink.put(Part::Tail_Lamp), Vec3(w - 0.22f, p.ride + (p.tail - p.ride) * 0.7f, -l - 0.01f),
                 Vec3(0.3f, 0.12f, 0.05f));
    // The bumpers stand 0.06 out beyond both ends, so the drawn car is slightly longer than
    // s.length.
    sink.put(Part::Chassis)
        .box(Vec3(0.0f, p.ride + 0.08f, l + 0.02f), Vec3(s.width - 0.1f, 0.16f, 0.08f))
        .box(Vec3(0.0f, p.ride + 0.08f, -l - 0.02f), Vec3(s.width - 0.1f, 0.16f, 0.08f))
        .box(Vec3(0.0f, lamp_y, l - 0.005f), Vec3(0.6f, 0.12f, 0.03f));
    // These boxes reach exactly to w, so they add nothing to the car's width.
    mirrored_box(sink.put(Part::Paint), Vec3(w - 0.06f, sill + 0.1f, p.cabin_front - 0.15f), Vec3(0.12f, 0.08f, 0.12f));
    return body;
}

// The values are positional, in the order of Car_Plan's fields; inserting a field there shifts
// every number after it.
constexpr Car_Plan kSedan{0.34f, 0.82f, 0.64f, 0.78f, 1.42f, -1.30f, -0.85f, 0.30f, 0.95f, 0.33f};
constexpr Car_Plan kHatchback{0.34f, 0.84f, 0.64f, 0.82f, 1.45f, -1.90f, -1.62f, 0.15f, 0.85f, 0.32f};
constexpr Car_Plan kCoupe{0.30f, 0.76f, 0.56f, 0.72f, 1.30f, -1.50f, -0.70f, 0.05f, 0.85f, 0.33f};
constexpr Car_Plan kSuv{0.42f, 1.05f, 0.90f, 1.02f, 1.75f, -2.30f, -2.18f, 0.55f, 1.20f, 0.40f};
constexpr Car_Plan kPickup{0.42f, 1.05f, 0.95f, 0.80f, 1.80f, -0.60f, -0.45f, 0.55f, 1.10f, 0.40f, 1.9f};

void sedan(Part_Sink& sink, const Traffic_Shape& s) { plan_car(sink, s, kSedan); }

void hatchback(Part_Sink& sink, const Traffic_Shape& s) {
    plan_car(sink, s, kHatchback);
    // Top at 1.45, level with the hatchback's roof, and just behind its rear edge at -1.62. These
    // are fixed numbers, so they have to move along with kHatchback.
    sink.put(Part::Paint).box(Vec3(0.0f, 1.43f, -1.72f), Vec3(1.3f, 0.04f, 0.14f));  // roof spoiler
}

void coupe(Part_Sink& sink, const Traffic_Shape& s) {
    plan_car(sink, s, kCoupe);
    // Starts at y 0.72, the tail height in kCoupe, and has to change with it.
    sink.put(Part::Paint).taper(Vec3(0.0f, 0.72f, -1.95f), 0.07f, Taper{Vec2(0.8f, 0.12f), Vec2(0.8f, 0.06f), -0.05f});
}

void suv(Part_Sink& sink, const Traffic_Shape& s) {
    plan_car(sink, s, kSuv);
    const float l = s.length * 0.5f;
    // The rails straddle the roof height of 1.75 and run from z -2.0 to 0.4, inside the roof's
    // stations of -2.18 and 0.55.
    mirrored_box(sink.put(Part::Chrome), Vec3(0.62f, 1.76f, -0.8f), Vec3(0.05f, 0.05f, 2.4f));
    // The spare wheel hangs behind the tail with its outer face at -l - 0.19; the chrome hub
    // starts exactly there, so it sits on the tyre rather than inside it.
    sink.put(Part::Tyre).cylinder(Vec3(0.0f, 0.85f, -l - 0.1f), 0.32f, 0.18f, Axis::Z, 10);
    sink.put(Part::Chrome).cylinder(Vec3(0.0f, 0.85f, -l - 0.2f), 0.18f, 0.02f, Axis::Z, 10);
    // Wider than the body by 0.01 on both sides so that it shows, and 0.5 short of both ends.
    sink.put(Part::Lower).box(Vec3(0.0f, 0.5f, 0.0f), Vec3(s.width + 0.02f, 0.16f, s.length - 1.0f));
}

void pickup(Part_Sink& sink, const Traffic_Shape& s) {
    const float l = s.length * 0.5f;
    const float w = s.width * 0.5f;
    plan_car(sink, s, kPickup);
    // The open bed behind the cab: low floor, side walls and a tailgate.
    const float bed_z = -l + kPickup.bed * 0.5f;
    // The walls run from y 0.79 to 1.09: sunk a little into the hull's deck at 0.80 and ending
    // just above the cab's shoulder at 1.05.
    Mesh_Builder& paint = sink.put(Part::Paint);
    mirrored_box(paint, Vec3(w - 0.05f, 0.94f, bed_z), Vec3(0.1f, 0.3f, kPickup.bed));
    paint.box(Vec3(0.0f, 0.94f, -l + 0.06f), Vec3(s.width, 0.3f, 0.12f));
    // Lies directly on the deck, from 0.80 to 0.82, covering the painted hull with a dark floor.
    sink.put(Part::Chassis).box(Vec3(0.0f, 0.81f, bed_z), Vec3(s.width - 0.2f, 0.02f, kPickup.bed - 0.2f));
    sink.put(Part::Chrome).box(Vec3(0.0f, 1.4f, -0.62f), Vec3(s.width - 0.2f, 0.5f, 0.05f));  // cab guard
}

void taxi(Part_Sink& sink, const Traffic_Shape& s) {
    const float w = s.width * 0.5f;
    plan_car(sink, s, kSedan);
    // A chequered band along both sides and the sign's roof mount.
    for (int i = 0; i < 14; ++i) {
        // The fourteen tiles run from z -1.6 to 1.52.
        const float z = -1.6f + 0.24f * static_cast<float>(i);
        // Even tiles sit at y 0.68 and odd ones at 0.75. With a tile height of 0.07 the rows meet
        // at 0.715 without overlapping, and together they make the chequer.
        const float y = kSedan.belt - 0.14f + (i % 2 == 0 ? 0.0f : 0.07f);
        mirrored_box(sink.put(Part::Stripe), Vec3(w + 0.005f, y, z), Vec3(0.01f, 0.07f, 0.12f));
    }
    // Stands on s.height, from there up to 0.18 above it. The sign itself is a mesh of its own,
    // from make_taxi_sign.
    sink.put(Part::Chassis).box(Vec3(0.0f, s.height + 0.09f, -0.1f), Vec3(0.3f, 0.18f, 0.12f));
}

// The delivery van: a tall box with a short bonnet, a raked windscreen and a livery band.
void van(Part_Sink& sink, const Traffic_Shape& s) {
    const float l = s.length * 0.5f;
    const float w = s.width * 0.5f;
    const float roof = s.height - 0.04f;
    // From the rear to z 1.3 the box keeps its full height; the top then falls to 1.2 at 2.05 for
    // the windscreen and to 0.95 at the nose. The inner stations are fixed, so half the length
    // must be more than 2.05.
    const Section body[] = {Section{-l, 0.36f, roof, w, w - 0.05f, -1.0f, 0.5f},
                            Section{1.3f, 0.36f, roof, w, w - 0.05f, -1.0f, 0.5f},
                            Section{1.55f, 0.36f, roof - 0.06f, w, w - 0.08f, -1.0f, 0.5f},
                            Section{2.05f, 0.36f, 1.2f, w - 0.01f, w - 0.1f, -1.0f, 0.5f},
                            Section{l, 0.40f, 0.95f, w - 0.04f, w - 0.14f, -1.0f, 0.5f}};
    sink.put(Part::Paint).loft(body);
    // A thin slab laid along the slope between the body stations 1.55 and 2.05. Its upper edges
    // lie just above the paint and its lower ones inside the body, so only the outer face shows.
    const Section windscreen[] = {Section{1.57f, roof - 0.16f, roof - 0.05f, w - 0.1f, w - 0.1f, w - 0.1f, 0.5f},
                                  Section{2.04f, 1.16f, 1.27f, w - 0.1f, w - 0.1f, w - 0.1f, 0.5f}};
    sink.put(Part::Glass).loft(windscreen);
    for (float side : {-1.0f, 1.0f})
        sink.put(Part::Glass).panel(Vec3(side * (w + 0.005f), 1.7f, 1.55f), Vec2(0.55f, 0.55f), Vec3(side, 0.0f, 0.0f));
    // Spans w + 0.001 to w + 0.011: the small offset keeps the band from sharing a plane with the
    // van's side.
    mirrored_box(sink.put(Part::Stripe), Vec3(w + 0.006f, 1.15f, -0.6f), Vec3(0.01f, 0.28f, 3.4f));
    sink.put(Part::Stripe).box(Vec3(0.0f, 1.3f, -l - 0.005f), Vec3(0.02f, 1.7f, 0.01f));  // rear doors
    for (float axle_z : {1.75f, -1.75f}) axle(sink, axle_z, w - 0.16f, 0.36f, 0.26f, 10);
    mirrored_box(sink.put(Part::Head_Lamp), Vec3(w - 0.24f, 0.78f, l - 0.01f), Vec3(0.32f, 0.14f, 0.05f));
    mirrored_box(sink.put(Part::Tail_Lamp), Vec3(w - 0.1f, 0.9f, -l - 0.01f), Vec3(0.14f, 0.4f, 0.05f));
    sink.put(Part::Chassis)
        .box(Vec3(0.0f, 0.46f, l + 0.02f), Vec3(s.width - 0.08f, 0.2f, 0.08f))
        .box(Vec3(0.0f, 0.46f, -l - 0.02f), Vec3(s.width - 0.08f, 0.2f, 0.08f))
        .box(Vec3(0.0f, 0.74f, l - 0.005f), Vec3(0.9f, 0.14f, 0.03f));
    // These hang outside the body, out to w + 0.09, so the van is drawn wider than s.width.
    mirrored_box(sink.put(Part::Chassis), Vec3(w + 0.05f, 1.55f, 1.9f), Vec3(0.08f, 0.22f, 0.1f));
}

// The oncoming truck: a tall cab-over tractor in front (what the player sees coming), with a
// chrome grille, wide lit headlamps, roof lamps and exhaust stacks, pulling a white box trailer.
void truck(Part_Sink& sink, const Traffic_Shape& s) {
    const float l = s.length * 0.5f;
    const float w = s.width * 0.5f;
    // The cab takes a fixed 2.45 at the front; a longer truck only gets a longer trailer.
    const float cab_back = l - 2.45f;
    const Section cab[] = {Section{cab_back, 0.62f, 3.15f, w, w - 0.06f, -1.0f, 0.5f},
                           Section{l - 0.25f, 0.62f, 3.2f, w, w - 0.08f, -1.0f, 0.5f},
                           Section{l, 0.62f, 3.0f, w - 0.04f, w - 0.14f, -1.0f, 0.5f}};
    // The visor is added to the same part as the cab, so it takes the paint colour.
    sink.put(Part::Paint).loft(cab).box(Vec3(0.0f, 3.06f, l + 0.02f), Vec3(s.width - 0.2f, 0.1f, 0.3f));  // sun visor
    sink.put(Part::Glass).panel(Vec3(0.0f, 2.35f, l + 0.005f), Vec2(s.width - 0.35f, 1.0f), Vec3(0.0f, 0.0f, 1.0f));
    for (float side : {-1.0f, 1.0f})
        sink.put(Part::Glass)
            .panel(Vec3(side * (w + 0.005f), 2.35f, l - 0.7f), Vec2(0.9f, 0.8f), Vec3(side, 0.0f, 0.0f));
    // A chrome plate from y 0.85 to 1.85. The five dark bars, at 0.98 to 1.70 in steps of 0.18,
    // stand 0.015 out from it so that they are not buried in the chrome.
    sink.put(Part::Chrome).box(Vec3(0.0f, 1.35f, l + 0.02f), Vec3(1.5f, 1.0f, 0.05f));
    for (int i = 0; i < 5; ++i)
        sink.put(Part::Chassis)
            .box(Vec3(0.0f, 0.98f + 0.18f * static_cast<float>(i), l + 0.05f), Vec3(1.38f, 0.06f, 0.02f));
    sink.put(Part::Chassis).box(Vec3(0.0f, 0.6f, l + 0.08f), Vec3(s.width, 0.36f, 0.16f));  // bumper
    // Headlamps and roof lamps are both added through this reference before the next put(), which
    // would select another part.
    Mesh_Builder& lamps = sink.put(Part::Head_Lamp);
    mirrored_box(lamps, Vec3(w - 0.32f, 0.98f, l + 0.03f), Vec3(0.5f, 0.3f, 0.06f));
    for (float x : {-0.75f, -0.25f, 0.25f, 0.75f}) lamps.box(Vec3(x, 3.26f, l - 0.15f), Vec3(0.3f, 0.16f, 0.12f));
    for (float side : {-1.0f, 1.0f}) {
        // The stacks stand in the 0.25 gap between cab and trailer: with a radius of 0.09 they
        // take up 0.01 to 0.19 of it. They reach y 4.0, above the cab and the trailer.
        sink.put(Part::Chrome).cylinder(Vec3(side * (w - 0.1f), 3.0f, cab_back - 0.1f), 0.09f, 2.0f, Axis::Y, 8);
        sink.put(Part::Chassis).box(Vec3(side * (w + 0.05f), 2.6f, l - 0.3f), Vec3(0.08f, 0.4f, 0.12f));  // mirrors
    }
    // The trailer: a white box on a dark frame, a cab-coloured band along its sides.
    const float trailer_front = cab_back - 0.25f;
    // From the trailer's front to the rear end at -l. For a length of 10, cab_back is 2.55,
    // trailer_front 2.3 and trailer_length 7.3, so the box is centred at -1.35 and spans -5 to
    // 2.3.
    const float trailer_length = trailer_front + l;
    sink.put(Part::Accent)
        .box(Vec3(0.0f, 2.38f, trailer_front - trailer_length * 0.5f), Vec3(s.width, 2.44f, trailer_length));
    // Put in as Paint rather than Accent, so the band changes colour together with the cab.
    mirrored_box(sink.put(Part::Paint), Vec3(w + 0.005f, 1.5f, trailer_front - trailer_length * 0.5f),
                 Vec3(0.01f, 0.3f, trailer_length - 0.4f));
    sink.put(Part::Chassis)
        .box(Vec3(0.0f, 0.98f, 0.0f), Vec3(s.width - 0.5f, 0.3f, s.length - 0.4f))
        .box(Vec3(0.0f, 0.9f, -l + 0.05f), Vec3(s.width, 0.16f, 0.1f));
    mirrored_box(sink.put(Part::Tail_Lamp), Vec3(w - 0.2f, 0.95f, -l - 0.01f), Vec3(0.26f, 0.14f, 0.05f));
    // A pair under the cab and a pair at the rear. Their spacings of 1.2 and 1.05 are just over
    // the tyre diameter of 1.0, so neighbouring wheels do not cut into each other.
    for (float axle_z : {l - 1.0f, l - 2.2f, -l + 1.0f, -l + 2.05f}) axle(sink, axle_z, w - 0.2f, 0.5f, 0.36f, 12);
}

}  // namespace

const Traffic_Shape& traffic_shape(int kind) {
    // An index out of range falls back to the nearest entry: -1 gives the first kind, and anything
    // too large gives the last.
    return vehicle_table().traffic[static_cast<std::size_t>(std::clamp(kind, 0, kTrafficKinds - 1))];
}

std::shared_ptr<const engine::Mesh> make_traffic_body(int kind) {
    const Traffic_Shape& s = traffic_shape(kind);
    Mesh_Builder b(std::string("Traffic_") + s.name, static_cast<int>(Traffic_Slot::Total));
    // `b` is declared first because the sink holds a pointer to it.
    Part_Sink sink = route_parts(b);
    using Maker = void (*)(Part_Sink&, const Traffic_Shape&);
    // The order has to match the traffic entries of the vehicle table, since one index selects
    // both shape and maker. With fewer makers than kTrafficKinds the rest would be null pointers;
    // with more it would not compile.
    constexpr std::array<Maker, kTrafficKinds> kMakers{sedan, hatchback, coupe, suv, pickup, taxi, van, truck};
    // Clamped the same way as in traffic_shape, so the maker and the shape agree for an index out
    // of range as well.
    kMakers[static_cast<std::size_t>(std::clamp(kind, 0, kTrafficKinds - 1))](sink, s);
    return b.build();
}

std::shared_ptr<const engine::Mesh> make_indicator(int kind, float side) {
    const Traffic_Shape& s = traffic_shape(kind);
    const float y = kind == kTruckKind ? 1.2f : (kind == kVanKind ? 0.95f : 0.62f);
    Mesh_Builder b(std::string("Indicator_") + s.name + (side < 0.0f ? "_L" : "_R"));
    // One mesh holds the front and rear lamp of a side, so showing or hiding it switches both
    // together. `side` is a factor, -1 for left and 1 for right. The boxes stand 0.02 out from the
    // body's side and end, so they can be seen from either direction.
    for (float end : {1.0f, -1.0f})
        b.box(Vec3(side * (s.width * 0.5f - 0.02f), y, end * (s.length * 0.5f - 0.1f)), Vec3(0.08f, 0.1f, 0.24f));
    return b.build();
}

std::shared_ptr<const engine::Mesh> make_taxi_sign() {
    Mesh_Builder b("Taxi_Sign");
    // Runs from y -0.1 to 0.1, so the sign's origin is its middle and whoever places it must allow
    // for the lower half.
    b.taper(Vec3(0.0f, -0.1f, 0.0f), 0.2f, Taper{Vec2(0.32f, 0.05f), Vec2(0.28f, 0.03f), 0.0f});
    return b.build();
}

}  // namespace art
