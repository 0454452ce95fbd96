#pragma once
// Screenshots: the current framebuffer read back and written as a PNG picture.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace render {

// RGBA pixels, 4 bytes each, rows from the bottom up as GL reads them.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The framebuffer bound for reading (the window's back buffer after drawing). Needs GL.
Picture read_framebuffer(int width, int height);

// Writes the picture top row first, as a PNG file expects; false with the reason in `error`.
bool write_png(const std::filesystem::path& file, const Picture& picture, std::string& error);

}  // namespace render
