#pragma once
// The particle shader: one camera-facing quad per instance, round or stretched into a streak
// along its motion, soft-edged or solid.
#include <string_view>

namespace render {

extern const std::string_view kParticleVertexShader;
extern const std::string_view kParticleFragmentShader;

enum ParticleAttribute : unsigned {
    kAttribParticleCorner = 0,        // -1..1, per vertex
    kAttribParticlePositionSize = 1,  // per instance from here on
    kAttribParticleStretchSolidity = 2,
    kAttribParticleColor = 3,
};

}  // namespace render
