/*
 * Builds meshes out of simple solids, lofted bodies and flat panels, gathering vertices in one
 * shared list and triangle indices in one list per material slot. Slot, tint and placement are
 * sticky state that each later shape picks up, so they must be set before the shape they apply to,
 * with the tint after the slot. Every shape works out its corners in local space and hands them to
 * face, together with a point on the inner side. There the corners are placed, given a flat normal
 * and wound outwards, so shapes may list them in either direction. Finally build joins the slot
 * lists into submeshes.
 */
#include "scenes/art/mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

namespace art {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// The hexagon of a section, counter-clockwise seen from +z.
std::array<Vec3, 6> corners_of(const Section& s, float center_x) {
    // A negative bottom_half means "not given" and narrows the sill a little: a half of 0.9 gives
    // 0.828. Zero is a real value and closes the underside to a line.
    const float bottom_half = s.bottom_half < 0.0f ? s.half * 0.92f : s.bottom_half;
    // The waist is a fraction of the height, not a length: bottom 0.2, top 1.2 and waist 0.4 put
    // the widest line at 0.6.
    const float waist_y = s.bottom + (s.top - s.bottom) * s.waist;
    return {Vec3(center_x - bottom_half, s.bottom, s.z), Vec3(center_x + bottom_half, s.bottom, s.z),
            Vec3(center_x + s.half, waist_y, s.z),       Vec3(center_x + s.top_half, s.top, s.z),
            Vec3(center_x - s.top_half, s.top, s.z),     Vec3(center_x - s.half, waist_y, s.z)};
}

}  // namespace

engine::Mat4 at(Vec3 position) { return glm::translate(engine::Mat4(1.0f), position); }

// The point is rotated about its own origin first and moved afterwards, so the position is not
// swung around by the angle. The axis may have any length except zero, which cannot be normalized.
engine::Mat4 turned(Vec3 position, float degrees, Vec3 axis) {
    return glm::rotate(at(position), glm::radians(degrees), glm::normalize(axis));
}

// At least one slot exists even for a total of zero or less, which keeps the upper bound of the
// clamp in slot() from going negative.
Mesh_Builder::Mesh_Builder(std::string name, int slot_total)
    : m_Name(std::move(name)), m_Slots(static_cast<std::size_t>(std::max(slot_total, 1))) {}

// An index out of range lands in the nearest slot. The tint goes back to white so that one part's
// colour does not leak into the next; the placement stays as it was.
Mesh_Builder& Mesh_Builder::slot(int index) {
    m_Slot = std::clamp(index, 0, static_cast<int>(m_Slots.size()) - 1);
    m_Tint = engine::Vec4(1.0f);
    return *this;
}

Mesh_Builder& Mesh_Builder::tint(engine::Vec4 color) {
    m_Tint = color;
    return *this;
}

Mesh_Builder& Mesh_Builder::place(const engine::Mat4& placement) {
    m_Placement = placement;
    return *this;
}

void Mesh_Builder::face(const std::vector<Vec3>& local_corners, Vec3 local_inside) {
    std::vector<Vec3> corners;
    corners.reserve(local_corners.size());
    for (const Vec3& c : local_corners) corners.emplace_back(m_Placement * engine::Vec4(c, 1.0f));
    // The inner point goes through the same placement as the corners, so even a mirroring
    // placement still ends up with outward faces.
    const Vec3 inside(m_Placement * engine::Vec4(local_inside, 1.0f));

    // Newell's normal: right for any polygon, even with corners that coincide (a section
    // closed to a line) or that do not quite lie in one plane (a twisted loft face).
    Vec3 normal(0.0f);
    for (std::size_t i = 0; i < corners.size(); ++i)
        normal += glm::cross(corners[i], corners[(i + 1) % corners.size()]);
    // Returning before any vertex is added leaves no orphans behind, and keeps normalize from
    // dividing by zero.
    if (glm::length(normal) < 1e-9f) return;  // no area: a taper down to an edge
    normal = glm::normalize(normal);
    Vec3 centre(0.0f);
    for (const Vec3& c : corners) centre += c;
    centre /= static_cast<float>(corners.size());
    // Wound counter-clockwise seen from outside, so that closed solids may cull their backs.
    const bool turned = glm::dot(normal, centre - inside) < 0.0f;
    if (turned) normal = -normal;

    // The corners are added afresh for each face and not shared with its neighbours, which gives
    // hard edges between flat-shaded faces.
    const auto first = static_cast<std::uint32_t>(m_Vertices.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        engine::Vertex v;
        v.position = corners[i];
        v.normal = normal;
        v.color = m_Tint;
        // A four-cornered face gets the full square (0,0), (1,0), (1,1), (0,1); corners past the
        // fourth repeat (0,1).
        v.uv = Vec2(i == 1 || i == 2 ? 1.0f : 0.0f, i >= 2 ? 1.0f : 0.0f);
        m_Vertices.push_back(v);
    }
    std::vector<std::uint32_t>& indices = m_Slots[static_cast<std::size_t>(m_Slot)];
    // A fan from the first corner, which suits convex outlines only. A quad gives 0,1,2 and 0,2,3,
    // or 0,2,1 and 0,3,2 when turned.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
        indices.push_back(first);
        indices.push_back(first + (turned ? i + 1 : i));
        indices.push_back(first + (turned ? i : i + 1));
    }
}

