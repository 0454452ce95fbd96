#pragma once

#include <cstdint>
#include <vector>

namespace web {

// A decoded picture: rows top to bottom, 4 bytes (red, green, blue, alpha) per pixel.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

}  // namespace web
