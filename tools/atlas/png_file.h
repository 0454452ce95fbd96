#pragma once
// PNG files of RGBA pictures.
#include <filesystem>

#include "tools/atlas/rgba_image.h"

namespace atlas {

// Throws std::runtime_error when the file cannot be written.
void write_png(const RgbaImage& image, const std::filesystem::path& file);

}  // namespace atlas
