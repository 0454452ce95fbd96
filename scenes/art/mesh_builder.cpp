#include "scenes/art/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

using engine::Vec2;
using engine::Vec3;

Mesh_Builder::Mesh_Builder(std::string name, int slot_total)
    : m_Name(std::move(name)), m_Slots(static_cast<std::size_t>(std::max(slot_total, 1))) {}

Mesh_Builder& Mesh_Builder::slot(int index) {
    m_Slot = std::clamp(index, 0, static_cast<int>(m_Slots.size()) - 1);
    return *this;
}

void Mesh_Builder::face(const std::vector<Vec3>& corners, Vec3 inside) {
    Vec3 normal = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    if (glm::length(normal) < 1e-9f) return;  // a degenerate face (a taper down to an edge)
    normal = glm::normalize(normal);
    if (glm::dot(normal, corners[0] - inside) < 0.0f) normal = -normal;

    const auto first = static_cast<std::uint32_t>(m_Vertices.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        engine::Vertex v;
        v.position = corners[i];
        v.normal = normal;
        v.uv = Vec2(i == 1 || i == 2 ? 1.0f : 0.0f, i >= 2 ? 1.0f : 0.0f);
        m_Vertices.push_back(v);
    }
    std::vector<std::uint32_t>& indices = m_Slots[static_cast<std::size_t>(m_Slot)];
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
        indices.push_back(first);
        indices.push_back(first + i);
        indices.push_back(first + i + 1);
    }
}

Mesh_Builder& Mesh_Builder::box(Vec3 center, Vec3 size) {
    const Vec3 h = size * 0.5f;
    return taper(center - Vec3(0.0f, h.y, 0.0f), size.y, Taper{Vec2(h.x, h.z), Vec2(h.x, h.z), 0.0f});
}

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

Mesh_Builder& Mesh_Builder::cylinder(Vec3 center, float radius, float length, Axis axis, int segments) {
    segments = std::max(segments, 3);
    // Points on the rim in the plane across the axis, then placed by the axis.
    auto place = [&](float across_a, float across_b, float along) {
        switch (axis) {
            case Axis::X:
                return center + Vec3(along, across_a, across_b);
            case Axis::Y:
                return center + Vec3(across_a, along, across_b);
            case Axis::Z:
                break;
        }
        return center + Vec3(across_a, across_b, along);
    };
    const float half = length * 0.5f;
    std::vector<Vec3> near_cap, far_cap;
    for (int i = 0; i < segments; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const float a = radius * std::cos(angle), b = radius * std::sin(angle);
        near_cap.push_back(place(a, b, -half));
        far_cap.push_back(place(a, b, half));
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

Mesh_Builder& Mesh_Builder::flat(Vec3 center, Vec2 size) {
    const Vec2 h = size * 0.5f;
    face({center + Vec3(-h.x, 0, -h.y), center + Vec3(h.x, 0, -h.y), center + Vec3(h.x, 0, h.y),
          center + Vec3(-h.x, 0, h.y)},
         center - Vec3(0.0f, 1.0f, 0.0f));
    return *this;
}

std::shared_ptr<const engine::Mesh> Mesh_Builder::build() const {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = m_Name;
    mesh->vertices = m_Vertices;
    for (const std::vector<std::uint32_t>& indices : m_Slots) {
        const auto first = static_cast<std::uint32_t>(mesh->indices.size());
        mesh->indices.insert(mesh->indices.end(), indices.begin(), indices.end());
        mesh->submeshes.emplace_back(first, static_cast<std::uint32_t>(indices.size()));
    }
    return mesh;
}

}  // namespace art
