#pragma once
// The room service's counters as one line, for its log: written once a minute while it runs,
// at once on request (SIGUSR1) and when it stops.
#include <string>

#include "server/rooms/room_server.h"

namespace rooms {

std::string status_line(const ServerStats& stats);

}  // namespace rooms
