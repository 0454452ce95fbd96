/*
 * Turns the bytes of a downloaded picture into RGBA pixels using stb_image. Checks run from cheap
 * to costly: file signature, file length, then the dimensions in the header, and only then are the
 * pixels decoded. Each failure fills `error` and returns nullopt.
 */
#include "web/image_decode.h"

#include <stb_image.h>

#include <climits>
#include <memory>

namespace web {
namespace {

// The decoder knows more formats; only these two are taken from the network.
bool is_png_or_jpeg(std::string_view file) {
    return file.starts_with("\x89PNG\r\n\x1a\n") || file.starts_with("\xff\xd8\xff");
}

}  // namespace

std::optional<Image> decode_image(std::string_view file, std::string& error) {
    if (!is_png_or_jpeg(file)) {
        error = "not a PNG or JPEG image";
        return std::nullopt;
    }
    // stb_image takes the length as an int, so a longer file would be cut or turn negative in the
    // cast below.
    if (file.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "image file too large";
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const stbi_uc*>(file.data());
    const int size = static_cast<int>(file.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads only the header, so the side limit applies before memory for the pixels is allocated.
    if (!stbi_info_from_memory(bytes, size, &width, &height, &channels)) {
        error = std::string("damaged image: ") + stbi_failure_reason();
        return std::nullopt;
    }
    if (width > kMaxImageSide || height > kMaxImageSide) {
        error = "image of " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels is larger than the limit of " + std::to_string(kMaxImageSide) + " per side";
        return std::nullopt;
    }
    constexpr int kRgba = 4;
    // Asking for kRgba fixes the output at 4 bytes per pixel; `channels` still reports what the
    // file had. The unique_ptr frees the buffer even if the copy below throws.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes, size, &width, &height, &channels, kRgba), stbi_image_free);
    if (!pixels) {
        error = std::string("damaged image: ") + stbi_failure_reason();
        return std::nullopt;
    }
    const std::size_t byte_count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kRgba;
    return Image{width, height, {pixels.get(), pixels.get() + byte_count}};
}

}  // namespace web
