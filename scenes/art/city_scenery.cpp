// The city block: raised sidewalks beyond the guard rails with street lamps, palms and trees,
// then on both sides a row of buildings of varied widths, heights and colours (cornices, roof
// boxes, shop fronts with awnings, windows of which some are lit) and tall towers behind them.
#include <array>
#include <cmath>

#include "scenes/art/road_meshes.h"

namespace art {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kMid = kRoadLength * 0.5f;
constexpr float kSidewalkIn = kRoadHalfWidth + 0.2f;  // from the kerb, under the guard rails
constexpr float kFacade = 10.5f;                      // where the first row of buildings stands
constexpr float kTowerRow = 36.0f;
constexpr float kFloor = 3.2f;
constexpr float kWindowPitch = 2.3f;
constexpr float kLitShare = 0.28f;

constexpr Vec3 kSidewalk{0.74f, 0.72f, 0.68f};
constexpr Vec3 kPaving{0.58f, 0.57f, 0.55f};
constexpr Vec3 kKerbStone{0.55f, 0.55f, 0.56f};
constexpr Vec3 kWindow{0.20f, 0.28f, 0.38f};
constexpr Vec3 kRoofBox{0.62f, 0.63f, 0.65f};
constexpr std::array<Vec3, 9> kFacades{{{0.93f, 0.86f, 0.72f},
                                        {0.86f, 0.55f, 0.42f},
                                        {0.62f, 0.76f, 0.86f},
                                        {0.78f, 0.78f, 0.80f},
                                        {0.96f, 0.76f, 0.56f},
                                        {0.56f, 0.72f, 0.62f},
                                        {0.92f, 0.92f, 0.90f},
                                        {0.72f, 0.58f, 0.68f},
                                        {0.48f, 0.53f, 0.62f}}};
constexpr std::array<Vec3, 4> kTowerGlass{
    {{0.42f, 0.58f, 0.72f}, {0.55f, 0.65f, 0.72f}, {0.35f, 0.48f, 0.55f}, {0.62f, 0.70f, 0.78f}}};
constexpr std::array<Vec3, 4> kAwnings{
    {{0.85f, 0.22f, 0.20f}, {0.18f, 0.55f, 0.35f}, {0.20f, 0.40f, 0.80f}, {0.95f, 0.75f, 0.15f}}};

// How tall each variant builds: mid-rise, high-rise, low shops.
struct Skyline {
    float low, high;
};
constexpr std::array<Skyline, kSceneryVariants> kSkylines{{{9.0f, 22.0f}, {14.0f, 36.0f}, {7.0f, 16.0f}}};

template <std::size_t N>
Vec3 pick(Scenery_Random& random, const std::array<Vec3, N>& colors) {
    return colors[static_cast<std::size_t>(random.below(static_cast<int>(N)))];
}

void window(Mesh_Builder& b, Vec3 center, Vec3 facing, Scenery_Random& random) {
    Mesh_Builder& m = random.unit() < kLitShare ? glow(b) : solid(b, kWindow);
    m.panel(center, Vec2(1.2f, 1.5f), facing);
}

// Rows of windows over a wall `width` wide, from above the shop floor to below the roof.
void windows(Mesh_Builder& b, Vec3 wall_center, float width, float height, Vec3 facing, Scenery_Random& random) {
    const int columns = static_cast<int>((width - 1.0f) / kWindowPitch);
    const int floors = static_cast<int>((height - 5.0f) / kFloor);
    const Vec3 across = std::abs(facing.x) > 0.5f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(1.0f, 0.0f, 0.0f);
    for (int f = 0; f < floors; ++f)
        for (int c = 0; c < columns; ++c) {
            const float offset = (static_cast<float>(c) - static_cast<float>(columns - 1) * 0.5f) * kWindowPitch;
            window(b, wall_center + across * offset + Vec3(0.0f, 5.6f + kFloor * static_cast<float>(f), 0.0f), facing,
                   random);
        }
}

// One building of the first row on the side `side`, from z0 along `width`.
void building(Mesh_Builder& b, float side, float z0, float width, const Skyline& skyline, Scenery_Random& random) {
    const float height = random.range(skyline.low, skyline.high);
    const float depth = random.range(10.0f, 16.0f);
    const Vec3 paint = pick(random, kFacades);
    const float x_mid = side * (kFacade + depth * 0.5f);
    const float z_mid = z0 + width * 0.5f;
    solid(b, paint).box(Vec3(x_mid, height * 0.5f, z_mid), Vec3(depth, height, width));
    solid(b, paint * 0.78f).box(Vec3(x_mid, height + 0.2f, z_mid), Vec3(depth + 0.3f, 0.4f, width + 0.3f));
    solid(b, kRoofBox)
        .box(Vec3(x_mid + side * random.range(-2.0f, 2.0f), height + 0.9f, z_mid + random.range(-1.5f, 1.5f)),
             Vec3(2.0f, 1.0f, 1.6f));
    if (random.unit() < 0.4f)
        solid(b, Vec3(0.50f, 0.40f, 0.32f))
            .cylinder(Vec3(x_mid + side * 2.5f, height + 1.6f, z_mid - 1.0f), 0.9f, 2.4f, Axis::Y, 8);

    // Shop front: a wide window under a striped awning.
    const Vec3 road_facing(-side, 0.0f, 0.0f);
    const float facade_x = side * (kFacade - 0.02f);
    Mesh_Builder& shop = random.unit() < 0.5f ? glow(b) : solid(b, kWindow);
    shop.panel(Vec3(facade_x, 1.8f, z_mid), Vec2(width - 1.4f, 2.4f), road_facing);
    solid(b, pick(random, kAwnings))
        .taper(Vec3(side * (kFacade - 0.7f), 3.2f, z_mid), 0.35f,
               Taper{Vec2(0.7f, width * 0.5f - 0.6f), Vec2(0.1f, width * 0.5f - 0.6f), 0.0f});

    windows(b, Vec3(facade_x, 0.0f, z_mid), width, height, road_facing, random);
    // The end wall faces the oncoming camera: windows there too.
    windows(b, Vec3(x_mid, 0.0f, z0 - 0.02f), depth, height, Vec3(0.0f, 0.0f, -1.0f), random);
}

void building_row(Mesh_Builder& b, float side, const Skyline& skyline, Scenery_Random& random) {
    float z = random.range(0.0f, 1.0f);
    while (z < kRoadLength - 4.0f) {
        float width = random.range(7.0f, 13.0f);
        if (kRoadLength - (z + width) < 6.0f) width = kRoadLength - z - 0.5f;  // the block's last building fills it
        building(b, side, z, width, skyline, random);
        z += width + (random.unit() < 0.5f ? 0.0f : random.range(0.8f, 2.5f));
    }
}

// A tall glassy tower of the second row, its floors drawn as bands.
void tower(Mesh_Builder& b, float side, float z_mid, Scenery_Random& random) {
    const float height = random.range(40.0f, 80.0f);
    const float width = random.range(10.0f, 16.0f);
    const float depth = random.range(12.0f, 18.0f);
    const Vec3 glass = pick(random, kTowerGlass);
    const float x_mid = side * (kTowerRow + depth * 0.5f);
    solid(b, glass).box(Vec3(x_mid, height * 0.5f, z_mid), Vec3(depth, height, width));
    solid(b, glass * 0.7f).box(Vec3(x_mid, height + 1.0f, z_mid), Vec3(depth * 0.6f, 2.0f, width * 0.6f));
    for (float y = 4.0f; y < height - 1.0f; y += 4.0f) {
        solid(b, glass * 0.6f)
            .panel(Vec3(side * (kTowerRow - 0.03f), y, z_mid), Vec2(width, 0.5f), Vec3(-side, 0.0f, 0.0f))
            .panel(Vec3(x_mid, y, z_mid - width * 0.5f - 0.03f), Vec2(depth, 0.5f), Vec3(0.0f, 0.0f, -1.0f));
    }
}

void sidewalks(Mesh_Builder& b) {
    for (float side : {-1.0f, 1.0f}) {
        solid(b, kSidewalk)
            .box(Vec3(side * (kSidewalkIn + kFacade) * 0.5f, 0.09f, kMid),
                 Vec3(kFacade - kSidewalkIn, 0.18f, kRoadLength));
        solid(b, kKerbStone).box(Vec3(side * (kSidewalkIn + 0.1f), 0.1f, kMid), Vec3(0.2f, 0.2f, kRoadLength));
        solid(b, kPaving).flat(Vec3(side * (kFacade + 45.0f), 0.01f, kMid), Vec2(90.0f, kRoadLength));
    }
}

}  // namespace

