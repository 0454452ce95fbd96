/*
 * Turns the playing particle effects into instance records on the CPU, then uploads them and draws
 * them in at most two instanced calls. The preparation step fills two pools, one per blend mode,
 * and feeds them to the frame's fingerprint; the drawing step reads the same pools and counts, so
 * it has to follow preparation for the same scene. Both pools share one limit and one GPU buffer,
 * the additive particles first and the blended ones right behind them.
 */
#include "render/particle_pass.h"

#include "render/frame_fingerprint.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "anim/particle_effect.h"
#include "engine/runtime.h"
#include "render/draw_list.h"
#include "render/gl_program.h"
#include "render/particle_shaders.h"

namespace render {

namespace {

const void* byte_offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

// Each pool has the full size because either blend mode alone may use up the whole shared limit.
ParticlePass::ParticlePass() : additive_(kMaxParticles), blended_(kMaxParticles) {}

std::unique_ptr<ParticlePass> ParticlePass::create(GlslTarget target, std::string& error) {
    std::unique_ptr<ParticlePass> pass(new ParticlePass());
    pass->program_ = GlProgram::build(target, kParticleVertexShader, kParticleFragmentShader, {}, error);
    // Nothing but the pass exists yet, so its destructor only meets names that are still 0, which
    // GL ignores when deleting.
    if (!pass->program_) return nullptr;
    const GlProgram& p = *pass->program_;
    pass->view_projection_ = p.uniform("u_view_projection");
    pass->camera_position_ = p.uniform("u_camera_position");
    pass->camera_right_ = p.uniform("u_camera_right");
    pass->camera_up_ = p.uniform("u_camera_up");

    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glGenVertexArrays(1, &pass->vertex_array_);
    glGenBuffers(1, &pass->corners_);
    glGenBuffers(1, &pass->instances_);
    glBindVertexArray(pass->vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, pass->corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(kAttribParticleCorner);
    glVertexAttribPointer(kAttribParticleCorner, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, pass->instances_);
    // Room for the whole pool, once: each frame rewrites the start of it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxParticles * sizeof(ParticleInstance)), nullptr,
                 GL_STREAM_DRAW);
    // Only the enabling and the divisor (one step per instance, not per vertex) are fixed here;
    // draw_group sets the pointers before each draw.
    for (GLuint location : {kAttribParticlePositionSize, kAttribParticleStretchSolidity, kAttribParticleColor}) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    return pass;
}

ParticlePass::~ParticlePass() {
    glDeleteVertexArrays(1, &vertex_array_);
    glDeleteBuffers(1, &corners_);
    glDeleteBuffers(1, &instances_);
}

// The counts are cleared before the camera is looked up, so a scene without a camera ends with no
// particles and draw returns before it needs one.
void ParticlePass::build(const engine::Runtime& runtime, const DrawList& scene) {
    additive_count_ = blended_count_ = 0;
    effects_ = 0;
    const engine::Camera* camera = scene.camera();
    if (!camera) return;
    const engine::Mat4 view_frame = camera->transform().world_matrix();
    for (const auto& object : runtime.objects()) {
        if (object->marked_for_destruction() || !object->active_in_hierarchy()) continue;
        for (const auto& component : object->components()) {
            const auto* effect = dynamic_cast<const anim::ParticleEffect*>(component.get());
            if (!effect || !effect->enabled() || !effect->is_playing()) continue;
            const ParticleStyle& style = styles_.for_effect(object->name());
            const bool adds = style.blend == ParticleBlend::Additive;
            std::vector<ParticleInstance>& pool = adds ? additive_ : blended_;
            std::size_t& used = adds ? additive_count_ : blended_count_;
            // Room left under the limit for both pools together: 3000 additive and 1000 blended
            // leave 96. The subspan below therefore stays inside its pool, and the two groups
            // together fit the GPU buffer.
            const std::size_t room = kMaxParticles - additive_count_ - blended_count_;
            const EffectMoment moment{effect->elapsed(), effect->duration, effect->emission_rate, effect->loop,
                                      effect_seed(object->name(), object->transform().local_position())};
            used += emit_particles(style, moment, style.in_view ? view_frame : object->transform().world_matrix(),
                                   std::span(pool).subspan(used, room));
            // Counts playing effects, even one that found no room or had no living particle.
            ++effects_;
        }
    }
}

void ParticlePass::prepare(FrameContext& frame, FrameFingerprint& fingerprint) {
    build(frame.runtime, frame.scene);
    // Only the filled start of each pool is hashed; what lies behind it is left over from earlier
    // frames and would cause needless redraws.
    fingerprint.add(std::span<const ParticleInstance>(additive_.data(), additive_count_));
    fingerprint.add(std::span<const ParticleInstance>(blended_.data(), blended_count_));
}

void ParticlePass::draw(FrameContext& frame) {
    if (particles() == 0) return;
    // The camera cannot be null here: build makes particles only when the scene has one.
    const engine::Transform& eye = frame.scene.camera()->transform();
    program_->use();
    glUniformMatrix4fv(view_projection_, 1, GL_FALSE, glm::value_ptr(frame.scene.view_projection()));
    glUniform3fv(camera_position_, 1, glm::value_ptr(frame.scene.camera_position()));
    glUniform3fv(camera_right_, 1, glm::value_ptr(eye.right()));
    glUniform3fv(camera_up_, 1, glm::value_ptr(eye.up()));

    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    constexpr std::size_t stride = sizeof(ParticleInstance);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(additive_count_ * stride), additive_.data());
    // The blended group starts where the additive one ends: with 100 additive particles it begins
    // at instance 100, the same number that goes to draw_group as its first instance.
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(additive_count_ * stride),
                    static_cast<GLsizeiptr>(blended_count_ * stride), blended_.data());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Particles are tested against the scene's depth but write none, so one quad does not cut
    // holes into those drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Blended particles go first, so that smoke or debris does not cover the light the additive
    // ones add.
    if (blended_count_) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        draw_group(additive_count_, blended_count_);
        ++frame.draw_calls;
    }
    if (additive_count_) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        draw_group(0, additive_count_);
        ++frame.draw_calls;
    }
    glDepthMask(GL_TRUE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(0);
}

// The vertex array and the instance buffer must be bound by the caller, because each pointer call
// records the buffer bound at that moment.
void ParticlePass::draw_group(std::size_t first, std::size_t count) {
    // No base instance in GL 3.3 or ES 3.0: the instance attributes are pointed at the group.
    constexpr auto stride = static_cast<GLsizei>(sizeof(ParticleInstance));
    const std::size_t base = first * sizeof(ParticleInstance);
    // Four floats are read from `position` on, so `size` has to follow it directly in the record;
    // `solidity` follows `stretch` in the same way.
    glVertexAttribPointer(kAttribParticlePositionSize, 4, GL_FLOAT, GL_FALSE, stride,
                          byte_offset(base + offsetof(ParticleInstance, position)));
    glVertexAttribPointer(kAttribParticleStretchSolidity, 4, GL_FLOAT, GL_FALSE, stride,
                          byte_offset(base + offsetof(ParticleInstance, stretch)));
    // Normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(kAttribParticleColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          byte_offset(base + offsetof(ParticleInstance, color)));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
}

}  // namespace render
