#pragma once

#include "web/image.h"

#include <optional>
#include <string>
#include <string_view>

namespace web {

// Largest width or height decoded: a small compressed file can claim a huge picture.
inline constexpr int kMaxImageSide = 4096;

// Decodes a PNG or JPEG file to RGBA8 (pictures without alpha get alpha 255). Other formats,
// damaged files and pictures beyond kMaxImageSide give nullopt and the reason in `error`.
std::optional<Image> decode_image(std::string_view file, std::string& error);

}  // namespace web
