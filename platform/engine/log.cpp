#include "engine/log.h"

#include <cstdio>
#include <mutex>
#include <string>

#include <unistd.h>

#include "engine/outside_file.h"

namespace engine::log {
namespace {

// Every sink sits behind one lock: the game's worker threads (services, the save writer) write
// the same log as the main thread, and a capture vector that grows under one writer must not be
// appended to by another.
struct Sinks {
    std::mutex lock;
    bool quiet = false;
    int file = -1;  // opened by open_append_file: never through a link, only a regular file
    // Not owned: the list must outlive the capture, until set_capture is given nullptr or another
    // list.
    std::vector<std::string>* capture = nullptr;
};

// Built on first use, so static initialisers elsewhere can already log.
Sinks& sinks() {
    static Sinks instance;
    return instance;
}

const char* prefix(Level level) {
    switch (level) {
        case Level::Warning:
            return "warning: ";
        case Level::Error:
            return "error: ";
        case Level::Info:
            break;
    }
    return "";
}

}  // namespace

namespace {
thread_local int muted_here = 0;
}  // namespace

void write(Level level, std::string_view line) {
    if (muted_here > 0) return;
    Sinks& s = sinks();
    std::lock_guard hold(s.lock);
    if (!s.quiet) std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
    if (s.file >= 0) {
        std::string text;
        text.reserve(line.size() + 10);
        text.append(prefix(level)).append(line).push_back('\n');
        // O_APPEND: one write per line keeps lines whole even with another writer on the file.
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(s.file, text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
    }
    if (s.capture) s.capture->emplace_back(line);
}

Muted_On_This_Thread::Muted_On_This_Thread() { ++muted_here; }
Muted_On_This_Thread::~Muted_On_This_Thread() { --muted_here; }

bool taken() {
    if (muted_here > 0) return false;
    Sinks& s = sinks();
    std::lock_guard hold(s.lock);
    return !s.quiet || s.file >= 0 || s.capture;
}

void set_file(const std::filesystem::path& path) {
    Sinks& s = sinks();
    std::lock_guard hold(s.lock);
    if (s.file >= 0) ::close(s.file);
    s.file = -1;
    if (path.empty()) return;
    std::string reason;
    s.file = open_append_file(path, reason);
    if (s.file < 0) std::fprintf(stderr, "warning: the log file %s is not written: %s\n", path.c_str(), reason.c_str());
}

void set_quiet(bool quiet) {
    Sinks& s = sinks();
    std::lock_guard hold(s.lock);
    s.quiet = quiet;
}

void set_capture(std::vector<std::string>* lines) {
    Sinks& s = sinks();
    std::lock_guard hold(s.lock);
    s.capture = lines;
}

std::vector<std::string> captured() {
    Sinks& s = sinks();
    std::lock_guard hold(s.lock);
    return s.capture ? *s.capture : std::vector<std::string>{};
}

}  // namespace engine::log
