/*
 * Draws a frame from the engine's scene: it builds a draw list, fingerprints all that will be
 * drawn, and stops there if nothing changed and the caller allows it. Otherwise the 3D picture is
 * drawn, into an offscreen target when the quality asks for one, in the order opaque batches,
 * shadows, effects passes, transparent batches. The canvas passes then go over it at window size.
 * GL state such as culling is mirrored in members, so code that changes it directly must bring the
 * mirror back in step. All of it needs a current GL context.
 */
#include "render/renderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "render/gl_program.h"
#include "render/shader_sources.h"

namespace render {

namespace {

const void* byte_offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Shadows lie this far above the ground plane (with a depth offset) so that the road does not
// show through them.
constexpr float kShadowLift = 0.03f;
// What was kept for meshes that are gone is let go this often, not every frame.
constexpr long kPruneEveryFrames = 600;

}  // namespace

// Builds the programs before any buffer or vertex array, and returns null as soon as one is
// missing. The four mesh shadings are indexed by two choices: 1 is added for a texture and 2 for
// cheap shading, so 3 has both.
std::unique_ptr<Renderer> Renderer::create(GlslTarget target, std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->target_ = target;
    r->shadings_[0].program = GlProgram::build(target, kMeshVertexShader, kMeshFragmentShader, {}, error);
    r->shadings_[1].program =
        GlProgram::build(target, kMeshVertexShader, kMeshFragmentShader, {kTexturedDefine}, error);
    r->shadings_[2].program =
        GlProgram::build(target, kMeshVertexShader, kMeshFragmentShader, {kCheapShadingDefine}, error);
    r->shadings_[3].program =
        GlProgram::build(target, kMeshVertexShader, kMeshFragmentShader, {kCheapShadingDefine, kTexturedDefine}, error);
    for (const Shading& shading : r->shadings_)
        if (!shading.program) return nullptr;
    r->blob_program_ = GlProgram::build(target, kBlobVertexShader, kBlobFragmentShader, {}, error);
    if (!r->blob_program_) return nullptr;

    for (Shading& shading : r->shadings_) {
        const GlProgram& p = *shading.program;
        // Filled by position, so the order of the names here has to match the order of the fields
        // in MeshUniforms.
        shading.uniforms = {
            p.uniform("u_view_projection"), p.uniform("u_camera_position"), p.uniform("u_sun_direction"),
            p.uniform("u_sun_color"),       p.uniform("u_sky_ambient"),     p.uniform("u_ground_ambient"),
            p.uniform("u_fog_color"),       p.uniform("u_fog_range"),       p.uniform("u_color"),
            p.uniform("u_emission"),        p.uniform("u_texture")};
        // glUniform1i writes to the program in use, hence use() first. Sampler unit 0 is the unit
        // draw_batches makes active, and as it never changes it is set only once.
        p.use();
        glUniform1i(shading.uniforms.texture, 0);
    }
    const GlProgram& blob = *r->blob_program_;
    r->blob_uniforms_ = {blob.uniform("u_view_projection"), blob.uniform("u_ground_height"),
                         blob.uniform("u_camera_position"), blob.uniform("u_fog_range")};

    r->textures_ = std::make_unique<TextureCache>();
    glGenBuffers(1, &r->instances_);

    // The shadow quad: four corners as a strip, and the per-shadow placement from its own buffer.
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glGenVertexArrays(1, &r->blob_vertex_array_);
    glGenBuffers(1, &r->blob_corners_);
    glGenBuffers(1, &r->blob_instances_);
    glBindVertexArray(r->blob_vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, r->blob_corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(kAttribBlobCorner);
    glVertexAttribPointer(kAttribBlobCorner, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // The attribute pointers below record this buffer by name, so they stay valid when upload
    // later gives the same buffer a new store.
    glBindBuffer(GL_ARRAY_BUFFER, r->blob_instances_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(BlobInstance));
    for (GLuint location : {kAttribBlobPlacement, kAttribBlobAxis}) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glVertexAttribPointer(kAttribBlobPlacement, 4, GL_FLOAT, GL_FALSE, stride,
                          byte_offset(offsetof(BlobInstance, placement)));
    glVertexAttribPointer(kAttribBlobAxis, 4, GL_FLOAT, GL_FALSE, stride, byte_offset(offsetof(BlobInstance, axis)));
    glBindVertexArray(0);
    return r;
}

Renderer::~Renderer() {
    // Both queries are generated together on the first counted frame, so the first name tells for
    // both whether they exist.
    if (fragment_queries_[0]) glDeleteQueries(2, fragment_queries_.data());
    glDeleteBuffers(1, &instances_);
    glDeleteVertexArrays(1, &blob_vertex_array_);
    glDeleteBuffers(1, &blob_corners_);
    glDeleteBuffers(1, &blob_instances_);
}

// The list holds plain pointers and owns nothing: a pass must be removed before it is destroyed,
// or the next draw would call through a dangling pointer. Removing one that is not listed does
// nothing.
void Renderer::remove_pass(FramePass& pass) { std::erase(passes_, &pass); }

// Returns whether a picture was drawn. On false the window's framebuffer was not touched, the
// statistics stay zeroed and the frame counter does not move.
bool Renderer::draw(engine::Runtime& runtime, int width, int height, Redraw redraw) {
    stats_ = {};
    // A window of zero height, as when minimised, gets an aspect of 1 instead of a division by
    // zero.
    list_.build(runtime, height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f, look_.shadow,
                draw_options_);
    FrameContext window_frame{runtime, list_, width, height};
    window_frame.overlay_text = overlay_text_;
    const std::uint64_t fingerprint = fingerprint_frame(window_frame);
    // drawn_once_ is needed because a first fingerprint might happen to equal the initial value,
    // and the first frame would then never appear.
    if (redraw == Redraw::WhenChanged && drawn_once_ && fingerprint == drawn_fingerprint_) return false;
    drawn_fingerprint_ = fingerprint;
    drawn_once_ = true;

    // The 3D picture goes into its own framebuffer when it is multisampled or smaller than the
    // window, and is copied into the window's before the canvas.
    const int scene_width = std::max(1, static_cast<int>(static_cast<float>(width) * quality_.scale + 0.5f));
    // Rounded to the nearest pixel and never below 1: a height of 1365 at scale 0.5 gives 683.
    const int scene_height = std::max(1, static_cast<int>(static_cast<float>(height) * quality_.scale + 0.5f));
    // The target is bound only when the quality calls for it. If binding fails, the picture goes
    // straight into the window at full size, so the frame is still drawn.
    const bool offscreen = (quality_.samples > 0 || scene_width != width || scene_height != height) &&
                           scene_target_.bind(scene_width, scene_height, quality_.samples);
    if (!offscreen) scene_target_.release();

    // Carries the size of the target really drawn into; the passes were prepared with the window's
    // size.
    FrameContext frame{runtime, list_, offscreen ? scene_width : width, offscreen ? scene_height : height};
    // OpenGL ES counts no samples, only whether any passed.
    const bool count = count_fragments_ && target_ == GlslTarget::Desktop330;
    if (count) begin_fragment_count(frame.width * frame.height);
    draw_scene(runtime, frame);
    if (count) end_fragment_count();
    if (offscreen) scene_target_.present(width, height);

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The 3D picture is in the window by now, so the canvas passes get the window's size and stay
    // sharp at any scale.
    frame.width = width;
    frame.height = height;
    run_passes(FramePass::Stage::Canvas, frame);
    glBindVertexArray(0);

    // Adds the passes' calls, counted in the frame context, to those the renderer counted directly
    // in stats_.
    stats_.draw_calls += frame.draw_calls;
    stats_.batches = static_cast<int>(list_.opaque().size() + list_.transparent().size());
    stats_.instances = static_cast<int>(list_.instances().size());
    stats_.blobs = static_cast<int>(list_.blobs().size());
    stats_.visible_renderers = static_cast<int>(list_.visible_renderers());
    stats_.culled_renderers = static_cast<int>(list_.culled_renderers());
    stats_.fragments_per_pixel = fragments_per_pixel_;
    // The counter also picks the query slot in begin_fragment_count, so it may move only once the
    // frame's count has ended.
    if (++frames_ % kPruneEveryFrames == 0) {
        meshes_.prune();
        list_.prune();
    }
    return true;
}

// Hashes what decides the picture, so that equal values mean the last frame can stay on screen. It
// runs for skipped frames too, since the passes' prepared data is part of the answer.
std::uint64_t Renderer::fingerprint_frame(FrameContext& frame) {
    fingerprint_.reset();
    fingerprint_.add_value(frame.width);
    fingerprint_.add_value(frame.height);
    // A new quality level must redraw even a still scene, or the change would not show.
    fingerprint_.add_value(quality_);
    if (const engine::Camera* camera = list_.camera()) {
        fingerprint_.add_value(camera->background);
        fingerprint_.add_value(list_.view_projection());
        fingerprint_.add_value(list_.camera_position());
    }
    if (const engine::Light* sun = list_.sun()) {
        // Only the direction and the scaled colour are hashed, because these are all that the
        // shading takes from the light.
        fingerprint_.add_value(sun->transform().forward());
        fingerprint_.add_value(sun->color * sun->intensity);
    }
    // Materials may be changed in place (a fading colour) and meshes rewritten (skid marks), so
    // their looks and revisions count, not only which ones are drawn.
    for (std::span<const DrawBatch> batches : {list_.opaque(), list_.transparent()})
        for (const DrawBatch& batch : batches) {
            // Field by field: the record has padding.
            fingerprint_.add_value(batch.renderer->mesh.get());
            fingerprint_.add_value(batch.renderer->mesh->revision);
            fingerprint_.add_value(batch.material);
            fingerprint_.add_value(std::array{batch.first_index, batch.index_count, batch.first_instance,
                                              batch.instance_count, static_cast<std::uint32_t>(batch.culling)});
            fingerprint_.add_value(batch.material->color);
            fingerprint_.add_value(batch.material->emission);
        }
    fingerprint_.add(list_.instances());
    fingerprint_.add(list_.blobs());
    // Preparing also fills the data that the passes draw later in the same frame, so each pass has
    // to be prepared before any is drawn.
    for (FramePass* pass : passes_) pass->prepare(frame, fingerprint_);
    return fingerprint_.value();
}

void Renderer::draw_scene(engine::Runtime& runtime, FrameContext& frame) {
    const engine::Camera* camera = list_.camera();
    const engine::Vec4 background = camera ? camera->background : engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    glViewport(0, 0, frame.width, frame.height);
    // glClear obeys the scissor test and the write masks, so what an earlier pass left set would
    // keep parts of the old picture.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera the frame is just the black clear: no batches, shadows or effects passes,
    // though the canvas still follows.
    if (!camera) return;

    // Fog takes the background's colour, so distant things fade into the cleared picture. Its
    // range is given as fractions of the far plane: 0.5 of a far plane at 200 is 100 units.
    const engine::Vec3 fog_color(background);
    const engine::Vec2 fog_range(camera->far_plane * look_.fog_start, camera->far_plane * look_.fog_end);
    // All instances go up once, ahead of both groups of batches, which pick their share by
    // first_instance.
    upload(instances_, list_.instances(), instance_capacity_);
    for (const Shading& shading : shadings_) set_frame_uniforms(shading, fog_color, fog_range);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Closed meshes cull their back faces (the draw list says which side that is); the rest is
    // drawn two-sided, and the shaders light the side seen.
    glDisable(GL_CULL_FACE);
    // Has to be reset together with the GL state: set_culling returns early when the mirror
    // already matches, and a stale value would leave the wrong faces culled.
    culling_ = FaceCulling::None;
    // Worked out before the first batch, because set_culling reads it to choose the side to cull.
    view_keeps_handedness_ = glm::determinant(list_.view_projection()) > 0.0f;
    draw_batches(runtime, list_.opaque());
    // The shadow quads are flat and single, so no side of them may be culled.
    set_culling(FaceCulling::None);
    draw_blobs(fog_range);
    // Effects come after the opaque scene, whose depth hides them, and before the transparent
    // batches, which blend over them.
    run_passes(FramePass::Stage::Effects, frame);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // the passes may have left it on
    culling_ = FaceCulling::None;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are hidden by opaque ones but write no depth, so one does not block
    // another drawn behind it later.
    glDepthMask(GL_FALSE);
    draw_batches(runtime, list_.transparent());
    glDepthMask(GL_TRUE);
}

// Runs once for each shading, because uniforms belong to a program and any of the four may be used
// this frame. Without a sun in the scene the look's default direction and colour stand in.
void Renderer::set_frame_uniforms(const Shading& shading, const engine::Vec3& fog_color,
                                  const engine::Vec2& fog_range) const {
    engine::Vec3 sun_direction = glm::normalize(look_.default_sun_direction);
    engine::Vec3 sun_color = look_.default_sun_color;
    if (const engine::Light* sun = list_.sun()) {
        // Negated because the light's forward is the way the light travels, while the shading
        // takes the direction towards the sun.
        sun_direction = -sun->transform().forward();
        sun_color = sun->color * sun->intensity;
    }
    const engine::Vec3 eye = list_.camera_position();
    const MeshUniforms& u = shading.uniforms;
    shading.program->use();
    glUniformMatrix4fv(u.view_projection, 1, GL_FALSE, glm::value_ptr(list_.view_projection()));
    glUniform3fv(u.camera_position, 1, glm::value_ptr(eye));
    glUniform3fv(u.sun_direction, 1, glm::value_ptr(sun_direction));
    glUniform3fv(u.sun_color, 1, glm::value_ptr(sun_color));
    glUniform3fv(u.sky_ambient, 1, glm::value_ptr(look_.sky_ambient));
    glUniform3fv(u.ground_ambient, 1, glm::value_ptr(look_.ground_ambient));
    glUniform3fv(u.fog_color, 1, glm::value_ptr(fog_color));
    glUniform2fv(u.fog_range, 1, glm::value_ptr(fog_range));
}

// Walks the batches in the list's order and changes program and material only where they differ
// from the previous batch, so neighbours that share them cost fewer GL calls.
void Renderer::draw_batches(engine::Runtime& runtime, std::span<const DrawBatch> batches) {
    const Shading* current = nullptr;
    const engine::Material* material = nullptr;
    glActiveTexture(GL_TEXTURE0);
    for (const DrawBatch& batch : batches) {
        const Shading& shading = shading_for(*batch.material);
        if (&shading != current) {
            shading.program->use();
            current = &shading;
            // The new program holds its own colour and emission values, so the material is sent
            // again even if it is the same one.
            material = nullptr;
        }
        if (batch.material != material) {
            material = batch.material;
            glUniform4fv(shading.uniforms.color, 1, glm::value_ptr(material->color));
            glUniform3fv(shading.uniforms.emission, 1, glm::value_ptr(engine::Vec3(material->emission)));
            glBindTexture(GL_TEXTURE_2D, textures_->get(runtime.resources(), material->texture));
        }
        set_culling(batch.culling);
        // The first instance goes in with the buffer because the draw call below has no base
        // instance parameter. The cache remakes the mesh's buffers first if its revision changed.
        meshes_.get(batch.renderer->mesh).bind(instances_, batch.first_instance);
        // The index start is given in bytes: first_index 300 becomes 1200 with 32-bit indices.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.index_count), GL_UNSIGNED_INT,
                                byte_offset(batch.first_index * sizeof(std::uint32_t)),
                                static_cast<GLsizei>(batch.instance_count));
        ++stats_.draw_calls;
    }
}

// Draws all shadows with one instanced call. It counts on culling being off and on the depth test
// left on by draw_scene.
void Renderer::draw_blobs(const engine::Vec2& fog_range) {
    if (list_.blobs().empty()) return;
    upload(blob_instances_, list_.blobs(), blob_capacity_);
    blob_program_->use();
    glUniformMatrix4fv(blob_uniforms_.view_projection, 1, GL_FALSE, glm::value_ptr(list_.view_projection()));
    glUniform1f(blob_uniforms_.ground_height, look_.shadow.ground_height + kShadowLift);
    glUniform3fv(blob_uniforms_.camera_position, 1, glm::value_ptr(list_.camera_position()));
    glUniform2fv(blob_uniforms_.fog_range, 1, glm::value_ptr(fog_range));

    glBindVertexArray(blob_vertex_array_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Without depth writes, overlapping shadows blend together instead of the first one rejecting
    // the next at the same height.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the shadow's depth towards the viewer, which helps it pass GL_LESS
    // against the road just beneath.
    glPolygonOffset(-1.0f, -1.0f);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(list_.blobs().size()));
    ++stats_.draw_calls;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Goes through the mirror in culling_, so that a run of batches with the same culling makes no GL
// calls.
void Renderer::set_culling(FaceCulling culling) {
    if (culling == culling_) return;
    culling_ = culling;
    if (culling == FaceCulling::None) {
        glDisable(GL_CULL_FACE);
        return;
    }
    // GL culls by the winding on the screen. Where the view and projection keep the world's
    // handedness (the engine's left-handed world into GL's left-handed clip space), a triangle
    // whose winding normal faces away from the eye is counter-clockwise on the screen: GL's front.
    const bool outward_away_is_front = view_keeps_handedness_;
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    // Traced: with handedness kept, Outward culls GL_FRONT and the other side GL_BACK; with a
    // mirroring view both swap, so the same faces of the mesh vanish either way.
    glCullFace((culling == FaceCulling::Outward) == outward_away_is_front ? GL_FRONT : GL_BACK);
}

// Two queries take turns, so each frame reads the one before instead of waiting for its own draws.
// With frames_ at 7, slot 1 is started and slot 0 is read.
void Renderer::begin_fragment_count(int pixels) {
    if (!fragment_queries_[0]) glGenQueries(2, fragment_queries_.data());
    const std::size_t now = static_cast<std::size_t>(frames_ % 2), before = 1 - now;
    // A pixel count above zero marks a query whose result is still to be read; reading an unused
    // one would be a GL error.
    if (fragment_pixels_[before] > 0) {
        GLuint samples = 0;
        glGetQueryObjectuiv(fragment_queries_[before], GL_QUERY_RESULT, &samples);
        // Divided by the pixels of the frame that was counted, as the size may have changed since:
        // 3,000,000 samples over 2,000,000 pixels give 1.5.
        fragments_per_pixel_ = static_cast<double>(samples) / fragment_pixels_[before];
        fragment_pixels_[before] = 0;
    }
    fragment_pixels_[now] = pixels;
    glBeginQuery(GL_SAMPLES_PASSED, fragment_queries_[now]);
}

// Called before the picture is copied to the window, so canvas drawing stays out of the count.
void Renderer::end_fragment_count() { glEndQuery(GL_SAMPLES_PASSED); }

// Passes of one stage run in the order of the list, so later ones draw over earlier ones.
void Renderer::run_passes(FramePass::Stage stage, FrameContext& frame) {
    for (FramePass* pass : passes_)
        if (pass->stage() == stage) pass->draw(frame);
}

// Leaves the buffer bound and replaces its contents. `capacity` is in bytes, belongs to that one
// buffer and never shrinks.
template <class T>
void Renderer::upload(GLuint buffer, const std::vector<T>& data, std::size_t& capacity) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const std::size_t bytes = data.size() * sizeof(T);
    // At least doubles, so a slowly growing scene does not resize each frame: from 1000 bytes, a
    // need of 1200 gives 2000 and a need of 5000 gives 5000.
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    // Reached only while the buffer has never held data; an empty list later on still renews the
    // store.
    if (capacity == 0) return;
    // A fresh store each frame lets the driver keep the last frame's data for draws in flight.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
}

}  // namespace render