std::shared_ptr<const engine::Mesh> make_city_scenery(int variant) {
    Mesh_Builder b("City_Scenery_" + std::to_string(variant), static_cast<int>(Scenery_Slot::Total));
    Scenery_Random random(static_cast<std::uint32_t>(variant) + 101u);
    const Skyline& skyline = kSkylines[static_cast<std::size_t>(variant % kSceneryVariants)];
    sidewalks(b);
    for (float side : {-1.0f, 1.0f}) {
        building_row(b, side, skyline, random);
        for (float z : {10.0f, 35.0f})
            if (random.unit() < 0.75f) tower(b, side, z + random.range(-4.0f, 4.0f), random);
    }
    // Lamps every half block, staggered across the road; palms and trees between them.
    street_lamp(b, Vec3(6.3f, 0.18f, 12.5f), 1.0f);
    street_lamp(b, Vec3(-6.3f, 0.18f, 37.5f), -1.0f);
    for (float side : {-1.0f, 1.0f})
        for (float z : {5.0f, 25.0f, 45.0f}) {
            const Vec3 base(side * 8.6f, 0.18f, z + (side < 0.0f ? 0.0f : 6.0f));
            if (random.unit() < 0.5f)
                palm(b, base, random.range(6.0f, 8.0f), Vec2(random.range(-0.3f, 0.3f), 0.0f), random);
            else
                tree(b, base, random.range(4.0f, 5.5f), random);
        }
    return b.build();
}

}  // namespace art
