#pragma once
// Files that hold keys: readable and writable by their owner only (mode 0600), written
// through a temporary file that is flushed and renamed, so the key never sits in a file that
// others can read, not even for a moment, and a crash never leaves half a file.
#include <filesystem>
#include <string>
#include <string_view>

namespace server {

// Empty on success, else the reason.
std::string write_private_file(const std::filesystem::path& path, std::string_view text);

// Empty when the file is private (or was made so), else the reason it could not be.
// warned is set when the file had been readable by others.
std::string make_private(const std::filesystem::path& path, bool& warned);

}  // namespace server
