#include "server/banner_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>

namespace server {
namespace {

// A picture larger than this is not a banner.
constexpr off_t kMaxBannerBytes = 8 * 1024 * 1024;

}  // namespace

bool is_banner_name(std::string_view name) {
    static const std::regex pattern(R"([A-Za-z0-9][A-Za-z0-9_.-]{0,58}\.(png|jpg|jpeg))");
    return name.size() <= 64 && std::regex_match(name.begin(), name.end(), pattern);
}

std::string_view banner_content_type(std::string_view name) {
    return name.ends_with(".png") ? "image/png" : "image/jpeg";
}

std::optional<OpenFile> open_banner(const std::filesystem::path& dir, std::string_view name) {
    if (dir.empty() || !is_banner_name(name)) return std::nullopt;
    // Opened by name relative to the folder itself and without following a symbolic link, so
    // a link placed in the folder cannot hand out a file from elsewhere.
    const OpenFile folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), 0);
    if (!folder) return std::nullopt;
    OpenFile file(::openat(folder.get(), std::string(name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK), 0);
    struct stat info {};
    if (!file || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxBannerBytes)
        return std::nullopt;
    return OpenFile(file.release(), static_cast<std::uint64_t>(info.st_size));
}

}  // namespace server
