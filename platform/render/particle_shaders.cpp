/*
 * Expands each particle instance into a quad in the vertex stage and shapes its opacity in the
 * fragment stage, where the interpolated corner, -1 to 1 on both axes, measures the distance from
 * the middle.
 */
#include "render/particle_shaders.h"

namespace render {

// A streak that points straight at the eye has no usable cross product, so the camera's right axis
// stands in and normalize never divides by zero.
const std::string_view kParticleVertexShader = R"glsl(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_position_size;
layout(location = 2) in vec4 a_stretch_solidity;
layout(location = 3) in vec4 a_color;

uniform mat4 u_view_projection;
uniform vec3 u_camera_position;
uniform vec3 u_camera_right;
uniform vec3 u_camera_up;

out vec2 v_corner;
out vec4 v_color;
out float v_solidity;

void main() {
    vec3 centre = a_position_size.xyz;
    float half_size = a_position_size.w * 0.5;
    vec3 stretch = a_stretch_solidity.xyz;
    vec3 world;
    if (dot(stretch, stretch) > 1e-6) {
        // A streak: its length along the motion, its width across it as the camera sees it.
        vec3 to_eye = u_camera_position - centre;
        vec3 side = cross(stretch, to_eye);
        side = dot(side, side) > 1e-12 ? normalize(side) : u_camera_right;
        world = centre + stretch * (0.5 * a_corner.y) + side * (half_size * a_corner.x);
    } else {
        world = centre + (u_camera_right * a_corner.x + u_camera_up * a_corner.y) * half_size;
    }
    gl_Position = u_view_projection * vec4(world, 1.0);
    v_corner = a_corner;
    v_color = a_color;
    v_solidity = a_stretch_solidity.w;
}
)glsl";

// The glow reaches zero at distance 1, where the circle touches the quad's sides, so no square
// edge shows. Nearly invisible fragments are dropped before blending.
const std::string_view kParticleFragmentShader = R"glsl(
in vec2 v_corner;
in vec4 v_color;
in float v_solidity;

out vec4 out_color;

void main() {
    float glow = 1.0 - smoothstep(0.2, 1.0, length(v_corner));
    float chunk = 1.0 - smoothstep(0.85, 1.0, max(abs(v_corner.x), abs(v_corner.y)));
    float alpha = mix(glow, chunk, v_solidity) * v_color.a;
    if (alpha <= 0.002) discard;
    out_color = vec4(v_color.rgb, alpha);
}
)glsl";

}  // namespace render
