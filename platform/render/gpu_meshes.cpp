/*
 * Uploads a mesh's vertices and indices into buffers and records their layout in a vertex array.
 * The constructor fixes everything that belongs to the mesh, while bind() supplies the
 * per-instance matrix pointers, which change with each batch. An object owns its three GL ids, and
 * moving hands them on so that they are deleted once.
 */
#include "render/gpu_meshes.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/math.h"
#include "render/shader_sources.h"

namespace render {

namespace {

// With a buffer bound, GL takes the pointer argument as a byte offset into it.
const void* byte_offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

GpuMesh::GpuMesh(const engine::Mesh& mesh) {
    glGenVertexArrays(1, &vertex_array_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vertex_array_);

    // Each attribute pointer remembers the array buffer bound when it is set, so this binding must
    // come before the attribute calls.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(engine::Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(engine::Vertex));
    auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, byte_offset(offset));
    };
    attribute(kAttribPosition, 3, offsetof(engine::Vertex, position));
    attribute(kAttribNormal, 3, offsetof(engine::Vertex, normal));
    attribute(kAttribColor, 4, offsetof(engine::Vertex, color));
    attribute(kAttribUv, 2, offsetof(engine::Vertex, uv));
    // A matrix attribute takes four locations, one per column. Divisor 1 advances them once per
    // instance instead of once per vertex.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kAttribModelColumn0 + column);
        glVertexAttribDivisor(kAttribModelColumn0 + column, 1);
    }

    // The index buffer binding is stored in the vertex array, so it is made while that array is
    // still bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// The source is left with zeros, which its destructor takes as nothing to delete.
GpuMesh::GpuMesh(GpuMesh&& other) noexcept
    : vertex_array_(std::exchange(other.vertex_array_, 0)),
      vertices_(std::exchange(other.vertices_, 0)),
      indices_(std::exchange(other.indices_, 0)) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
    std::swap(vertex_array_, other.vertex_array_);
    std::swap(vertices_, other.vertices_);
    std::swap(indices_, other.indices_);
    return *this;  // `other` takes the old buffers away and deletes them
}

GpuMesh::~GpuMesh() {
    if (!vertex_array_) return;
    glDeleteVertexArrays(1, &vertex_array_);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
}

// With 64-byte matrices, first instance 3 and column 2 give offset 3 * 64 + 2 * 16 = 224. The
// vertex array is left bound for the draw.
void GpuMesh::bind(GLuint instances, std::size_t first_instance) const {
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    // GL ES 3.0 has no base instance, so the batch's first matrix is reached by the pointer.
    constexpr auto stride = static_cast<GLsizei>(sizeof(engine::Mat4));
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kAttribModelColumn0 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              byte_offset(first_instance * sizeof(engine::Mat4) + column * sizeof(engine::Vec4)));
}

}  // namespace render
