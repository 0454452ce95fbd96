#include "scenes/art/materials.h"

#include <array>

#include "core/car_models.h"
#include "engine/log.h"
#include "scenes/art/vehicle_table.h"

namespace art {

using engine::Vec3;
using engine::Vec4;

namespace {

constexpr std::string_view kCarFolder = "Car/Materials/";
constexpr const char* kMissing = "Race/Materials/Missing";  // what an unknown path draws with
constexpr std::string_view kCheapSuffix = "_R";
constexpr std::array<char, 5> kSkinLetters{'A', 'B', 'C', 'D', 'E'};
constexpr std::array<std::string_view, 5> kPartNames{"Body", "Glass", "Lights", "Wheel", "Trim"};

// The five paints of each car come with its shape (vehicle_table.h): its own colour first, then
// four schemes chosen to sit well apart from it and from each other. Skin E, the rarest, glows.
constexpr Vec3 kGold{0.86f, 0.66f, 0.22f};  // the stand-in legend paint
constexpr float kLegendGlow = 0.12f;        // skin E's emission, in parts of its colour
constexpr float kSecondPaintShade = 0.55f;  // the lower body of the two-tone models

struct Stage_Material {
    const char* path;
    Vec4 color;
    Vec3 emission;
};
const Stage_Material kStageMaterials[] = {
    {kAsphalt, {0.27f, 0.28f, 0.30f, 1.0f}, {}},
    {kLaneLine, {0.95f, 0.95f, 0.92f, 1.0f}, {0.15f, 0.15f, 0.15f}},
    {kKerb, {0.85f, 0.82f, 0.78f, 1.0f}, {}},
    {kRail, {0.80f, 0.82f, 0.85f, 1.0f}, {}},
    {kRailPost, {0.40f, 0.42f, 0.45f, 1.0f}, {}},
    {kScenery, {1.0f, 1.0f, 1.0f, 1.0f}, {}},
    {kSceneryGlow, {1.0f, 0.92f, 0.70f, 1.0f}, {0.75f, 0.62f, 0.35f}},
    {kItemBooster, {0.10f, 0.55f, 1.0f, 1.0f}, {0.05f, 0.30f, 0.65f}},
    {kItemFuel, {0.95f, 0.22f, 0.08f, 1.0f}, {0.50f, 0.10f, 0.02f}},
    {kItemRush, {1.0f, 0.80f, 0.10f, 1.0f}, {0.80f, 0.55f, 0.05f}},
    {kItemTrim, {0.85f, 0.86f, 0.88f, 1.0f}, {0.15f, 0.15f, 0.15f}},
    {kItemGlow, {1.0f, 1.0f, 1.0f, 0.55f}, {0.15f, 0.15f, 0.15f}},
    {kGateFrame, {0.90f, 0.22f, 0.14f, 1.0f}, {}},
    {kGateBanner, {1.0f, 1.0f, 1.0f, 1.0f}, {0.10f, 0.10f, 0.10f}},
    {kGateLight, {1.0f, 0.90f, 0.55f, 1.0f}, {0.90f, 0.75f, 0.30f}},
    {kTruckAlarm, {1.0f, 0.25f, 0.05f, 1.0f}, {0.85f, 0.18f, 0.02f}},
    {kTruckAlarmBoard, {1.0f, 1.0f, 1.0f, 1.0f}, {0.25f, 0.25f, 0.25f}},
    {kTrafficGlass, {0.22f, 0.30f, 0.40f, 1.0f}, {}},
    {kTrafficTrim, {0.85f, 0.85f, 0.86f, 1.0f}, {}},
    {kTrafficLamp, {1.0f, 0.97f, 0.88f, 1.0f}, {0.55f, 0.52f, 0.42f}},
    {kTaxiSign, {1.0f, 0.85f, 0.2f, 1.0f}, {0.55f, 0.42f, 0.05f}},
    {kIndicator, {1.0f, 0.60f, 0.05f, 1.0f}, {0.95f, 0.55f, 0.02f}},
    {kBrakeLight, {1.0f, 0.05f, 0.05f, 1.0f}, {0.95f, 0.05f, 0.02f}},
    {kFlame, {0.30f, 0.60f, 1.0f, 0.8f}, {0.30f, 0.55f, 1.0f}},
    {kSpark, {1.0f, 0.80f, 0.30f, 1.0f}, {1.0f, 0.70f, 0.20f}},
    {kSkidMark, {0.05f, 0.05f, 0.05f, 0.7f}, {}},
    {kMissing, {1.0f, 0.0f, 1.0f, 1.0f}, {0.5f, 0.0f, 0.5f}},
};

// Traffic paints by kind, three each: everyday colours; the taxi (kind 5) always yellow; the
// truck's cab (kind 7) in haulage colours.
constexpr std::array<std::array<Vec3, kTrafficPaints>, 8> kTrafficColors{{
    {{{0.80f, 0.80f, 0.78f}, {0.55f, 0.10f, 0.12f}, {0.20f, 0.32f, 0.60f}}},  // sedan
    {{{0.95f, 0.55f, 0.15f}, {0.30f, 0.65f, 0.85f}, {0.85f, 0.85f, 0.82f}}},  // hatchback
    {{{0.75f, 0.08f, 0.08f}, {0.12f, 0.12f, 0.14f}, {0.95f, 0.80f, 0.20f}}},  // coupe
    {{{0.25f, 0.42f, 0.30f}, {0.60f, 0.62f, 0.66f}, {0.45f, 0.30f, 0.20f}}},  // SUV
    {{{0.20f, 0.35f, 0.70f}, {0.85f, 0.30f, 0.10f}, {0.90f, 0.90f, 0.88f}}},  // pickup
    {{{0.98f, 0.78f, 0.08f}, {0.98f, 0.78f, 0.08f}, {0.98f, 0.78f, 0.08f}}},  // taxi
    {{{0.95f, 0.95f, 0.93f}, {0.95f, 0.70f, 0.10f}, {0.35f, 0.55f, 0.30f}}},  // van
    {{{0.80f, 0.12f, 0.10f}, {0.15f, 0.30f, 0.65f}, {0.15f, 0.50f, 0.30f}}},  // truck cab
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

// The models whose body renderer starts with a second paint ("CarNNBodyAlbedo_<letter>").
bool two_tone(std::string_view model) {
    const Car_Design* design = car_design(model);
    return design && design->shape.two_tone;
}

// The models that wear their paint on the trim slot too.
bool paint_on_trim(std::string_view model) {
    const Car_Design* design = car_design(model);
    return design && design->shape.accent == Accent_Look::Trim;
}

std::string car_material_path(std::string_view model, std::string_view part) {
    return std::string(kCarFolder) + "Car" + std::string(model) + std::string(part);
}

void register_car_materials(engine::Resources& resources) {
    for (std::size_t car = 0; car < Car_Models.size(); ++car) {
        const std::string_view model = Car_Models[car].Model;
        for (std::size_t skin = 0; skin < kSkinLetters.size(); ++skin) {
            const char letter = kSkinLetters[skin];
            const Vec3 paint = vehicle_table().cars[car].paints[skin];
            add_car(resources, car_paint_path(model, letter), paint, letter == 'E' ? paint * kLegendGlow : Vec3(0.0f));
            if (two_tone(model))
                add_car(resources, car_material_path(model, std::string("BodyAlbedo_") + letter),
                        paint * kSecondPaintShade);
        }
        add_car(resources, car_material_path(model, "Body"), Vec3(0.10f, 0.10f, 0.11f));
        add_car(resources, car_material_path(model, "Glass"), Vec3(0.20f, 0.28f, 0.38f));
        add_car(resources, car_material_path(model, "Lights"), Vec3(1.0f, 0.97f, 0.9f), Vec3(0.12f, 0.12f, 0.1f));
        add_car(resources, car_material_path(model, "Wheel"), Vec3(0.07f, 0.07f, 0.08f));
        add_car(resources, car_material_path(model, "Trim"), Vec3(0.78f, 0.79f, 0.82f));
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
    // The two-tone models start with their skin-A lower body; the models with a trim accent
    // (08 and 05) wear their paint on the trim slot too, which the skin code repaints with the body.
    if (part == Car_Part::Body && two_tone(model)) return car_material_path(model, "BodyAlbedo_A");
    if (part == Car_Part::Trim && paint_on_trim(model)) return car_paint_path(model, 'A');
    return car_material_path(model, kPartNames[static_cast<std::size_t>(part)]);
}

std::string traffic_paint_path(int kind, int variant) {
    return "Race/Materials/Traffic_Paint_" + std::to_string(kind) + "_" + std::to_string(variant);
}

void register_materials(engine::Resources& resources) {
    register_car_materials(resources);
    for (const Stage_Material& m : kStageMaterials) add(resources, m.path, m.color, m.emission);
    for (std::size_t kind = 0; kind < kTrafficColors.size(); ++kind)
        for (std::size_t variant = 0; variant < kTrafficColors[kind].size(); ++variant)
            add(resources, traffic_paint_path(static_cast<int>(kind), static_cast<int>(variant)),
                Vec4(kTrafficColors[kind][variant], 1.0f));
}

std::shared_ptr<const engine::Material> material(engine::Resources& resources, std::string_view path) {
    if (auto found = resources.load<engine::Material>(path)) return found;
    engine::log::error("===>> missing: material {}", path);
    return resources.load<engine::Material>(kMissing);
}

}  // namespace art
