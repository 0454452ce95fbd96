#pragma once
#include "app/options.h"

namespace app {

inline constexpr const char* kVersion = "0.1.0";

// Runs the game with these options; returns the exit status (0 clean quit, 2 bad set-up).
int run_game(const Options& options);

}  // namespace app
