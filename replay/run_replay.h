#pragma once
// Plays a run again, headless, in a runtime of its own: the first scene's managers start on an
// empty player record, the run's start is put in place and its stage plays the recorded inputs
// in fixed 1/60 s frames until the race's result. The player record lives in a temporary folder
// that goes with the replay. The game's single
// instances (Game_MGR::Instance and the race's shared flags) are process-wide, so one process
// replays one run at a time.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "race/run.h"

struct Replay_Result {
    bool Finished = false;               // the race reached its result
    Run_End End;                         // as the replay reached it
    std::vector<Run_Track_Point> Track;  // the car's track as the replay drove it
    std::string Error;                   // why it did not finish
    // The replay ended as the run says its race ended.
    bool Matches(const Run& run) const { return Finished && End == run.End; }
};

struct Replay_Options {
    // The game's asset folders (default: those of this build).
    std::vector<std::filesystem::path> Asset_Roots;
    // A race that has not ended this many frames after its recorded end is given up.
    std::uint32_t Extra_Frames = 600;
};

Replay_Result Replay_Run(const Run& run, const Replay_Options& options = {});

// The asset folders of this build.
std::vector<std::filesystem::path> Built_Asset_Roots();
