// The beach block: to the left of the road a strip of sand with parasols, the surf, the
// shallows and the open sea (islands and rocks on some variants); to the right a wide beach
// with palms and dunes (huts or a lifeguard tower on some variants), green hills behind it.
#include <array>

#include "scenes/art/road_meshes.h"

namespace art {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kMid = kRoadLength * 0.5f;
constexpr float kKerbOut = kRoadHalfWidth + 0.2f;
constexpr Vec3 kSand{0.94f, 0.83f, 0.60f};
constexpr Vec3 kDune{0.90f, 0.78f, 0.55f};
constexpr Vec3 kWetSand{0.78f, 0.66f, 0.46f};
constexpr Vec3 kSurf{0.96f, 0.98f, 1.0f};
constexpr Vec3 kShallow{0.22f, 0.74f, 0.80f};
constexpr Vec3 kSea{0.07f, 0.44f, 0.72f};
constexpr Vec3 kWave{0.55f, 0.78f, 0.92f};
constexpr Vec3 kGrass{0.44f, 0.68f, 0.30f};
constexpr Vec3 kRock{0.56f, 0.53f, 0.50f};
constexpr Vec3 kPole{0.92f, 0.92f, 0.90f};
constexpr std::array<Vec3, 5> kCloth{{{0.95f, 0.25f, 0.20f},
                                      {0.98f, 0.80f, 0.15f},
                                      {0.15f, 0.55f, 0.90f},
                                      {0.95f, 0.95f, 0.95f},
                                      {0.30f, 0.75f, 0.45f}}};
constexpr std::array<Vec3, 4> kHutPaint{
    {{0.95f, 0.55f, 0.55f}, {0.55f, 0.80f, 0.95f}, {0.98f, 0.88f, 0.45f}, {0.60f, 0.88f, 0.70f}}};

// Takes one draw to choose a colour; the span must not be empty, as even index 0 would then lie
// outside it.
Vec3 pick(Scenery_Random& random, std::span<const Vec3> colors) {
    return colors[static_cast<std::size_t>(random.below(static_cast<int>(colors.size())))];
}

void ground(Mesh_Builder& b) {
    // From the kerb: dry sand, wet sand, shallows, sea on the left; sand, then grass on the right.
    solid(b, kSand).flat(Vec3(-(kKerbOut + 14.2f) * 0.5f, -0.02f, kMid), Vec2(14.2f - kKerbOut, kRoadLength));
    solid(b, kWetSand).flat(Vec3(-15.2f, -0.03f, kMid), Vec2(2.0f, kRoadLength));
    // Spans x -30 to -16 and so runs 0.2 under the wet sand, which ends at -16.2; no gap shows at
    // the water's edge.
    solid(b, kShallow).flat(Vec3(-23.0f, -0.06f, kMid), Vec2(14.0f, kRoadLength));
    solid(b, kSea).flat(Vec3(-180.0f, -0.08f, kMid), Vec2(300.0f, kRoadLength));
    solid(b, kSand).flat(Vec3((kKerbOut + 70.0f) * 0.5f, -0.02f, kMid), Vec2(70.0f - kKerbOut, kRoadLength));
    solid(b, kGrass).flat(Vec3(135.0f, -0.02f, kMid), Vec2(130.0f, kRoadLength));
}

void surf_and_waves(Mesh_Builder& b, Scenery_Random& random) {
    // Strips 10 long, centred 5 past z, join end to end, with a random sideways shift for a ragged
    // edge. At -0.05 they lie above the shallows and below the wet sand, which covers the part
    // that reaches inland.
    for (float z = 0.0f; z < kRoadLength; z += 10.0f)
        solid(b, kSurf).flat(Vec3(-16.3f + random.range(-0.4f, 0.4f), -0.05f, z + 5.0f),
                             Vec2(random.range(0.6f, 1.2f), 10.0f));
    for (int i = 0; i < 8; ++i)
        solid(b, kWave).flat(Vec3(random.range(-140.0f, -30.0f), -0.07f, random.range(3.0f, kRoadLength - 3.0f)),
                             Vec2(random.range(0.3f, 0.6f), random.range(3.0f, 7.0f)));
}

void parasol(Mesh_Builder& b, Vec3 base, Scenery_Random& random) {
    solid(b, kPole).cylinder(base + Vec3(0.0f, 1.2f, 0.0f), 0.04f, 2.4f, Axis::Y, 5);
    solid(b, pick(random, kCloth)).cone(base + Vec3(0.0f, 2.1f, 0.0f), 1.3f, 0.05f, 0.5f, 8);
    solid(b, pick(random, kCloth)).flat(base + Vec3(0.9f, 0.01f, 0.3f), Vec2(0.8f, 1.8f));
}

void hills(Mesh_Builder& b, Scenery_Random& random) {
    for (int i = 0; i < 4; ++i) {
        const float height = random.range(8.0f, 26.0f);
        const Vec2 half(random.range(12.0f, 22.0f), random.range(12.0f, 20.0f));
        solid(b, kGrass * random.range(0.8f, 1.05f))
            .taper(Vec3(random.range(85.0f, 150.0f), -0.1f, random.range(0.0f, kRoadLength)), height,
                   Taper{half, half * 0.3f, random.range(-4.0f, 4.0f)});
    }
    for (int i = 0; i < 2; ++i) {
        const Vec2 half(random.range(5.0f, 9.0f), random.range(6.0f, 10.0f));
        // Reaches x 60 + 9 = 69 at most, so a dune stays on the sand, which ends at 70.
        solid(b, kDune).taper(Vec3(random.range(30.0f, 60.0f), -0.1f, random.range(5.0f, kRoadLength - 5.0f)),
                              random.range(0.8f, 1.8f), Taper{half, half * 0.5f, 0.0f});
    }
}

// The parts stack by height: the legs end at 2.6, the deck at 2.7 and the cabin at 4.1, where the
// roof starts. Changing one means shifting those above it.
void lifeguard_tower(Mesh_Builder& b, Vec3 base) {
    for (float x : {-0.8f, 0.8f})
        for (float z : {-0.8f, 0.8f}) solid(b, kPole).box(base + Vec3(x, 1.3f, z), Vec3(0.12f, 2.6f, 0.12f));
    solid(b, kPole).box(base + Vec3(0.0f, 2.65f, 0.0f), Vec3(2.2f, 0.1f, 2.2f));
    solid(b, kCloth[0]).box(base + Vec3(0.0f, 3.4f, 0.0f), Vec3(1.6f, 1.4f, 1.6f));
    solid(b, kPole).taper(base + Vec3(0.0f, 4.1f, 0.0f), 0.6f, Taper{Vec2(1.1f), Vec2(0.2f), 0.0f});
    // Set 0.01 outside the cabin wall at 0.8, so that the two do not share a plane.
    solid(b, Vec3(0.25f, 0.35f, 0.45f)).panel(base + Vec3(0.81f, 3.5f, 0.0f), Vec2(1.1f, 0.6f), Vec3(1.0f, 0.0f, 0.0f));
}

void huts(Mesh_Builder& b, Scenery_Random& random) {
    for (int i = 0; i < 3; ++i) {
        const Vec3 base(random.range(16.0f, 28.0f), 0.0f, 6.0f + 16.0f * static_cast<float>(i));
        solid(b, pick(random, kHutPaint)).box(base + Vec3(0.0f, 1.2f, 0.0f), Vec3(2.4f, 2.4f, 2.0f));
        // The top narrows across x and keeps its full 1.2 along z, which makes a ridge parallel to
        // the road.
        solid(b, kPole).taper(base + Vec3(0.0f, 2.4f, 0.0f), 0.9f, Taper{Vec2(1.4f, 1.2f), Vec2(0.1f, 1.2f), 0.0f});
        // Faces -x, towards the road, as the huts stand to its right.
        solid(b, Vec3(0.45f, 0.32f, 0.2f))
            .panel(base + Vec3(-1.21f, 0.9f, 0.0f), Vec2(0.8f, 1.6f), Vec3(-1.0f, 0.0f, 0.0f));
    }
}

void island(Mesh_Builder& b, Scenery_Random& random) {
    const Vec3 base(random.range(-190.0f, -120.0f), -0.1f, kMid);
    solid(b, kSand).taper(base, 1.2f, Taper{Vec2(22.0f, 16.0f), Vec2(17.0f, 12.0f), 0.0f});
    // Sunk 0.1 into the sand, whose top is at base + 1.2; its 14 x 10 foot leaves a rim of 3 and 2
    // on the 17 x 12 top.
    solid(b, kGrass * 0.85f)
        .taper(base + Vec3(0.0f, 1.1f, 0.0f), 9.0f, Taper{Vec2(14.0f, 10.0f), Vec2(3.0f, 2.0f), 2.0f});
}

void rocks(Mesh_Builder& b, Scenery_Random& random) {
    // The centres lie under the water surface at -0.06, so the rocks rise partly out of the
    // shallows.
    for (int i = 0; i < 4; ++i)
        solid(b, kRock * random.range(0.85f, 1.1f))
            .sphere(Vec3(random.range(-28.0f, -17.0f), -0.2f, random.range(2.0f, kRoadLength - 2.0f)),
                    random.range(0.6f, 1.6f), 3, 6);
}

}  // namespace

