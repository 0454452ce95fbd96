#pragma once
// The service's log lines. The engine's log is written from one thread in the game; the
// service writes from all its request workers, so its lines go through one lock. Lines carry
// parts of requests (paths, addresses, reasons naming members), so every control character is
// written as an escape: no request can end a line early and forge the next one.
#include <string>
#include <string_view>

#include "engine/log.h"

namespace server::log {

// The text with '\\' doubled and each control character as \xNN.
std::string printable(std::string_view text);

void write_line(engine::log::Level level, std::string_view line);

template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
    write_line(engine::log::Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void warn(fmt::format_string<Args...> format, Args&&... args) {
    write_line(engine::log::Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
    write_line(engine::log::Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace server::log
