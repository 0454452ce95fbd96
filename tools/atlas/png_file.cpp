/*
 * Writes a picture as a four-channel PNG through stb_image_write.
 */
#include "tools/atlas/png_file.h"

#include <stb_image_write.h>

#include <stdexcept>

namespace atlas {

void write_png(const RgbaImage& image, const std::filesystem::path& file) {
    // Rows follow each other without gaps, so the stride is four bytes times the width.
    if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4))
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace atlas
