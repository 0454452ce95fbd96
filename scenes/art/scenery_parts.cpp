/*
 * Draws palms, trees and street lamps into a caller's scenery mesh, and supplies the random
 * numbers that vary the plants. The pieces go through solid() and glow(), which pick the slot, and
 * leave that slot and tint selected when they return. Palms and trees draw from the caller's
 * Scenery_Random, so the order in which pieces are added decides how the later ones look.
 */
#include "scenes/art/scenery_parts.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace art {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Vec3 kBark{0.52f, 0.38f, 0.24f};
constexpr Vec3 kBarkRing{0.44f, 0.31f, 0.19f};
constexpr Vec3 kFrond{0.22f, 0.58f, 0.20f};
constexpr Vec3 kFrondLight{0.32f, 0.68f, 0.24f};
constexpr Vec3 kCoconut{0.40f, 0.28f, 0.12f};
constexpr Vec3 kLeafy{0.28f, 0.58f, 0.24f};
constexpr Vec3 kLampMetal{0.32f, 0.34f, 0.38f};

Mat4 turn(const Mat4& m, float degrees, Vec3 axis) { return glm::rotate(m, glm::radians(degrees), axis); }

// Turns the y axis onto `direction`.
Mat4 up_along(Vec3 origin, Vec3 direction) {
    const Vec3 up(0.0f, 1.0f, 0.0f);
    const Vec3 axis = glm::cross(up, direction);
    // `direction` must have unit length, since the dot product is taken as a cosine. The clamp
    // stops rounding from pushing it past 1, where acos gives NaN.
    const float angle = std::acos(std::clamp(glm::dot(up, direction), -1.0f, 1.0f));
    // Along the y axis the cross product is zero and could not be normalised; an upright trunk
    // piece needs no turn.
    if (glm::length(axis) < 1e-5f) return at(origin);
    return glm::rotate(at(origin), angle, glm::normalize(axis));
}

}  // namespace

float Scenery_Random::unit() {
    // One xorshift step. Adding or removing a draw anywhere shifts the numbers that every later
    // caller of the same generator gets.
    m_State ^= m_State << 13;
    m_State ^= m_State >> 17;
    m_State ^= m_State << 5;
    // The top 24 bits fit a float exactly, so the largest result is (2^24 - 1) / 2^24 and 1 is
    // never reached by rounding.
    return static_cast<float>(m_State >> 8) / static_cast<float>(1u << 24);
}

Mesh_Builder& solid(Mesh_Builder& b, Vec3 color) { return b.slot(static_cast<int>(Scenery_Slot::Solid)).tint(color); }

Mesh_Builder& glow(Mesh_Builder& b) { return b.slot(static_cast<int>(Scenery_Slot::Glow)); }