std::shared_ptr<const engine::Mesh> make_beach_scenery(int variant) {
    Mesh_Builder b("Beach_Scenery_" + std::to_string(variant), static_cast<int>(Scenery_Slot::Total));
    // One generator serves the whole block, so an extra draw in one helper shifts what is placed
    // after it.
    Scenery_Random random(static_cast<std::uint32_t>(variant) + 11u);
    ground(b);
    surf_and_waves(b, random);
    hills(b, random);
    // Palms along the land side, one on the sea side; parasols on the sea-side sand.
    for (int i = 0; i < 4; ++i) {
        // Places at z 4, 16, 28 and 40, moved by up to 2, leave at least 8 between neighbours
        // along the road.
        const Vec3 base(random.range(7.5f, 26.0f), 0.0f,
                        4.0f + 12.0f * static_cast<float>(i) + random.range(-2.0f, 2.0f));
        palm(b, base, random.range(5.5f, 8.5f), Vec2(random.range(-0.8f, 0.6f), random.range(-0.5f, 0.5f)), random);
    }
    palm(b, Vec3(-12.5f, 0.0f, random.range(5.0f, 45.0f)), random.range(6.0f, 8.0f), Vec2(-0.7f, 0.2f), random);
    for (int i = 0; i < 3; ++i)
        parasol(
            b,
            Vec3(random.range(-12.0f, -8.0f), 0.0f, 8.0f + 15.0f * static_cast<float>(i) + random.range(-3.0f, 3.0f)),
            random);
    // The full variant went into the seed, so two variants with the same remainder share these
    // features but not the seed.
    switch (variant % kSceneryVariants) {
        case 0:
            // At z 30 it stands between the second parasol, at 26 at most, and the third, at 35 at
            // least.
            lifeguard_tower(b, Vec3(-11.0f, 0.0f, 30.0f));
            break;
        case 1:
            huts(b, random);
            island(b, random);
            break;
        default:
            rocks(b, random);
            island(b, random);
            break;
    }
    return b.build();
}

}  // namespace art
