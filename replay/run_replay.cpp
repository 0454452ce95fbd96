/*
 * Replay_Run sets up a scratch folder, a runtime that saves into it and the game's scenes, then
 * hands the run to the runtime's Run_Tape. From there a loop alternates the tape's Before_Frame
 * with one fixed tick until the tape holds an end. A setup step that fails, or a loop that stops
 * without an end, fills Error and leaves Finished false.
 */
#include "replay/run_replay.h"

#include <stdlib.h>

#include <algorithm>
#include <system_error>

#include "core/game_mgr.h"
#include "engine/runtime.h"
#include "race/run_check.h"
#include "race/run_tape.h"
#include "scenes/scenes.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// The replay's player record lives in a folder of its own, gone with the replay: the game
// writes its saves as it starts, and they must land nowhere that matters.
class Scratch_Folder {
public:
    Scratch_Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dash-replay-XXXXXX").string();
        // mkdtemp replaces the six X characters in the string itself. When it fails, m_Path stays
        // empty, which Replay_Run checks and the destructor skips.
        if (::mkdtemp(pattern.data())) m_Path = pattern;
    }
    ~Scratch_Folder() {
        std::error_code ec;
        // The error_code form reports a failed removal without throwing, as an exception leaving a
        // destructor would end the program.
        if (!m_Path.empty()) std::filesystem::remove_all(m_Path, ec);
    }
    // A copy would have a second destructor removing the same folder while the first owner still
    // uses it.
    Scratch_Folder(const Scratch_Folder&) = delete;
    Scratch_Folder& operator=(const Scratch_Folder&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

}  // namespace

std::vector<std::filesystem::path> Built_Asset_Roots() { return {DASH_GENERATED_ASSETS_DIR, DASH_ASSETS_DIR}; }

Replay_Result Replay_Run(const Run& run, const Replay_Options& options) {
    Replay_Result result;
    // Declared before the runtime and so destroyed after it: the runtime is gone before its data
    // folder is deleted.
    const Scratch_Folder folder;
    if (folder.Path().empty()) {
        result.Error = "no temporary folder for the replay's player record";
        return result;
    }
    engine::RuntimeOptions runtime_options;
    runtime_options.data_dir = folder.Path();
    runtime_options.asset_roots = options.Asset_Roots.empty() ? Built_Asset_Roots() : options.Asset_Roots;
    engine::Runtime runtime(runtime_options);
    scenes::register_all(runtime);
    if (!runtime.has_scene(run.Start.Stage)) {
        result.Error = "the run's stage '" + run.Start.Stage + "' is not in this game";
        return result;
    }
    Game_MGR::Reset_Shared_Flags();
    runtime.load_scene_now(scenes::kFirstScene);
    runtime.tick(FRAME);
    Run_Tape& tape = runtime.service<Run_Tape>();
    tape.Play(run);
    runtime.load_scene_now(run.Start.Stage);
    // However long the run claims to be, no replay outlasts a race.
    const std::uint64_t last_frame =
        static_cast<std::uint64_t>(std::min(run.End.Frames, RUN_FRAMES_MAX)) + options.Extra_Frames;
    // Leaving the stage also stops the loop. With 3000 recorded frames, if within RUN_FRAMES_MAX,
    // and 600 extra, it goes on while Frame() is at most 3600.
    while (!tape.Last_End() && tape.Frame() <= last_frame && runtime.scene_name() == run.Start.Stage) {
        tape.Before_Frame();
        runtime.tick(FRAME);
    }
    if (!tape.Last_End()) {
        result.Error = "the race did not reach its result";
        return result;
    }
    result.Finished = true;
    result.End = *tape.Last_End();
    result.Track = tape.Current().Track;
    return result;
}
