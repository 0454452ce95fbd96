#pragma once
// Meshes on the GPU: each mesh is uploaded once, the first time it is drawn (again only when its
// revision changes), and kept while the mesh lives. Its vertex array also reads model matrices, one per instance, from
// the renderer's instance buffer. Needs a current GL context.
#include <cstddef>
#include <memory>

#include <epoxy/gl.h>

#include "engine/render_data.h"
#include "render/per_mesh_cache.h"

namespace render {

class GpuMesh {
public:
    explicit GpuMesh(const engine::Mesh& mesh);
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    ~GpuMesh();

    // Binds the vertex array, with the instance matrices read from `instances` starting at
    // instance `first_instance`.
    void bind(GLuint instances, std::size_t first_instance) const;

private:
    GLuint vertex_array_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
};

class GpuMeshes {
public:
    const GpuMesh& get(const std::shared_ptr<const engine::Mesh>& mesh) {
        return cache_.get(mesh, [](const engine::Mesh& m) { return GpuMesh(m); });
    }
    void prune() { cache_.prune(); }
    std::size_t uploads() const { return cache_.made(); }
    std::size_t resident() const { return cache_.size(); }

private:
    PerMeshCache<GpuMesh> cache_;
};

}  // namespace render
