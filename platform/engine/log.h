#pragma once
// The engine's log: one line per message, to stderr and to a file in the data folder.
// Tests switch it quiet and may capture lines to check what the game reported. Safe to write
// from any thread: lines never interleave and every sink is changed under the same lock.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine::log {

enum class Level { Info, Warning, Error };

void write(Level level, std::string_view line);
// Whether a line goes anywhere (stderr, a file or a capture); a line nobody takes is not even
// formatted, so a quiet run pays nothing for its log calls.
bool taken();

template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
    if (taken()) write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void warn(fmt::format_string<Args...> format, Args&&... args) {
    if (taken()) write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
    if (taken()) write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Appends every line to this file as well (empty path: no file).
void set_file(const std::filesystem::path& path);
// Quiet: nothing goes to stderr (the file and the capture still get every line).
void set_quiet(bool quiet);
// Every line is also appended to *lines while set; nullptr stops capturing. Any thread may write
// while a capture is set; read it directly only once no other thread can write, else through
// captured().
void set_capture(std::vector<std::string>* lines);
// A copy of the capture's lines taken under the log's lock (empty when nothing captures).
std::vector<std::string> captured();

// While one lives, lines written on its thread go nowhere: a service that runs the game's own
// code for a check (a replay) keeps the game's lines out of its log.
class Muted_On_This_Thread {
public:
    Muted_On_This_Thread();
    ~Muted_On_This_Thread();
    Muted_On_This_Thread(const Muted_On_This_Thread&) = delete;
    Muted_On_This_Thread& operator=(const Muted_On_This_Thread&) = delete;
};

}  // namespace engine::log