void palm(Mesh_Builder& b, Vec3 base, float height, Vec2 lean, Scenery_Random& random) {
    constexpr int kSegments = 4;
    const float bend = std::min(glm::length(lean), 1.0f) * 0.6f;  // radians of curve over the trunk
    // A palm without lean has no direction to normalise; +x stands in, and with a bend of 0 it has
    // no effect.
    const Vec3 toward = glm::length(lean) > 1e-4f ? glm::normalize(Vec3(lean.x, 0.0f, lean.y)) : Vec3(1.0f, 0.0f, 0.0f);
    Vec3 point = base;
    for (int i = 0; i < kSegments; ++i) {
        // Each segment takes the angle at its middle: a full bend of 0.6 gives 0.075, 0.225, 0.375
        // and 0.525 radians. `height` is measured along the trunk, so a leaning palm's crown ends
        // up lower.
        const float angle = bend * (static_cast<float>(i) + 0.5f) / kSegments;
        const Vec3 direction = toward * std::sin(angle) + Vec3(0.0f, std::cos(angle), 0.0f);
        const float length = height / kSegments;
        // Each piece starts with the radius the one below ended on, from 0.24 at the foot to 0.12
        // at the crown; the 2% of extra length hides the joints.
        const float r0 = 0.24f - 0.03f * static_cast<float>(i);
        solid(b, i % 2 == 0 ? kBark : kBarkRing)
            .place(up_along(point, direction))
            .cone(Vec3(0.0f), r0, r0 - 0.03f, length * 1.02f, 6);
        point += direction * length;
    }
    const float spin = random.range(0.0f, 360.0f);
    for (int f = 0; f < 7; ++f) {
        const Mat4 yaw = turn(at(point), spin + 360.0f * static_cast<float>(f) / 7.0f, Vec3(0.0f, 1.0f, 0.0f));
        // Less than 90 degrees from upright, so the inner half of the frond rises 10 to 25 degrees
        // above level. The outer half turns past 90 and droops by 25 to 45.
        const Mat4 inner = turn(yaw, 90.0f - random.range(10.0f, 25.0f), Vec3(1.0f, 0.0f, 0.0f));
        const float inner_length = random.range(1.2f, 1.6f);
        solid(b, f % 2 == 0 ? kFrond : kFrondLight)
            .place(inner)
            .taper(Vec3(0.0f), inner_length, Taper{Vec2(0.12f, 0.02f), Vec2(0.32f, 0.02f), 0.0f});
        // The far end of the inner half in mesh coordinates. The outer half starts there, with the
        // same 0.32 half width.
        const Vec3 tip(inner * engine::Vec4(0.0f, inner_length, 0.0f, 1.0f));
        const Mat4 outer = turn(turn(at(tip), spin + 360.0f * static_cast<float>(f) / 7.0f, Vec3(0.0f, 1.0f, 0.0f)),
                                90.0f + random.range(25.0f, 45.0f), Vec3(1.0f, 0.0f, 0.0f));
        b.place(outer).taper(Vec3(0.0f), random.range(1.3f, 1.8f), Taper{Vec2(0.32f, 0.02f), Vec2(0.04f, 0.02f), 0.0f});
    }
    // The coconuts are given in mesh coordinates, so the last frond's transform must go. Their
    // step of 2.1 radians is about a third of a turn.
    b.unplace();
    for (int c = 0; c < 3; ++c) {
        const float a = 2.1f * static_cast<float>(c);
        solid(b, kCoconut).sphere(point + Vec3(0.22f * std::cos(a), -0.25f, 0.22f * std::sin(a)), 0.13f, 3, 5);
    }
}

void tree(Mesh_Builder& b, Vec3 base, float height, Scenery_Random& random) {
    solid(b, kBark).cone(base, 0.16f, 0.11f, height * 0.55f, 6);
    // Drawn once, so both balls of the crown share a shade. The lower ball reaches down to 0.4 of
    // the height and hides the trunk's end at 0.55.
    const Vec3 shade = kLeafy * random.range(0.85f, 1.1f);
    solid(b, shade)
        .sphere(base + Vec3(0.0f, height * 0.68f, 0.0f), height * 0.28f, 3, 7)
        .sphere(base + Vec3(0.35f, height * 0.85f, 0.2f), height * 0.2f, 3, 6);
}

void street_lamp(Mesh_Builder& b, Vec3 base, float side) {
    constexpr float kHeight = 8.0f;
    constexpr float kReach = 2.4f;
    // The minus sign turns the arm towards the road: a lamp on the left (side -1) reaches 2.4
    // towards +x. The glowing panel's top, at 7.78, meets the underside of the lamp head.
    solid(b, kLampMetal)
        .cone(base, 0.14f, 0.08f, kHeight, 6)
        .box(base + Vec3(-side * kReach * 0.5f, kHeight - 0.05f, 0.0f), Vec3(kReach, 0.12f, 0.12f))
        .box(base + Vec3(-side * (kReach - 0.1f), kHeight - 0.15f, 0.0f), Vec3(0.75f, 0.14f, 0.34f));
    glow(b).box(base + Vec3(-side * (kReach - 0.1f), kHeight - 0.25f, 0.0f), Vec3(0.6f, 0.06f, 0.26f));
}

}  // namespace art
