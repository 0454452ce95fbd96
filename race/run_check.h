#pragma once
// What a run from outside (an upload to the game service) must be before it is replayed: a race
// of the daily road's stage no longer than a race can last, started from a garage the game can
// have (levels, skins and items within the game's ranges, the chosen car owned). Anything else
// is refused unplayed: a replay of a forged start could verify a score no player can reach, and
// a claimed length drives how long the replay may run.
#include <string>

#include "race/run.h"

// Frames a race may take: an hour of 1/60 s frames, far beyond any tank of fuel.
inline constexpr std::uint32_t RUN_FRAMES_MAX = 60 * 60 * 60;

// Empty when the run may be replayed, else why not.
std::string Run_Start_Problem(const Run& run);
