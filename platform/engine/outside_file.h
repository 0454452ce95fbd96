#pragma once
// Files whose contents come from outside the program (saves, settings, the log): they are opened
// only as regular files of their own name, never through a link, never a FIFO or a device that
// would hang or flood a read, and never larger than the reader can sensibly hold. New files are
// created exclusively, so a name planted in the folder beforehand cannot redirect a write.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct FileRead {
    enum class Status {
        Read,        // text holds the whole file
        Missing,     // nothing of that name
        Denied,      // it exists but this user may not read it
        NotRegular,  // a link, folder, FIFO, socket or device
        TooLarge,    // more bytes than the reader allows
        Failed,      // any other error while opening or reading
    };
    Status status = Status::Missing;
    std::string text;
    std::string reason;  // why it was not read, as a clause ("it is a FIFO")

    bool read() const { return status == Status::Read; }
};

// Saves, stored settings and settings files are a few KB: 4 MB is far beyond any real one.
constexpr std::size_t kOutsideFileLimit = 4u << 20;

// Reads a regular file (no link is followed) of at most max_bytes.
FileRead read_outside_file(const std::filesystem::path& path, std::size_t max_bytes = kOutsideFileLimit);

// Creates a new file for writing (O_CREAT | O_EXCL | O_NOFOLLOW): -1 with errno set when
// anything of that name exists already.
int create_new_file(const std::filesystem::path& path, int mode = 0644);

// Opens a file to append to (created when missing), refusing links and anything that is not a
// regular file: the descriptor, or -1 with reason set.
int open_append_file(const std::filesystem::path& path, std::string& reason);

}  // namespace engine
