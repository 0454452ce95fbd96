#pragma once
// The day's leader of the daily road, fetched from the game service ("daily_top_url") and kept
// in the runs folder (Run_Store::Keep_Leader) for the ghost, so the ghost drives it offline too.
// A failed fetch changes nothing: the ghost is then the player's own best.
#include "engine/routine.h"

namespace engine {
class Runtime;
}

engine::Routine Fetch_Daily_Leader(engine::Runtime& runtime);
