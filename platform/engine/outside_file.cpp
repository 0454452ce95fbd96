/*
 * Opens and reads files under strict limits, with each refused read or append explained by a
 * clause. Both read_outside_file and open_append_file open first and then check the kind with
 * fstat on the descriptor, so the file judged is the one used even if the name is replaced
 * meanwhile. A read hands back the whole text or a reason, while the two opening functions hand
 * back a raw descriptor that the caller must close.
 */
#include "engine/outside_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

namespace engine {

namespace {

std::string kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a FIFO";
    if (S_ISSOCK(mode)) return "it is a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
    if (S_ISLNK(mode)) return "it is a symbolic link";
    return "it is not a regular file";
}

// Closes the file on every return path of a read; copying is barred because two owners would close
// the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

FileRead read_outside_file(const std::filesystem::path& path, std::size_t max_bytes) {
    FileRead result;
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below by its kind.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        // Saved at once, since the lstat below may overwrite errno.
        const int error = errno;
        struct stat seen {};
        if (error == ENOENT) {
            result.status = FileRead::Status::Missing;
            result.reason = "it does not exist";
        } else if (error == EACCES || error == EPERM) {
            result.status = FileRead::Status::Denied;
            result.reason = "permission to read it is denied";
        } else if (error == ELOOP || (::lstat(path.c_str(), &seen) == 0 && !S_ISREG(seen.st_mode))) {
            result.status = FileRead::Status::NotRegular;
            result.reason = error == ELOOP ? "it is a symbolic link" : kind_of(seen.st_mode);
        } else {
            result.status = FileRead::Status::Failed;
            result.reason = std::strerror(error);
        }
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.status = FileRead::Status::Failed;
        result.reason = std::strerror(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = FileRead::Status::NotRegular;
        result.reason = kind_of(info.st_mode);
        return result;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) {
        result.status = FileRead::Status::TooLarge;
        result.reason =
            fmt::format("it holds {} bytes, more than the {} a file of its kind may", info.st_size, max_bytes);
        return result;
    }
    // Read in pieces up to the limit, not by the size seen: a file that grows meanwhile is caught too.
    result.text.reserve(static_cast<std::size_t>(info.st_size));
    char piece[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), piece, sizeof piece);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.status = FileRead::Status::Failed;
            result.reason = std::strerror(errno);
            result.text.clear();
            return result;
        }
        if (n == 0) break;
        // With the default limit of 4194304 bytes, a file of exactly that size passes as 256 full
        // pieces of 16384 and then n == 0; a byte gained since the fstat is refused here, before
        // it is appended.
        if (result.text.size() + static_cast<std::size_t>(n) > max_bytes) {
            result.status = FileRead::Status::TooLarge;
            result.reason = fmt::format("it holds more than the {} bytes a file of its kind may", max_bytes);
            // A refused read leaves no partial text behind.
            result.text.clear();
            return result;
        }
        result.text.append(piece, static_cast<std::size_t>(n));
    }
    result.status = FileRead::Status::Read;
    return result;
}

int create_new_file(const std::filesystem::path& path, int mode) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

// O_NONBLOCK makes a FIFO without a reader fail at open instead of waiting; one with a reader
// opens and is refused by its kind.
int open_append_file(const std::filesystem::path& path, std::string& reason) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        reason = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = S_ISREG(info.st_mode) ? std::strerror(errno) : kind_of(info.st_mode);
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace engine
