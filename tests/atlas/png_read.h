#pragma once
// Reads the PNG pictures the atlas tool writes, and small helpers to look at pixels.
#include <array>
#include <cstdint>
#include <filesystem>

#include "tools/atlas/rgba_image.h"

namespace atlas {

// Fails the calling test (returns an empty image) when the file does not decode.
RgbaImage read_png(const std::filesystem::path& file);

using Rgba = std::array<int, 4>;
Rgba pixel(const RgbaImage& image, int x, int y);

}  // namespace atlas
