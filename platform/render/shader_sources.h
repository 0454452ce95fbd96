#pragma once
// Bodies of the renderer's shaders, in the subset shared by GLSL 3.30 and GLSL ES 3.00 (see
// shader_prelude.h). Attribute locations are fixed so that vertex arrays need no program.
#include <string_view>

namespace render {

// The lit mesh shader. Define CHEAP_SHADING for the low-quality variant: light per vertex,
// no highlight. Define TEXTURED for materials with a texture: the others skip the texture
// fetch, the dearest part of a fragment on a software rasteriser.
extern const std::string_view kMeshVertexShader;
extern const std::string_view kMeshFragmentShader;
inline constexpr std::string_view kCheapShadingDefine = "CHEAP_SHADING";
inline constexpr std::string_view kTexturedDefine = "TEXTURED";

// Soft dark ellipses on the ground under shadow casters.
extern const std::string_view kBlobVertexShader;
extern const std::string_view kBlobFragmentShader;

// Attribute locations of the mesh shader: vertex data, then the instance's model matrix columns.
enum MeshAttribute : unsigned {
    kAttribPosition = 0,
    kAttribNormal = 1,
    kAttribColor = 2,
    kAttribUv = 3,
    kAttribModelColumn0 = 4,  // four columns: 4, 5, 6, 7
};
// Attribute locations of the blob shader: the quad corner, then two per-instance vectors.
enum BlobAttribute : unsigned {
    kAttribBlobCorner = 0,
    kAttribBlobPlacement = 1,  // centre x, centre z, half width, half length
    kAttribBlobAxis = 2,       // forward x, forward z, darkness, unused
};

}  // namespace render
