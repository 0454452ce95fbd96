/*
 * Holds the GLSL for the canvas batch, without a version line of its own. The vertex stage places
 * pixels on the screen and passes the slot on; the fragment stage samples that slot's texture and
 * multiplies it by the vertex colour.
 */
#include "render/canvas_shaders.h"

namespace render {

// On an 800 by 600 screen, pixel (400, 600) becomes (0, 1), the middle of the top edge. The slot
// is flat, so it is not interpolated across a triangle.
const std::string_view kCanvasVertexShader = R"glsl(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_slot;

uniform vec2 u_screen;  // framebuffer pixels

out vec2 v_uv;
out vec4 v_color;
flat out int v_slot;

void main() {
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_slot = int(a_slot + 0.5);
}
)glsl";

// Dividing by textureSize here turns slot 0's texels into 0..1 coordinates.
const std::string_view kCanvasFragmentShader = R"glsl(
uniform sampler2D u_glyphs;
uniform sampler2D u_texture1;
uniform sampler2D u_texture2;
uniform sampler2D u_texture3;

in vec2 v_uv;
in vec4 v_color;
flat in int v_slot;

out vec4 out_color;

void main() {
    vec4 texel;
    if (v_slot == 0) texel = texture(u_glyphs, v_uv / vec2(textureSize(u_glyphs, 0)));
    else if (v_slot == 1) texel = texture(u_texture1, v_uv);
    else if (v_slot == 2) texel = texture(u_texture2, v_uv);
    else texel = texture(u_texture3, v_uv);
    out_color = texel * v_color;
}
)glsl";

}  // namespace render
