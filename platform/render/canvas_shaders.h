#pragma once
// The canvas shader: screen-space triangles, each vertex naming the texture slot it samples.
// Slot 0 is the glyph atlas, addressed in texels; slots 1-3 take 0..1 coordinates.
#include <string_view>

namespace render {

extern const std::string_view kCanvasVertexShader;
extern const std::string_view kCanvasFragmentShader;

enum CanvasAttribute : unsigned {
    kAttribCanvasPosition = 0,
    kAttribCanvasUv = 1,
    kAttribCanvasColor = 2,
    kAttribCanvasSlot = 3,
};

}  // namespace render
