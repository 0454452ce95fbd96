/*
 * Holds the GLSL bodies for two vertex and fragment pairs: lit, fogged meshes, and dark ellipses
 * laid flat on the ground. None has a version line or, for ES, a default float precision, so each
 * must go through shader_source() before it compiles. Both pairs work in world space and take the
 * model or blob placement from vertex attributes, which lets one draw call cover many instances.
 * Both stages of the mesh pair must be built with the same defines, because v_light exists only
 * under CHEAP_SHADING.
 */
#include "render/shader_sources.h"

namespace render {

// The sun direction is used as given, so it must arrive with unit length. The ambient weight maps
// the normal's y from -1..1 to 0..1: straight up gets pure sky, sideways an even mix, straight
// down pure ground.
const std::string_view kMeshVertexShader = R"glsl(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in vec4 a_model_0;
layout(location = 5) in vec4 a_model_1;
layout(location = 6) in vec4 a_model_2;
layout(location = 7) in vec4 a_model_3;

uniform mat4 u_view_projection;
uniform vec3 u_camera_position;
uniform vec3 u_sun_direction;  // towards the sun
uniform vec3 u_sun_color;
uniform vec3 u_sky_ambient;
uniform vec3 u_ground_ambient;

out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
#ifdef CHEAP_SHADING
out vec3 v_light;
#endif

void main() {
    mat4 model = mat4(a_model_0, a_model_1, a_model_2, a_model_3);
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    // The inverse transpose keeps normals right under non-uniform scale (stretched boxes).
    v_normal = normalize(transpose(inverse(mat3(model))) * a_normal);
    v_color = a_color;
    v_uv = a_uv;
#ifdef CHEAP_SHADING
    vec3 n = v_normal;
    // Meshes are drawn two-sided: light the side that faces the camera.
    if (dot(n, u_camera_position - world.xyz) < 0.0) n = -n;
    v_light = mix(u_ground_ambient, u_sky_ambient, n.y * 0.5 + 0.5)
            + u_sun_color * max(dot(n, u_sun_direction), 0.0);
#endif
    gl_Position = u_view_projection * world;
}
)glsl";

// Interpolation shortens normals, hence the second normalize. The highlight is not tinted by
// albedo and is cut where diffuse is zero, so it cannot show on the unlit side. Emission is added
// before fog, so glowing parts fade too; alpha is left unfogged.
const std::string_view kMeshFragmentShader = R"glsl(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
#ifdef CHEAP_SHADING
in vec3 v_light;
#endif

uniform vec3 u_camera_position;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform vec3 u_sky_ambient;
uniform vec3 u_ground_ambient;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;  // distance where fog starts, distance where it is full
uniform vec4 u_color;
uniform vec3 u_emission;
uniform sampler2D u_texture;

layout(location = 0) out vec4 frag_color;

void main() {
#ifdef TEXTURED
    vec4 albedo = u_color * v_color * texture(u_texture, v_uv);
#else
    vec4 albedo = u_color * v_color;
#endif
    vec3 to_eye = u_camera_position - v_world;
    float distance = length(to_eye);
#ifdef CHEAP_SHADING
    vec3 lit = albedo.rgb * v_light;
#else
    vec3 view = to_eye / max(distance, 0.0001);
    vec3 n = normalize(v_normal);
    if (dot(n, view) < 0.0) n = -n;
    float diffuse = max(dot(n, u_sun_direction), 0.0);
    vec3 ambient = mix(u_ground_ambient, u_sky_ambient, n.y * 0.5 + 0.5);
    float highlight = diffuse > 0.0 ? pow(max(dot(n, normalize(u_sun_direction + view)), 0.0), 32.0) : 0.0;
    vec3 lit = albedo.rgb * (ambient + u_sun_color * diffuse) + u_sun_color * (0.25 * highlight);
#endif
    lit += u_emission;
    float fog = smoothstep(u_fog_range.x, u_fog_range.y, distance);
    frag_color = vec4(mix(lit, u_fog_color, fog), albedo.a);
}
)glsl";

// The axis must have unit length for the half sizes to hold. With forward (0, 1), right is (1, 0),
// so corner (1, 0) and half width 2 land 2 units along +x.
const std::string_view kBlobVertexShader = R"glsl(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_placement;
layout(location = 2) in vec4 a_axis;

uniform mat4 u_view_projection;
uniform float u_ground_height;

out vec2 v_corner;
out float v_darkness;
out vec3 v_world;

void main() {
    vec2 forward = a_axis.xy;
    vec2 right = vec2(forward.y, -forward.x);
    vec2 ground = a_placement.xy + right * (a_corner.x * a_placement.z) + forward * (a_corner.y * a_placement.w);
    v_world = vec3(ground.x, u_ground_height, ground.y);
    v_corner = a_corner;
    v_darkness = a_axis.z;
    gl_Position = u_view_projection * vec4(v_world, 1.0);
}
)glsl";

// Fog lowers alpha instead of mixing in a colour, so this relies on blending. Darkness 0.4 at
// corner distance 0.675 (edge 0.5) and half fog gives alpha 0.1.
const std::string_view kBlobFragmentShader = R"glsl(
in vec2 v_corner;
in float v_darkness;
in vec3 v_world;

uniform vec3 u_camera_position;
uniform vec2 u_fog_range;

layout(location = 0) out vec4 frag_color;

void main() {
    float edge = 1.0 - smoothstep(0.35, 1.0, length(v_corner));
    float fog = smoothstep(u_fog_range.x, u_fog_range.y, length(u_camera_position - v_world));
    frag_color = vec4(0.0, 0.0, 0.0, v_darkness * edge * (1.0 - fog));
}
)glsl";

}  // namespace render
