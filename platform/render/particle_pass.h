#pragma once
// The effects stage's particles: every playing particle effect drawn as camera-facing quads in
// its style (particle_styles.h), after the opaque scene and tested against its depth. Glows
// and sparks add light, the rest blend over; one instanced draw for each. Particles come from
// a fixed pool, so a frame allocates nothing; past the pool's size the rest are left out.
// Needs a current GL context.
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "render/frame_pass.h"
#include "render/particle_styles.h"
#include "render/shader_prelude.h"

namespace render {

class GlProgram;

class ParticlePass final : public FramePass {
public:
    static constexpr std::size_t kMaxParticles = 4096;

    static std::unique_ptr<ParticlePass> create(GlslTarget target, std::string& error);
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;
    ~ParticlePass() override;

    Stage stage() const override { return Stage::Effects; }
    void prepare(FrameContext& frame, FrameFingerprint& fingerprint) override;
    void draw(FrameContext& frame) override;

    // The frame's particles, on the CPU alone.
    void build(const engine::Runtime& runtime, const DrawList& scene);
    ParticleStyles& styles() { return styles_; }
    std::size_t particles() const { return additive_count_ + blended_count_; }
    int effects() const { return effects_; }

private:
    ParticlePass();
    void draw_group(std::size_t first, std::size_t count);

    std::unique_ptr<GlProgram> program_;
    GLint view_projection_ = -1, camera_position_ = -1, camera_right_ = -1, camera_up_ = -1;
    GLuint vertex_array_ = 0;
    GLuint corners_ = 0;
    GLuint instances_ = 0;

    ParticleStyles styles_;
    std::vector<ParticleInstance> additive_;
    std::vector<ParticleInstance> blended_;
    std::size_t additive_count_ = 0;
    std::size_t blended_count_ = 0;
    int effects_ = 0;
};

}  // namespace render