Mesh_Builder& Mesh_Builder::box(Vec3 center, Vec3 size) {
    const Vec3 h = size * 0.5f;
    // A taper stands on its base, so the centre is lowered by half the height: centre y 2 and size
    // y 2 start at y 1.
    return taper(center - Vec3(0.0f, h.y, 0.0f), size.y, Taper{Vec2(h.x, h.z), Vec2(h.x, h.z), 0.0f});
}

// The second component of both half sizes runs along z. A top shrunk to a point or an edge loses
// its top face in face(), while sides that still have area remain.
Mesh_Builder& Mesh_Builder::taper(Vec3 base, float height, const Taper& shape) {
    const Vec2 b = shape.bottom_half;
    const Vec2 t = shape.top_half;
    const Vec3 top = base + Vec3(0.0f, height, shape.top_shift_z);
    // Bottom corners 0..3 and top corners 4..7, counter-clockwise seen from above.
    const std::array<Vec3, 8> c{
        base + Vec3(-b.x, 0, -b.y), base + Vec3(b.x, 0, -b.y), base + Vec3(b.x, 0, b.y), base + Vec3(-b.x, 0, b.y),
        top + Vec3(-t.x, 0, -t.y),  top + Vec3(t.x, 0, -t.y),  top + Vec3(t.x, 0, t.y),  top + Vec3(-t.x, 0, t.y),
    };
    const Vec3 inside = (base + top) * 0.5f;
    face({c[0], c[1], c[2], c[3]}, inside);  // bottom
    face({c[4], c[5], c[6], c[7]}, inside);  // top
    face({c[0], c[1], c[5], c[4]}, inside);  // back
    face({c[3], c[2], c[6], c[7]}, inside);  // front
    face({c[0], c[3], c[7], c[4]}, inside);  // left
    face({c[1], c[2], c[6], c[5]}, inside);  // right
    return *this;
}

Mesh_Builder& Mesh_Builder::loft(std::span<const Section> sections, float center_x) {
    if (sections.size() < 2) return *this;
    auto middle = [center_x](const Section& s) { return Vec3(center_x, (s.bottom + s.top) * 0.5f, s.z); };
    for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
        const auto a = corners_of(sections[i], center_x);
        const auto b = corners_of(sections[i + 1], center_x);
        // Each stretch uses its own middle, so a body that rises or dips along its length still
        // has its faces turned the right way.
        const Vec3 inside = (middle(sections[i]) + middle(sections[i + 1])) * 0.5f;
        for (std::size_t k = 0; k < a.size(); ++k) {
            const std::size_t n = (k + 1) % a.size();
            // Corner k of one section joins corner k of the next, so corners_of must keep the same
            // order for every section.
            face({a[k], a[n], b[n], b[k]}, inside);
        }
    }
    const auto back = corners_of(sections.front(), center_x);
    const auto front = corners_of(sections.back(), center_x);
    const Vec3 inside = (middle(sections.front()) + middle(sections.back())) * 0.5f;
    face({back.begin(), back.end()}, inside);
    face({front.begin(), front.end()}, inside);
    return *this;
}

