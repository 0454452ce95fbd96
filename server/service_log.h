#pragma once
// The service's log lines. The engine's log is written from one thread in the game; the
// service writes from all its request workers, so its lines go through one lock.
#include <string_view>

#include "engine/log.h"

namespace server::log {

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
