#include "engine/data_folder.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "engine/log.h"

namespace engine {

namespace fs = std::filesystem;

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec) log::error("cannot create the data folder {}: {}", root_.string(), ec.message());
}

bool DataFolder::exists(std::string_view name) const {
    std::error_code ec;
    return fs::is_regular_file(path(name), ec);
}

std::optional<std::string> DataFolder::read(std::string_view name) const {
    std::ifstream in(path(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool DataFolder::write(std::string_view name, std::string_view text) const {
    std::string reason = write_file_atomically(path(name), text);
    if (reason.empty()) return true;
    log::error("cannot save {}: {}", path(name).string(), reason);
    return false;
}

std::optional<std::string> DataFolder::keep_aside(std::string_view name, std::string_view reason) const {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    std::string aside = std::string(name) + "." + std::string(reason) + "-" + stamp;
    for (int n = 1; exists(aside); ++n) aside = std::string(name) + "." + std::string(reason) + "-" + stamp + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path(name), path(aside), ec);
    if (ec) {
        log::error("cannot move {} aside: {}", path(name).string(), ec.message());
        return std::nullopt;
    }
    return aside;
}

fs::path DataFolder::default_root() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "dashorbit";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/dashorbit";
    return fs::current_path() / "dashorbit-data";
}

std::string write_file_atomically(const fs::path& path, std::string_view text) {
    fs::path temp = path;
    temp += ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string reason = std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return reason;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    bool synced = ::fsync(fd) == 0;
    int sync_error = errno;
    bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        std::string reason = std::strerror(synced ? errno : sync_error);
        ::unlink(temp.c_str());
        return reason;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string reason = std::strerror(errno);
        ::unlink(temp.c_str());
        return reason;
    }
    return {};
}

}  // namespace engine
