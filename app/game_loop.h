#pragma once
#include <chrono>

#include "app/options.h"

namespace app {

inline constexpr const char* kVersion = "0.1.0";

// Runs the game with these options; returns the exit status (0 clean quit, 2 bad set-up).
// `started` is when the program started: the log tells how long after it each scene's first
// frame was done.
int run_game(const Options& options, std::chrono::steady_clock::time_point started);

}  // namespace app
