#pragma once
// Banner pictures served from the operator's banner folder. Only plain file names of PNG or
// JPEG pictures are served, so no request can reach a file outside that folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "server/open_file.h"

namespace server {

// A letter or digit, then letters, digits, '_', '-' or '.', ending in .png, .jpg or .jpeg;
// at most 64 characters.
bool is_banner_name(std::string_view name);

// "image/png" or "image/jpeg" for a banner name.
std::string_view banner_content_type(std::string_view name);

// The picture opened for reading, or nothing when the name is not a banner name or no such
// file is there. The server sends it in pieces, so a slow reader never holds a whole picture.
std::optional<OpenFile> open_banner(const std::filesystem::path& dir, std::string_view name);

}  // namespace server
