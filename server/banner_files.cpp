#include "server/banner_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>

namespace server {
namespace {

// A picture larger than this is not a banner.
constexpr off_t kMaxBannerBytes = 8 * 1024 * 1024;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

}  // namespace

bool is_banner_name(std::string_view name) {
    static const std::regex pattern(R"([A-Za-z0-9][A-Za-z0-9_.-]{0,58}\.(png|jpg|jpeg))");
    return name.size() <= 64 && std::regex_match(name.begin(), name.end(), pattern);
}

std::string_view banner_content_type(std::string_view name) {
    return name.ends_with(".png") ? "image/png" : "image/jpeg";
}

std::optional<std::string> read_banner(const std::filesystem::path& dir, std::string_view name) {
    if (dir.empty() || !is_banner_name(name)) return std::nullopt;
    // Opened by name relative to the folder itself and without following a symbolic link, so
    // a link placed in the folder cannot hand out a file from elsewhere.
    FileDescriptor folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) return std::nullopt;
    FileDescriptor file(
        ::openat(folder.get(), std::string(name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (!file || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxBannerBytes)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.get(), bytes.data() + got, bytes.size() - got);
        if (n <= 0) return std::nullopt;
        got += static_cast<std::size_t>(n);
    }
    return bytes;
}

}  // namespace server
