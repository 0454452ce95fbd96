/*
 * Builds simple meshes and a plain coloured material from numbers alone. The boxes come from one
 * shared helper, which appends a box's vertices and indices to a mesh and returns the index range
 * that becomes a submesh, so several boxes can live in one mesh. The plane writes its own four
 * corners. Each maker fills a new object and returns it as a shared pointer to const, so callers
 * can share it but not change it.
 */
#include "test_shapes.h"

#include <array>
#include <cstdint>

namespace render_test {

namespace {

// Appends a unit box shifted by `offset` and returns its index range.
std::pair<std::uint32_t, std::uint32_t> add_box(engine::Mesh& mesh, engine::Vec3 offset) {
    const auto first = static_cast<std::uint32_t>(mesh.indices.size());
    const std::array<engine::Vec3, 6> normals = {{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    for (engine::Vec3 n : normals) {
        // Two axes across the face, so that its four corners are n/2 ± u/2 ± v/2.
        engine::Vec3 u = n.x != 0 ? engine::Vec3(0, 1, 0) : engine::Vec3(1, 0, 0);
        // With v = n × u, the cross product u × v is n again, so the corners below run
        // counter-clockwise seen from outside on all six faces.
        engine::Vec3 v = glm::cross(n, u);
        // Corners are not shared between faces, because each needs its own normal: a box has 24
        // vertices, and base is where this face's four begin.
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (auto [a, b] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
            engine::Vertex vertex;
            vertex.position = offset + 0.5f * (n + static_cast<float>(a) * u + static_cast<float>(b) * v);
            vertex.normal = n;
            vertex.uv = {a < 0 ? 0.0f : 1.0f, b < 0 ? 0.0f : 1.0f};
            mesh.vertices.push_back(vertex);
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
    }
    // The start and the count, not the end: the second box in a mesh gives {36, 36}.
    return {first, static_cast<std::uint32_t>(mesh.indices.size()) - first};
}

}  // namespace

std::shared_ptr<const engine::Mesh> make_box(std::string name) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = std::move(name);
    mesh->submeshes.push_back(add_box(*mesh, engine::Vec3(0.0f)));
    return mesh;
}

std::shared_ptr<const engine::Mesh> make_box_row(int count) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "BoxRow";
    // The boxes are one unit wide and one apart, so neighbours touch: box 0 ends at x = 0.5, where
    // box 1 begins. A count of 0 gives a mesh with no submeshes.
    for (int i = 0; i < count; ++i)
        mesh->submeshes.push_back(add_box(*mesh, engine::Vec3(static_cast<float>(i), 0, 0)));
    return mesh;
}

std::shared_ptr<const engine::Mesh> make_plane(float width, float length, std::string name) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = std::move(name);
    for (auto [a, b] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        engine::Vertex vertex;
        vertex.position = {0.5f * width * static_cast<float>(a), 0.0f, 0.5f * length * static_cast<float>(b)};
        vertex.uv = {a < 0 ? 0.0f : 1.0f, b < 0 ? 0.0f : 1.0f};
        mesh->vertices.push_back(vertex);
    }
    mesh->indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

std::shared_ptr<const engine::Material> make_material(std::string name, engine::Vec4 color) {
    auto material = std::make_shared<engine::Material>();
    material->name = std::move(name);
    material->color = color;
    return material;
}

}  // namespace render_test
