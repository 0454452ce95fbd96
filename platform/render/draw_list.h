#pragma once
// What one frame draws, worked out on the CPU without GL: the camera and the sun, every visible
// mesh renderer's submeshes, equal (material, mesh, submesh, culling) merged into instanced
// batches with their instances near to far, opaque batches grouped by shading and material (or,
// as an option, front to back by their nearest instance), transparent ones far to near, the
// faces each submesh may cull, and one soft ground shadow per shadow-casting object tree. All
// lists are kept between frames, so a steady scene allocates nothing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math.h"
#include "engine/render_data.h"
#include "render/bounds.h"
#include "render/face_culling.h"
#include "render/per_mesh_cache.h"

namespace engine {
class Runtime;
class Transform;
}  // namespace engine

namespace render {

// One draw: the same submesh with the same material at instance_count places, whose model
// matrices are instances()[first_instance ...].
struct DrawBatch {
    const engine::MeshRenderer* renderer;  // a renderer of the mesh, for its shared pointer
    const engine::Material* material;
    std::uint32_t first_index;
    std::uint32_t index_count;
    std::uint32_t first_instance;
    std::uint32_t instance_count;
    FaceCulling culling;
    float depth;  // of its nearest instance along the camera's view
};

// What the list may do to spare the GPU, for measuring what each saves (bench/render). Culling
// is on. Batches in front-to-back order are off: in a race their nearest instances put the
// ground's and the scenery's batches before what covers them, and the picture took more
// fragments (1.19 per pixel against 1.11 grouped by material; docs/decisions.md).
struct DrawOptions {
    bool cull_closed_meshes = true;
    bool front_to_back = false;
};

// A ground shadow: an ellipse centred at placement.xy (world x, z) with half sizes
// placement.zw, turned so that its length runs along axis.xy; axis.z is its darkness.
struct BlobInstance {
    engine::Vec4 placement;
    engine::Vec4 axis;
};

struct ShadowLook {
    float ground_height = 0.0f;   // the road plane the shadows lie on
    float darkness = 0.55f;       // of an object standing on the ground
    float fade_height = 3.0f;     // an object this far above the ground casts none
    float margin = 1.15f;         // the ellipse is this much larger than the footprint
    float max_half_size = 12.0f;  // larger footprints (scenery left casting) get none
};

class DrawList {
public:
    // Prefers an active camera on an object tagged "MainCamera", then any active camera.
    void build(const engine::Runtime& runtime, float aspect, const ShadowLook& shadow = {},
               const DrawOptions& options = {});

    const engine::Camera* camera() const { return camera_; }
    const engine::Light* sun() const { return sun_; }
    const engine::Mat4& view_projection() const { return view_projection_; }
    engine::Vec3 camera_position() const { return camera_position_; }

    std::span<const DrawBatch> opaque() const { return {batches_.data(), transparent_begin_}; }
    std::span<const DrawBatch> transparent() const {
        return std::span<const DrawBatch>(batches_).subspan(transparent_begin_);
    }
    const std::vector<engine::Mat4>& instances() const { return instances_; }
    const std::vector<BlobInstance>& blobs() const { return blobs_; }

    // Lets go of what was kept for meshes that no longer exist.
    void prune() {
        boxes_.prune();
        cullings_.prune();
    }

    std::size_t visible_renderers() const { return visible_renderers_; }
    std::size_t culled_renderers() const { return culled_renderers_; }

private:
    struct Item {
        const engine::MeshRenderer* renderer;
        const engine::Mesh* mesh;
        const engine::Material* material;
        std::uint32_t first_index;
        std::uint32_t index_count;
        FaceCulling culling;
        float depth;  // along the camera's view
        engine::Mat4 model;
    };
    // The footprint of one renderer in the frame of its tree's root (x across, z along).
    struct ShadowPart {
        const engine::Transform* root;
        engine::Vec2 root_position;
        engine::Vec2 root_forward;
        engine::Vec2 min, max;
        float bottom;
    };

    void find_camera_and_sun(const engine::Runtime& runtime);
    void collect(const engine::Runtime& runtime, bool cull_closed_meshes);
    void add_renderer(const engine::MeshRenderer& renderer, const Frustum& frustum, bool cull_closed_meshes);
    void add_shadow_part(const engine::MeshRenderer& renderer, const engine::Mat4& model, const Box& box);
    void make_batches(bool front_to_back);
    void make_blobs(const ShadowLook& shadow);

    const engine::Camera* camera_ = nullptr;
    const engine::Light* sun_ = nullptr;
    engine::Mat4 view_projection_{1.0f};
    engine::Vec3 camera_position_{0.0f};
    engine::Vec3 camera_forward_{0.0f, 0.0f, 1.0f};

    std::vector<Item> items_;
    std::vector<DrawBatch> batches_;
    std::size_t transparent_begin_ = 0;
    std::vector<engine::Mat4> instances_;
    std::vector<ShadowPart> shadow_parts_;
    std::vector<BlobInstance> blobs_;
    PerMeshCache<Box> boxes_;
    PerMeshCache<std::vector<FaceCulling>> cullings_;
    std::size_t visible_renderers_ = 0;
    std::size_t culled_renderers_ = 0;
};

}  // namespace render
