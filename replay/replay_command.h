#pragma once
// dashorbit --replay FILE (and dashorbit-replay FILE): replays a run file headless and prints its end on the last line,
// "race end: hash 0x... score N", the line its race logged when it ended. Exit status 0 when the
// replay ended as recorded, 1 when it ended otherwise (a line above says so), 2 when the file
// cannot be read or replayed.
#include <filesystem>

int Replay_Command(const std::filesystem::path& file);
