/*
 * Sends each line to as many as three sinks: stderr, a file and a capture list. The setters switch
 * them independently in one shared Sinks state, which write and taken read.
 */
#include "engine/log.h"

#include <cstdio>
#include <fstream>

namespace engine::log {
namespace {

struct Sinks {
    bool quiet = false;
    std::ofstream file;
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

void write(Level level, std::string_view line) {
    Sinks& s = sinks();
    if (!s.quiet) std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
    if (s.file.is_open()) {
        s.file << prefix(level) << line << '\n';
        // Flushed per line, so the lines before a crash still reach the file.
        s.file.flush();
    }
    // The capture gets the bare line, without the level prefix.
    if (s.capture) s.capture->emplace_back(line);
}

bool taken() {
    const Sinks& s = sinks();
    return !s.quiet || s.file.is_open() || s.capture;
}

void set_file(const std::filesystem::path& path) {
    Sinks& s = sinks();
    s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void set_quiet(bool quiet) { sinks().quiet = quiet; }

void set_capture(std::vector<std::string>* lines) { sinks().capture = lines; }

}  // namespace engine::log
