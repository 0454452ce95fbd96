#include "server/service_log.h"

#include <mutex>

namespace server::log {

void write_line(engine::log::Level level, std::string_view line) {
    static std::mutex lock;
    std::lock_guard hold(lock);
    engine::log::write(level, line);
}

}  // namespace server::log
