/*
 * Formats the room server's counters, the nested battle counters included, as one line of text
 * with no newline at its end.
 */
#include "server/rooms/status_line.h"

#include <fmt/format.h>

namespace rooms {

std::string status_line(const ServerStats& s) {
    // The placeholders are filled by position, so a new counter needs the same place in the text
    // and in the arguments.
    return fmt::format(
        "{} clients, {} rooms; {} packets received, {} relayed, {} malformed, {} oversized, {} over the rate (floods), "
        "{} refused, {} other versions refused, {} beyond the per-address limit, {} timed out, {} rooms closed without "
        "a scene; battles {} started, {} cancelled, {} decided, {} finish reports refused, {} start stallers taken "
        "out",
        s.clients, s.rooms, s.received, s.relayed, s.malformed, s.oversized, s.rate_limited, s.refused,
        s.version_refused, s.address_refused, s.timed_out, s.rooms_closed, s.battles.battles_started,
        s.battles.battles_cancelled, s.battles.battles_decided, s.battles.finishes_refused, s.battles.start_stallers);
}

}  // namespace rooms
