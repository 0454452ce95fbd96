#pragma once
// The 3D renderer: draws a runtime's scene under its camera into the current GL framebuffer.
// Every visible mesh renderer's submeshes with their materials, lit by the sun (the first
// active directional light) with a soft sky and ground ambient and a highlight, fading into the
// camera's background colour with distance (fog), emissive colour added unlit, materials marked
// cheap with light per vertex, soft ground shadows under shadow casters; then the frame passes.
// Needs a current GL context for its whole life.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/math.h"
#include "render/draw_list.h"
#include "render/frame_fingerprint.h"
#include "render/frame_pass.h"
#include "render/gpu_meshes.h"
#include "render/quality_governor.h"
#include "render/scene_target.h"
#include "render/shader_prelude.h"
#include "render/texture_cache.h"

namespace engine {
class Runtime;
}

namespace render {

class GlProgram;

// How a scene is lit, the same for every scene until scenes can say otherwise.
struct Look {
    engine::Vec3 sky_ambient{0.46f, 0.50f, 0.58f};
    engine::Vec3 ground_ambient{0.26f, 0.24f, 0.22f};
    // Towards the sun when the scene has no directional light: high, behind and right of a
    // camera that looks along +z.
    engine::Vec3 default_sun_direction{0.35f, 0.85f, -0.4f};
    engine::Vec3 default_sun_color{1.0f, 0.97f, 0.9f};
    // Fog runs between these fractions of the camera's far plane, so that objects fade in
    // instead of popping up at the far plane.
    float fog_start = 0.3f;
    float fog_end = 1.0f;
    ShadowLook shadow;
};

struct DrawStats {
    int draw_calls = 0;
    int batches = 0;
    int instances = 0;
    int blobs = 0;
    int visible_renderers = 0;
    int culled_renderers = 0;
    // Fragments that passed the depth test in the 3D picture, per pixel of it, of the last frame
    // whose count has come back (0 until then, or while not counted).
    double fragments_per_pixel = 0.0;
};

class Renderer {
public:
    // None, with the reason in `error`, when the shaders do not build on this GL.
    static std::unique_ptr<Renderer> create(GlslTarget target, std::string& error);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    enum class Redraw { Always, WhenChanged };
    // Draws one frame of the scene into the window's framebuffer of width × height pixels; with
    // WhenChanged, only when it would look different from the last frame drawn. True when drawn.
    bool draw(engine::Runtime& runtime, int width, int height, Redraw redraw = Redraw::Always);
    // How the 3D picture is drawn from the next frame on: multisampled, or at a lower
    // resolution and scaled up; the canvas is always drawn at the window's resolution.
    void set_quality(RenderQuality quality) { quality_ = quality; }
    RenderQuality quality() const { return quality_; }
    // What the draw list may do to spare the GPU (all of it unless a measurement says otherwise).
    void set_draw_options(const DrawOptions& options) { draw_options_ = options; }
    // Counts the 3D picture's fragments (DrawStats::fragments_per_pixel), read a frame late so
    // that nothing waits for the GPU.
    void count_fragments(bool on) { count_fragments_ = on; }
    // One line drawn over everything at the top left (the frame-time display); empty: none.
    void set_overlay_text(const std::string* text) { overlay_text_ = text; }

    // Passes stay registered until removed; the renderer does not own them.
    void add_pass(FramePass& pass) { passes_.push_back(&pass); }
    void remove_pass(FramePass& pass);

    Look& look() { return look_; }
    const DrawStats& stats() const { return stats_; }
    const DrawList& draw_list() const { return list_; }
    // Meshes uploaded since the renderer was made (each mesh once) and meshes now on the GPU.
    std::size_t mesh_uploads() const { return meshes_.uploads(); }
    std::size_t meshes_resident() const { return meshes_.resident(); }

private:
    struct MeshUniforms {
        GLint view_projection, camera_position, sun_direction, sun_color, sky_ambient, ground_ambient;
        GLint fog_color, fog_range, color, emission, texture;
    };
    struct BlobUniforms {
        GLint view_projection, ground_height, camera_position, fog_range;
    };
    struct Shading {
        std::unique_ptr<GlProgram> program;
        MeshUniforms uniforms;
    };

    Renderer() = default;
    void set_frame_uniforms(const Shading& shading, const engine::Vec3& fog_color, const engine::Vec2& fog_range) const;
    void draw_batches(engine::Runtime& runtime, std::span<const DrawBatch> batches);
    void draw_blobs(const engine::Vec2& fog_range);
    void set_culling(FaceCulling culling);
    // Starts this frame's fragment count and takes in the one of the frame before.
    void begin_fragment_count(int pixels);
    void end_fragment_count();
    void run_passes(FramePass::Stage stage, FrameContext& frame);
    void draw_scene(engine::Runtime& runtime, FrameContext& frame);
    // What the frame would show, passes included (they prepare their drawing here).
    std::uint64_t fingerprint_frame(FrameContext& frame);
    template <class T>
    void upload(GLuint buffer, const std::vector<T>& data, std::size_t& capacity);

    Look look_;
    DrawList list_;
    GpuMeshes meshes_;
    std::unique_ptr<TextureCache> textures_;
    // The mesh shader's variants: full or cheap shading, with or without a texture.
    const Shading& shading_for(const engine::Material& material) const {
        return shadings_[(material.cheap ? 2u : 0u) + (material.texture.empty() ? 0u : 1u)];
    }
    std::array<Shading, 4> shadings_;
    std::unique_ptr<GlProgram> blob_program_;
    BlobUniforms blob_uniforms_{};
    GLuint instances_ = 0;
    std::size_t instance_capacity_ = 0;
    GLuint blob_vertex_array_ = 0;
    GLuint blob_corners_ = 0;
    GLuint blob_instances_ = 0;
    std::size_t blob_capacity_ = 0;
    std::vector<FramePass*> passes_;
    RenderQuality quality_{0, 1.0f};
    SceneTarget scene_target_;
    const std::string* overlay_text_ = nullptr;
    DrawStats stats_;
    long frames_ = 0;
    GlslTarget target_ = GlslTarget::Desktop330;
    DrawOptions draw_options_;
    FaceCulling culling_ = FaceCulling::None;
    bool view_keeps_handedness_ = true;  // of this frame's view-projection
    bool count_fragments_ = false;
    std::array<GLuint, 2> fragment_queries_{};
    std::array<int, 2> fragment_pixels_{};  // of the frame each query counted; 0: none pending
    double fragments_per_pixel_ = 0.0;
    FrameFingerprint fingerprint_;
    std::uint64_t drawn_fingerprint_ = 0;
    bool drawn_once_ = false;
};

}  // namespace render
