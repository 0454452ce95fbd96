#include "scenes/art/materials.h"

#include <array>

#include "core/car_models.h"
#include "engine/log.h"

namespace art {

using engine::Vec3;
using engine::Vec4;

namespace {

constexpr std::string_view kCarFolder = "Car/Materials/";
constexpr const char* kMissing = "Race/Materials/Missing";  // what an unknown path draws with
constexpr std::string_view kCheapSuffix = "_R";
constexpr std::array<char, 5> kSkinLetters{'A', 'B', 'C', 'D', 'E'};
constexpr std::array<std::string_view, 5> kPartNames{"Body", "Glass", "Lights", "Wheel", "Trim"};

// Paint colours of each car (catalogue order): skin A its own colour, B the second (pearl, or
// jet on a white car), D its accent; C is graphite and E gold on every car.
constexpr Vec3 kPearl{0.93f, 0.93f, 0.90f};
constexpr Vec3 kJet{0.08f, 0.08f, 0.10f};
struct Car_Palette {
    Vec3 own;
    Vec3 second;
    Vec3 accent;
};
constexpr std::array<Car_Palette, 9> kCarPalettes{{
    {{0.78f, 0.08f, 0.06f}, kPearl, {0.05f, 0.55f, 0.85f}},  // 03 muscle: red / sky blue
    {{0.95f, 0.62f, 0.05f}, kPearl, {0.10f, 0.10f, 0.45f}},  // 06 muscle: amber / navy
    {{0.35f, 0.75f, 0.68f}, kPearl, {0.85f, 0.35f, 0.45f}},  // 02 classic: mint / rose
    {{0.10f, 0.30f, 0.85f}, kPearl, {0.95f, 0.85f, 0.10f}},  // 04 sports: blue / yellow
    {{0.70f, 0.72f, 0.75f}, kPearl, {0.45f, 0.05f, 0.10f}},  // 01 sedan: silver / wine
    {{0.15f, 0.40f, 0.20f}, kPearl, {0.80f, 0.45f, 0.10f}},  // 10 SUV: forest / copper
    {{0.55f, 0.85f, 0.10f}, kPearl, {0.60f, 0.10f, 0.75f}},  // 08 sports: lime / violet
    {{0.45f, 0.12f, 0.70f}, kPearl, {0.10f, 0.85f, 0.75f}},  // 09 hyper: purple / cyan
    {{0.92f, 0.92f, 0.90f}, kJet, {0.90f, 0.20f, 0.05f}},    // 05 apex: white / flame
}};
constexpr Vec3 kGraphite{0.17f, 0.18f, 0.20f};
constexpr Vec3 kGold{0.86f, 0.67f, 0.22f};

struct Stage_Material {
    const char* path;
    Vec4 color;
    Vec3 emission;
};
const Stage_Material kStageMaterials[] = {
    {kAsphalt, {0.24f, 0.25f, 0.27f, 1.0f}, {}},
    {kLaneLine, {0.95f, 0.95f, 0.92f, 1.0f}, {0.15f, 0.15f, 0.15f}},
    {kKerb, {0.85f, 0.82f, 0.78f, 1.0f}, {}},
    {kSand, {0.93f, 0.84f, 0.62f, 1.0f}, {}},
    {kSea, {0.10f, 0.45f, 0.70f, 1.0f}, {0.0f, 0.04f, 0.08f}},
    {kGrass, {0.35f, 0.62f, 0.25f, 1.0f}, {}},
    {kRock, {0.52f, 0.47f, 0.42f, 1.0f}, {}},
    {kRail, {0.78f, 0.80f, 0.82f, 1.0f}, {}},
    {kRailPost, {0.40f, 0.42f, 0.45f, 1.0f}, {}},
    {kPalmTrunk, {0.50f, 0.36f, 0.22f, 1.0f}, {}},
    {kPalmLeaf, {0.20f, 0.60f, 0.22f, 1.0f}, {}},
    {kLampPost, {0.30f, 0.32f, 0.35f, 1.0f}, {}},
    {kLampLight, {1.0f, 0.95f, 0.80f, 1.0f}, {0.8f, 0.75f, 0.55f}},
    {kItemBooster, {0.10f, 0.55f, 1.0f, 1.0f}, {0.05f, 0.25f, 0.55f}},
    {kItemFuel, {0.95f, 0.30f, 0.10f, 1.0f}, {0.45f, 0.12f, 0.02f}},
    {kItemRush, {1.0f, 0.85f, 0.10f, 1.0f}, {0.60f, 0.45f, 0.02f}},
    {kItemGlow, {1.0f, 1.0f, 1.0f, 0.5f}, {0.6f, 0.6f, 0.6f}},
    {kGateFrame, {0.85f, 0.20f, 0.15f, 1.0f}, {}},
    {kGateBanner, {1.0f, 1.0f, 1.0f, 1.0f}, {0.30f, 0.30f, 0.30f}},
    {kTruckAlarm, {1.0f, 0.25f, 0.05f, 1.0f}, {0.80f, 0.15f, 0.02f}},
    {kTrafficGlass, {0.16f, 0.22f, 0.30f, 1.0f}, {}},
    {kTrafficTyre, {0.06f, 0.06f, 0.07f, 1.0f}, {}},
    {kTrafficLamp, {1.0f, 0.95f, 0.85f, 1.0f}, {0.5f, 0.45f, 0.35f}},
    {kIndicator, {1.0f, 0.60f, 0.05f, 1.0f}, {0.95f, 0.55f, 0.02f}},
    {kBrakeLight, {1.0f, 0.05f, 0.05f, 1.0f}, {0.95f, 0.05f, 0.02f}},
    {kFlame, {0.30f, 0.60f, 1.0f, 0.8f}, {0.30f, 0.55f, 1.0f}},
    {kSpark, {1.0f, 0.80f, 0.30f, 1.0f}, {1.0f, 0.70f, 0.20f}},
    {kSkidMark, {0.05f, 0.05f, 0.05f, 0.7f}, {}},
    {kMissing, {1.0f, 0.0f, 1.0f, 1.0f}, {0.5f, 0.0f, 0.5f}},
};

// Traffic paints by kind: everyday colours, the truck (kind 7) in haulage white.
constexpr std::array<Vec3, 8> kTrafficPaints{{
    {0.80f, 0.80f, 0.78f},
    {0.15f, 0.25f, 0.50f},
    {0.60f, 0.10f, 0.10f},
    {0.95f, 0.75f, 0.10f},
    {0.25f, 0.45f, 0.30f},
    {0.45f, 0.45f, 0.48f},
    {0.90f, 0.90f, 0.88f},
    {0.92f, 0.92f, 0.92f},
}};

void add(engine::Resources& resources, std::string path, Vec4 color, Vec3 emission = Vec3(0.0f), bool cheap = false) {
    auto m = std::make_shared<engine::Material>();
    m->name = path;
    m->color = color;
    m->emission = Vec4(emission, 0.0f);
    m->transparent = color.a < 1.0f;
    m->cheap = cheap;
    resources.add<engine::Material>(std::move(path), std::move(m));
}

// A car material and its cheap twin.
void add_car(engine::Resources& resources, const std::string& path, Vec3 color, Vec3 emission = Vec3(0.0f)) {
    add(resources, path, Vec4(color, 1.0f), emission);
    add(resources, path + std::string(kCheapSuffix), Vec4(color, 1.0f), emission, true);
}

Vec3 skin_color(const Car_Palette& palette, char letter) {
    switch (letter) {
        case 'A':
            return palette.own;
        case 'B':
            return palette.second;
        case 'C':
            return kGraphite;
        case 'D':
            return palette.accent;
        default:
            return kGold;
    }
}

void register_car_materials(engine::Resources& resources) {
    for (std::size_t car = 0; car < Car_Models.size(); ++car) {
        const std::string_view model = Car_Models[car].Model;
        const Car_Palette& palette = kCarPalettes[car];
        for (char letter : kSkinLetters) {
            const Vec3 paint = skin_color(palette, letter);
            add_car(resources, car_paint_path(model, letter), paint, letter == 'E' ? kGold * 0.15f : Vec3(0.0f));
            // The two-tone models carry a darker shade of the paint on their lower body.
            for (std::string_view two_tone : {"04", "10"})
                if (model == two_tone)
                    add_car(resources, std::string(kCarFolder) + "Car" + std::string(model) + "BodyAlbedo_" + letter,
                            paint * 0.55f);
        }
        add_car(resources, car_part_path(model, Car_Part::Body), Vec3(0.11f, 0.11f, 0.12f));
        add_car(resources, car_part_path(model, Car_Part::Glass), Vec3(0.14f, 0.19f, 0.26f));
        add_car(resources, car_part_path(model, Car_Part::Lights), Vec3(1.0f, 0.96f, 0.85f), Vec3(0.6f, 0.58f, 0.5f));
        add_car(resources, car_part_path(model, Car_Part::Wheel), Vec3(0.06f, 0.06f, 0.07f));
        add_car(resources, std::string(kCarFolder) + "Car" + std::string(model) + "Trim", Vec3(0.62f, 0.63f, 0.66f));
    }
    // The catalogue's stand-ins for a car index outside the catalogue, and the rare paint.
    add_car(resources, std::string(kCarFolder) + "SportCar03Legend_U", kGold, kGold * 0.2f);
    add_car(resources, std::string(kCarFolder) + "Car03PaintRare", Vec3(0.05f, 0.75f, 0.95f), Vec3(0.0f, 0.1f, 0.15f));
}

}  // namespace

std::string car_paint_path(std::string_view model, char letter) {
    return std::string(kCarFolder) + "Car" + std::string(model) + "Paint_" + letter;
}

std::string car_part_path(std::string_view model, Car_Part part) {
    // The two-tone models start with their skin-A lower body; models 08 and 05 wear their
    // paint on the trim slot too, which the skin code repaints with the body.
    if (part == Car_Part::Body && (model == "04" || model == "10"))
        return std::string(kCarFolder) + "Car" + std::string(model) + "BodyAlbedo_A";
    if (part == Car_Part::Trim && (model == "08" || model == "05")) return car_paint_path(model, 'A');
    return std::string(kCarFolder) + "Car" + std::string(model) +
           std::string(kPartNames[static_cast<std::size_t>(part)]);
}

std::string traffic_paint_path(int kind) { return "Race/Materials/Traffic_Paint_" + std::to_string(kind); }

void register_materials(engine::Resources& resources) {
    register_car_materials(resources);
    for (const Stage_Material& m : kStageMaterials) add(resources, m.path, m.color, m.emission);
    for (std::size_t kind = 0; kind < kTrafficPaints.size(); ++kind)
        add(resources, traffic_paint_path(static_cast<int>(kind)), Vec4(kTrafficPaints[kind], 1.0f));
}

std::shared_ptr<const engine::Material> material(engine::Resources& resources, std::string_view path) {
    if (auto found = resources.load<engine::Material>(path)) return found;
    engine::log::error("===>> missing: material {}", path);
    return resources.load<engine::Material>(kMissing);
}

}  // namespace art
