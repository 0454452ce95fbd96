/*
 * Decides for an index range of a mesh whether it is a closed, consistently wound surface, and if
 * so which way it faces. Corners are merged by rounded position first, so that neighbouring
 * triangles share edges even when they don't share vertices. The directed edges then show whether
 * the surface is closed, and the sign of its volume gives the side. A range that fails a check
 * yields None, which draws both sides.
 */
#include "render/face_culling.h"

#include <cmath>
#include <unordered_map>

#include <glm/glm.hpp>

namespace render {

namespace {

// Corners closer than this are one corner: flat-shaded faces have their own vertices.
constexpr float kWeld = 1e-4f;

struct CornerKey {
    long long x, y, z;
    bool operator==(const CornerKey&) const = default;
};
struct CornerHash {
    std::size_t operator()(const CornerKey& k) const {
        return std::hash<long long>()(k.x * 73856093LL ^ k.y * 19349663LL ^ k.z * 83492791LL);
    }
};

// With a weld of 1e-4, x = 0.50003 and x = 0.49998 both round to 5000 and fall on one corner.
CornerKey key_of(engine::Vec3 p) {
    return {std::llround(p.x / kWeld), std::llround(p.y / kWeld), std::llround(p.z / kWeld)};
}

}  // namespace

FaceCulling culling_of(const engine::Mesh& mesh, std::uint32_t first, std::uint32_t count) {
    if (count < 12 || first + count > mesh.indices.size()) return FaceCulling::None;  // a tetrahedron at least
    std::unordered_map<CornerKey, std::uint32_t, CornerHash> corners;
    auto corner = [&](std::uint32_t index) {
        // emplace leaves a known corner's number alone; a new corner gets the next one, counted
        // from 0.
        return corners.emplace(key_of(mesh.vertices[index].position), static_cast<std::uint32_t>(corners.size()))
            .first->second;
    };
    // Each directed edge, counted: a closed, consistently wound surface has each once, and its
    // reverse once.
    std::unordered_map<std::uint64_t, int> edges;
    auto edge = [](std::uint32_t a, std::uint32_t b) { return (std::uint64_t{a} << 32) | b; };
    double volume = 0.0;
    for (std::uint32_t i = first; i + 2 < first + count; i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size())
            return FaceCulling::None;
        const std::uint32_t ca = corner(a), cb = corner(b), cc = corner(c);
        if (ca == cb || cb == cc || cc == ca) continue;  // no area: no side to see
        for (auto [from, to] : {std::pair{ca, cb}, {cb, cc}, {cc, ca}})
            if (++edges[edge(from, to)] > 1) return FaceCulling::None;
        const engine::Vec3 pa = mesh.vertices[a].position, pb = mesh.vertices[b].position,
                           pc = mesh.vertices[c].position;
        // Adds six times the signed volume of the tetrahedron from the origin to this triangle. On
        // a closed surface the parts outside it cancel, so the sign of the sum holds wherever the
        // origin lies.
        volume += static_cast<double>(glm::dot(pa, glm::cross(pb, pc)));
    }
    if (edges.empty()) return FaceCulling::None;
    for (const auto& [directed, uses] : edges) {
        const auto from = static_cast<std::uint32_t>(directed >> 32), to = static_cast<std::uint32_t>(directed);
        if (!edges.contains(edge(to, from))) return FaceCulling::None;
    }
    if (std::abs(volume) < 1e-9) return FaceCulling::None;  // flat: both sides can be seen
    return volume > 0.0 ? FaceCulling::Outward : FaceCulling::Inward;
}

std::vector<FaceCulling> submesh_culling(const engine::Mesh& mesh) {
    const auto whole = static_cast<std::uint32_t>(mesh.indices.size());
    std::vector<FaceCulling> culling;
    if (mesh.submeshes.empty()) {
        culling.push_back(mesh.revision > 0 ? FaceCulling::None : culling_of(mesh, 0, whole));
        return culling;
    }
    // Each range is examined alone, so a box whose lid is a second submesh gets None twice. Ranges
    // past the end still get an entry, because add_renderer looks them up by submesh number.
    for (auto [first, count] : mesh.submeshes)
        culling.push_back(mesh.revision > 0 || first >= whole
                              ? FaceCulling::None
                              : culling_of(mesh, first, std::min(count, whole - first)));
    return culling;
}

}  // namespace render
