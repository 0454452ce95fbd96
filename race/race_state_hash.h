#pragma once
// The state of a single-player race as one number: where the player's car and every traffic
// car stand and how they move, and the race's counters and score. Two runs of the same race
// give the same hash only when they played alike bit for bit; a recorded run keeps the hash
// its race ended with and a replay must reach it.
#include <cstdint>

namespace engine {
class Runtime;
}

// FNV-1a over the state's bytes: small, fixed and the same on every machine.
std::uint64_t Race_State_Hash(const engine::Runtime& runtime);
