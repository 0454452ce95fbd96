/*
 * Decodes a picture through stb_image into an RgbaImage the caller owns, and reads single pixels
 * back as ints that tests can compare.
 */
#include "tests/atlas/png_read.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstring>

namespace atlas {

RgbaImage read_png(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 forces RGBA output whatever the file holds, matching the four bytes that pixel()
    // reads.
    stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!data) {
        ADD_FAILURE() << file << " does not decode: " << stbi_failure_reason();
        return {};
    }
    RgbaImage image(width, height);
    std::memcpy(image.pixels.data(), data, image.pixels.size());
    stbi_image_free(data);
    return image;
}

Rgba pixel(const RgbaImage& image, int x, int y) {
    const std::uint8_t* p = image.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace atlas
