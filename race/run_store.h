#pragma once
// The runs kept in the data folder's "runs" folder, each written atomically like the saves:
//   last.run              the last finished race
//   best-YYYYMMDD.run     the best normal race of that day (UTC)
//   daily-YYYYMMDD.run    the best daily-road race of that day
//   leader-YYYYMMDD.run   the day's leading run, as the game service replayed it (for the ghost)
// Day files older than KEEP_DAYS days are pruned whenever a run is kept. A file that cannot be
// read is skipped (and logged), never overwritten by a worse run.
#include <filesystem>
#include <optional>
#include <vector>

#include "race/run.h"

// Counts the day's leaders kept while the program runs (a runtime service), so a ghost already
// on the road can take a leader whose fetch finished after the race began.
struct Leader_Arrivals {
    int Count = 0;
};

class Run_Store {
public:
    static constexpr int KEEP_DAYS = 30;
    static constexpr const char* FOLDER = "runs";
    static constexpr const char* LAST = "last.run";

    explicit Run_Store(std::filesystem::path data_root);

    // Keeps a finished run; `today` is the UTC date (yyyymmdd) of a normal race's end.
    void Keep(const Run& run, int today) const;
    std::optional<Run> Read(const std::string& name) const;
    std::optional<Run> Daily_Best(int date) const;
    std::optional<Run> Last() const { return Read(LAST); }
    // The day's leader fetched from the game service is kept for the ghost (offline too).
    void Keep_Leader(const Run& run) const;
    // The run a ghost drives on a date's daily road: the best of the player's own and the
    // day's leader; `own` says whose it is.
    std::optional<Run> Ghost(int date, bool& own) const;

    struct Day_Score {
        int Date = 0;
        int Score = 0;
    };
    // The daily roads raced, newest first.
    std::vector<Day_Score> Daily_History() const;

    static std::string Best_Name(int date);
    static std::string Daily_Name(int date);
    static std::string Leader_Name(int date);

private:
    // Writes the run when the file holds no better one (a higher score).
    void Keep_If_Better(const std::string& name, const Run& run, const std::string& bytes) const;
    void Prune(int today) const;
    bool Make_Folder() const;

    std::filesystem::path m_Folder;
};

// yyyymmdd of a calendar date, and the days between two such dates (b - a).
int Run_Date(int year, int month, int day);
long long Run_Date_Days_Between(int a, int b);
