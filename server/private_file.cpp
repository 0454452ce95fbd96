/*
 * Keeps files closed to everyone but their owner, either by writing them anew beside the target
 * and renaming the result into place, or by tightening the mode of one that exists. Both ways
 * report failure as the system's error text.
 */
#include "server/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace server {

std::string write_private_file(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::path temp = path;
    // Same directory as the target, because rename cannot cross file systems; a leftover under
    // this name has to go first, or O_EXCL would fail.
    temp += ".tmp-" + std::to_string(::getpid());
    ::unlink(temp.c_str());
    // O_EXCL: never write through a file or link someone else prepared under that name.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::strerror(errno);
    std::string error;
    // A write may take only part of the text, so the loop goes on from there; EINTR leaves error
    // empty and the write is tried again.
    for (std::size_t written = 0; written < text.size() && error.empty();) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno != EINTR) error = std::strerror(errno);
        if (n > 0) written += static_cast<std::size_t>(n);
    }
    if (error.empty() && ::fsync(fd) != 0) error = std::strerror(errno);
    if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
    if (error.empty() && ::rename(temp.c_str(), path.c_str()) != 0) error = std::strerror(errno);
    if (!error.empty()) ::unlink(temp.c_str());
    return error;
}

std::string make_private(const std::filesystem::path& path, bool& warned) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::strerror(errno);
    // Any group or other bit counts: 0640 & 077 is 040, 0600 & 077 is 0.
    warned = (info.st_mode & 077) != 0;
    if (warned && ::chmod(path.c_str(), 0600) != 0) return std::strerror(errno);
    return {};
}

}  // namespace server
