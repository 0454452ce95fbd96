#pragma once

#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

// Picture files made in memory by the test, so no binary fixture has to be kept.
namespace test_images {

inline void append_to(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

inline std::string png(int width, int height, int channels, const std::vector<std::uint8_t>& pixels) {
    std::string file;
    stbi_write_png_to_func(append_to, &file, width, height, channels, pixels.data(), width * channels);
    return file;
}

inline std::string jpeg(int width, int height, const std::vector<std::uint8_t>& rgb) {
    std::string file;
    stbi_write_jpg_to_func(append_to, &file, width, height, 3, rgb.data(), 95);
    return file;
}

// A 3×2 picture in which every pixel and every channel differ, alpha included.
inline const std::vector<std::uint8_t>& distinct_rgba_3x2() {
    static const std::vector<std::uint8_t> pixels = {
        255, 0, 0, 255, 0, 255, 0, 200, 0, 0, 255, 100, 10, 20, 30, 0, 40, 50, 60, 255, 250, 240, 230, 128,
    };
    return pixels;
}

}  // namespace test_images
