// Runs recorded by the program and played again: a replay ends in the state its race logged,
// after a save and reload in the lobby too; a forged run does not; the daily road gives two
// players who drive differently the same traffic.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "race/run.h"
#include "race/run_store.h"
#include "replay/run_replay.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of a text that match a pattern (the whole match, or its first group).
std::vector<std::string> Lines_Matching(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back(it->size() > 1 ? (*it)[1].str() : it->str());
    return found;
}

std::string Last_Line(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
    const std::size_t at = trimmed.rfind('\n');
    return at == std::string::npos ? trimmed : trimmed.substr(at + 1);
}

::Run Read_Run(const fs::path& file) {
    std::string reason;
    std::optional<::Run> run = Decode_Run(Read(file), reason);
    EXPECT_TRUE(run) << file << ": " << reason;
    return run.value_or(::Run{});
}

class Run_Replay : public ::testing::Test {
protected:
    Run_Replay() {
        engine::log::set_quiet(true);
        m_Root = fs::temp_directory_path() / ("dash-replay-" + std::to_string(::getpid()));
        fs::remove_all(m_Root);
        fs::create_directories(m_Root);
    }
    ~Run_Replay() override { fs::remove_all(m_Root); }

    // The program with these options; its output goes to out.txt in the folder.
    int Program(const fs::path& folder, const std::string& options) {
        fs::create_directories(folder);
        const std::string command = std::string(DASH_TEST_BINARY_DIR) + "/dashorbit " + options + " > '" +
                                    (folder / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A headless session of the autoplayer in the folder: the lobby, then `races` races.
    int Session(const fs::path& folder, int seed, const std::string& extra = "", int races = 1) {
        return Program(folder, "--headless --autoplay --data-dir '" + folder.string() + "' --races " +
                                   std::to_string(races) + " --seed " + std::to_string(seed) + " --max-seconds 900 " +
                                   extra);
    }
    // What `dashorbit --replay FILE` printed last, and its exit status.
    std::string Replay_Line(const fs::path& file, int& status) {
        const fs::path out = m_Root / "replay";
        status = Program(out, "--replay '" + file.string() + "'");
        return Last_Line(Read(out / "out.txt"));
    }

    fs::path m_Root;
};

TEST_F(Run_Replay, ARunReplaysToTheEndItsRaceLoggedAcrossASaveAndReload) {
    const fs::path folder = m_Root / "player";
    // Two sessions in one folder: the second starts from the first one's saves (the lobby's
    // shopping and upgrades in between), and each session's race is recorded.
    ASSERT_EQ(Session(folder, 5), 0) << Read(folder / "out.txt");
    ASSERT_EQ(Session(folder, 6), 0) << Read(folder / "out.txt");
    const std::vector<std::string> ends = Lines_Matching(Read(folder / "dashorbit.log"), R"(\[RUN\] (race end: .*))");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NE(ends[0], ends[1]);

    int status = -1;
    EXPECT_EQ(Replay_Line(folder / "runs" / Run_Store::LAST, status), ends[1]);
    EXPECT_EQ(status, 0);
    for (const auto& entry : fs::directory_iterator(folder / "runs")) {
        if (!entry.path().filename().string().starts_with("best-")) continue;
        const std::string line = Replay_Line(entry.path(), status);
        EXPECT_TRUE(line == ends[0] || line == ends[1]) << line;
        EXPECT_EQ(status, 0);
    }
    EXPECT_LE(fs::file_size(folder / "runs" / Run_Store::LAST), 8u * 1024u);
}

TEST_F(Run_Replay, AForgedRunDoesNotReplayToItsClaim) {
    const fs::path folder = m_Root / "player";
    ASSERT_EQ(Session(folder, 7), 0) << Read(folder / "out.txt");
    const ::Run honest = Read_Run(folder / "runs" / Run_Store::LAST);
    ASSERT_GT(honest.Events.size(), 20u);
    const Replay_Result replayed = Replay_Run(honest);
    ASSERT_TRUE(replayed.Matches(honest)) << replayed.Error;

    // The steering event in the middle of the race.
    std::size_t middle = honest.Events.size() / 2;
    while (middle < honest.Events.size() && honest.Events[middle].Channel != Run_Channel::Left &&
           honest.Events[middle].Channel != Run_Channel::Right)
        ++middle;
    ASSERT_LT(middle, honest.Events.size());

    ::Run score_edited = honest;
    score_edited.End.Score += 5000;
    ::Run input_changed = honest;
    input_changed.Events[middle].Value = 1 - input_changed.Events[middle].Value;
    ::Run event_dropped = honest;
    event_dropped.Events.erase(event_dropped.Events.begin() + static_cast<std::ptrdiff_t>(middle));
    ::Run frame_dropped = honest;  // every input after one frame comes a frame early
    for (std::size_t i = middle; i < frame_dropped.Events.size(); ++i) --frame_dropped.Events[i].Frame;

    struct Case {
        const char* what;
        const ::Run& run;
    };
    for (const Case& c : {Case{"score edited", score_edited}, Case{"input changed", input_changed},
                          Case{"event dropped", event_dropped}, Case{"frame dropped", frame_dropped}}) {
        SCOPED_TRACE(c.what);
        const Replay_Result result = Replay_Run(c.run);
        EXPECT_FALSE(result.Matches(c.run));
    }
    EXPECT_EQ(Replay_Run(score_edited).End.Score, honest.End.Score) << "the replay finds the score the race made";

    // The program says so too, and keeps the replayed end on its last line.
    const fs::path forged = m_Root / "forged.run";
    std::ofstream(forged, std::ios::binary) << Encode_Run(score_edited);
    int status = -1;
    EXPECT_EQ(Replay_Line(forged, status), Run_End_Line(honest.End));
    EXPECT_EQ(status, 1);
    EXPECT_NE(Read(m_Root / "replay" / "out.txt").find("differs from the recorded race"), std::string::npos);
}

TEST_F(Run_Replay, AnUnreadableRunFileIsRefusedWithOneLine) {
    const fs::path file = m_Root / "not-a-run.run";
    std::ofstream(file) << "hello";
    int status = -1;
    const std::string line = Replay_Line(file, status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(line.find("not a run file"), std::string::npos) << line;
}

TEST_F(Run_Replay, TwoPlayersOnTheDailyRoadMeetTheSameTraffic) {
    const fs::path first = m_Root / "first", second = m_Root / "second";
    // Different seeds: the autoplayers drive in their own styles and shop differently.
    ASSERT_EQ(Session(first, 3, "--daily"), 0) << Read(first / "out.txt");
    ASSERT_EQ(Session(second, 8, "--daily"), 0) << Read(second / "out.txt");
    const std::string pattern = R"(\[DAILY\] (traffic row .*))";
    const std::vector<std::string> traffic = Lines_Matching(Read(first / "dashorbit.log"), pattern);
    EXPECT_GE(traffic.size(), 5u);
    EXPECT_EQ(Lines_Matching(Read(second / "dashorbit.log"), pattern), traffic);

    // Each kept its daily run, and those replay as they were raced.
    std::vector<::Run> runs;
    for (const fs::path& folder : {first, second})
        for (const auto& entry : fs::directory_iterator(folder / "runs"))
            if (entry.path().filename().string().starts_with("daily-")) runs.push_back(Read_Run(entry.path()));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NE(runs[0].Start.Daily_Date, 0);
    EXPECT_EQ(runs[0].Start.Daily_Date, runs[1].Start.Daily_Date);
    EXPECT_NE(runs[0].End, runs[1].End) << "two drivers, two races";
    for (const ::Run& run : runs) EXPECT_TRUE(Replay_Run(run).Matches(run));

    // The next daily race in the first folder has its own best as a ghost beside it, which
    // touches nothing: the race still replays as it was raced, and its result names the ghost.
    ASSERT_EQ(Session(first, 9, "--daily"), 0) << Read(first / "out.txt");
    const std::string log = Read(first / "dashorbit.log");
    EXPECT_EQ(Lines_Matching(log, R"(\[GHOST\] own run of \d+ points)").size(), 1u) << log;
    EXPECT_EQ(Lines_Matching(log, R"(\[GHOST\] (not )?beaten by \d+ points)").size(), 1u);
    const ::Run raced = Read_Run(first / "runs" / Run_Store::LAST);
    EXPECT_TRUE(Replay_Run(raced).Matches(raced));
    EXPECT_FALSE(raced.Track.empty());
}

}  // namespace
