/*
 * Takes a run file through reading, decoding, replaying and comparing; a stage that fails writes
 * its reason to stderr and returns 2 before the next one starts.
 */
#include "replay/replay_command.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "replay/run_replay.h"

int Replay_Command(const std::filesystem::path& file) {
    // Binary mode keeps the bytes unchanged where text mode would translate line ends.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "dashorbit: cannot read the run file %s\n", file.c_str());
        return 2;
    }
    engine::log::set_quiet(true);  // the last line is the replay's end, nothing after it
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string reason;
    const std::optional<Run> run = Decode_Run(bytes.str(), reason);
    if (!run) {
        std::fprintf(stderr, "dashorbit: %s: %s\n", file.c_str(), reason.c_str());
        return 2;
    }
    const Replay_Result result = Replay_Run(*run);
    if (!result.Finished) {
        std::fprintf(stderr, "dashorbit: %s: %s\n", file.c_str(), result.Error.c_str());
        return 2;
    }
    const bool same = result.Matches(*run);
    // The recorded end is printed first, so the replay's own end stays the last line.
    if (!same) std::printf("the replay differs from the recorded race: %s\n", Run_End_Line(run->End).c_str());
    std::printf("%s\n", Run_End_Line(result.End).c_str());
    return same ? 0 : 1;
}
