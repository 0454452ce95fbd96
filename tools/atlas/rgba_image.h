#pragma once
// A picture in memory: rows from the top, four bytes per pixel (red, green, blue, alpha) with
// straight (not premultiplied) alpha, the way PNG files and the canvas shader take them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace atlas {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

    std::uint8_t* at(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* at(int x, int y) const { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

}  // namespace atlas