Mesh_Builder& Mesh_Builder::cylinder(Vec3 center, float radius, float length, Axis axis, int segments) {
    segments = std::max(segments, 3);
    // Points on the rim in the plane across the axis, then placed by the axis.
    auto place_on_axis = [&](float across_a, float across_b, float along) {
        switch (axis) {
            case Axis::X:
                return center + Vec3(along, across_a, across_b);
            case Axis::Y:
                return center + Vec3(across_a, along, across_b);
            case Axis::Z:
                break;
        }
        // Axis::Z leaves the switch and ends here. The Y case runs round its rim the other way
        // from X and Z, which face() evens out.
        return center + Vec3(across_a, across_b, along);
    };
    const float half = length * 0.5f;
    std::vector<Vec3> near_cap, far_cap;
    for (int i = 0; i < segments; ++i) {
        const float angle = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const float a = radius * std::cos(angle);
        const float b = radius * std::sin(angle);
        near_cap.push_back(place_on_axis(a, b, -half));
        far_cap.push_back(place_on_axis(a, b, half));
    }
    face(near_cap, center);
    face(far_cap, center);
    for (int i = 0; i < segments; ++i) {
        const auto j = static_cast<std::size_t>((i + 1) % segments);
        const auto k = static_cast<std::size_t>(i);
        face({near_cap[k], near_cap[j], far_cap[j], far_cap[k]}, center);
    }
    return *this;
}

Mesh_Builder& Mesh_Builder::cone(Vec3 base, float base_radius, float top_radius, float height, int segments) {
    segments = std::max(segments, 3);
    std::vector<Vec3> bottom, top;
    for (int i = 0; i < segments; ++i) {
        const float angle = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const Vec3 across(std::cos(angle), 0.0f, std::sin(angle));
        bottom.push_back(base + across * base_radius);
        top.push_back(base + Vec3(0.0f, height, 0.0f) + across * top_radius);
    }
    const Vec3 inside = base + Vec3(0.0f, height * 0.5f, 0.0f);
    face(bottom, inside);
    // With a top radius of zero the sides meet in a point and there is no cap to draw.
    if (top_radius > 0.0f) face(top, inside);
    for (int i = 0; i < segments; ++i) {
        const auto j = static_cast<std::size_t>((i + 1) % segments);
        const auto k = static_cast<std::size_t>(i);
        face({bottom[k], bottom[j], top[j], top[k]}, inside);
    }
    return *this;
}

Mesh_Builder& Mesh_Builder::sphere(Vec3 center, float radius, int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    auto point = [&](int ring, int segment) {
        // Ring 0 is the bottom pole and the last ring the top one; 4 rings step by 45 degrees. At
        // the poles two corners of a quad practically coincide, leaving a triangle.
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
        const float around = kTau * static_cast<float>(segment) / static_cast<float>(segments);
        return center +
               radius * Vec3(std::sin(polar) * std::cos(around), -std::cos(polar), std::sin(polar) * std::sin(around));
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int s = 0; s < segments; ++s)
            face({point(ring, s), point(ring, s + 1), point(ring + 1, s + 1), point(ring + 1, s)}, center);
    return *this;
}

Mesh_Builder& Mesh_Builder::flat(Vec3 center, Vec2 size) {
    const Vec2 h = size * 0.5f;
    face({center + Vec3(-h.x, 0, -h.y), center + Vec3(h.x, 0, -h.y), center + Vec3(h.x, 0, h.y),
          center + Vec3(-h.x, 0, h.y)},
         center - Vec3(0.0f, 1.0f, 0.0f));
    return *this;
}

Mesh_Builder& Mesh_Builder::panel(Vec3 center, Vec2 size, Vec3 facing) {
    const Vec2 h = size * 0.5f;
    // Across the facing: z for a panel facing along x, x for one facing along z.
    const Vec3 across = std::abs(facing.x) > 0.5f ? Vec3(0.0f, 0.0f, h.x) : Vec3(h.x, 0.0f, 0.0f);
    const Vec3 up(0.0f, h.y, 0.0f);
    face({center - across - up, center + across - up, center + across + up, center - across + up}, center - facing);
    return *this;
}

std::shared_ptr<const engine::Mesh> Mesh_Builder::build() const {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = m_Name;
    mesh->vertices = m_Vertices;
    for (const std::vector<std::uint32_t>& indices : m_Slots) {
        const auto first = static_cast<std::uint32_t>(mesh->indices.size());
        mesh->indices.insert(mesh->indices.end(), indices.begin(), indices.end());
        // An empty slot still gets its submesh, so submesh numbers match slot numbers: lists of 6,
        // 0 and 12 indices give (0,6), (6,0) and (6,12).
        mesh->submeshes.emplace_back(first, static_cast<std::uint32_t>(indices.size()));
    }
    return mesh;
}

}  // namespace art
