#pragma once
// The two things the program does: serve, and book a compensation. Each returns the exit
// status: 0 done, 1 a failure while running, 2 an option value that cannot be used.
#include "server/command_line.h"

namespace server {

constexpr int kExitFailure = 1;
constexpr int kExitBadOption = 2;

int serve(const ServeOptions& options);
int book(const BookOptions& options);

// The files in the data folder.
constexpr const char* kRankingDatabase = "ranking.sqlite3";
constexpr const char* kServiceDeskDatabase = "service-desk.sqlite3";
constexpr const char* kDailyDatabase = "daily-road.sqlite3";
constexpr const char* kLogFile = "dashorbit-services.log";

}  // namespace server
