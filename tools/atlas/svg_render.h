#pragma once
// Renders an SVG picture through librsvg and cairo. The picture must state its size in
// pixels (width and height on the root element); that size times the scale is the size of
// the result.
#include <filesystem>
#include <string_view>

#include "tools/atlas/rgba_image.h"

namespace atlas {

struct RenderedSvg {
    RgbaImage image;
    // The size the picture states for itself, in pixels, before scaling.
    double source_width = 0;
    double source_height = 0;
};

// Both throw std::runtime_error naming the picture when it cannot be read or has no size.
RenderedSvg render_svg_file(const std::filesystem::path& file, double scale = 1.0);
RenderedSvg render_svg_text(std::string_view svg, double scale = 1.0);

}  // namespace atlas
