/*
 * Reads the bound framebuffer into memory and writes such a picture as a PNG. The pixels stay in
 * GL's bottom-up order until write_png turns them over in a copy, so the caller's picture is
 * unchanged.
 */
#include "render/screenshot.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <stb_image_write.h>

namespace render {

Picture read_framebuffer(int width, int height) {
    Picture picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    // The window is opaque; what the scene wrote to alpha is not part of the picture.
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    return picture;
}

bool write_png(const std::filesystem::path& file, const Picture& picture, std::string& error) {
    const auto row = static_cast<std::size_t>(picture.width) * 4;
    // The copy below trusts these sizes, so a buffer that does not match width × height × 4 is
    // refused first.
    if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() != row * picture.height) {
        error = "no picture to write to " + file.string();
        return false;
    }
    std::vector<std::uint8_t> top_down(picture.rgba.size());
    // With a height of 3, output row 0 comes from source row 2 and output row 2 from source row 0.
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(picture.rgba.data() + (picture.height - 1 - y) * row, row, top_down.data() + y * row);
    if (file.has_parent_path()) {
        std::error_code ec;
        // The error code only keeps this call from throwing; a directory that could not be made
        // shows up as a failed write below.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (!stbi_write_png(file.c_str(), picture.width, picture.height, 4, top_down.data(), static_cast<int>(row))) {
        error = "cannot write the screenshot " + file.string();
        return false;
    }
    return true;
}

}  // namespace render
