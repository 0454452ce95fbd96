/*
 * Escapes control characters in a message and hands it to the engine's log under one lock, so a
 * line break inside a text cannot start a new log line.
 */
#include "server/service_log.h"

#include <mutex>
#include <string>

namespace server::log {

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and mistaken for control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        // Doubling keeps a literal "\x0a" in the text distinct from an escaped line feed, byte
        // 0x0a, which becomes the same four characters.
        if (c == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

void write_line(engine::log::Level level, std::string_view line) {
    const std::string safe = printable(line);
    static std::mutex lock;
    std::lock_guard hold(lock);
    engine::log::write(level, safe);
}

}  // namespace server::log
