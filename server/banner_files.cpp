#include "server/banner_files.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace server {

bool is_banner_name(std::string_view name) {
    static const std::regex pattern(R"([A-Za-z0-9][A-Za-z0-9_.-]{0,58}\.(png|jpg|jpeg))");
    return name.size() <= 64 && std::regex_match(name.begin(), name.end(), pattern);
}

std::string_view banner_content_type(std::string_view name) {
    return name.ends_with(".png") ? "image/png" : "image/jpeg";
}

std::optional<std::string> read_banner(const std::filesystem::path& dir, std::string_view name) {
    if (dir.empty() || !is_banner_name(name)) return std::nullopt;
    const std::filesystem::path file = dir / std::string(name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace server
