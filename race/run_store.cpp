/*
 * Keeps runs as encoded files whose names carry the date, so pruning and history work from a
 * directory listing with no index. A finished run goes through Keep, which writes the last run,
 * then replaces the day's best if beaten, then prunes. Loading goes through Read, which turns an
 * absent or undecodable file into no value. The object holds only the folder path, so each call
 * works from what is on disk.
 */
#include "race/run_store.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "engine/clock.h"
#include "engine/data_folder.h"
#include "engine/log.h"

namespace {

// Splits the number by decimal place: 20240315 gives year 2024, month 3, day 15.
engine::LocalDateTime Date_Of(int date) {
    engine::LocalDateTime time;
    time.year = date / 10000;
    time.month = date / 100 % 100;
    time.day = date % 100;
    return time;
}

// The date of a day file "PREFIX-YYYYMMDD.run", or 0.
int Date_Of_Name(const std::string& name) {
    const std::size_t dash = name.rfind('-');
    // The exact length, eight digits and the four characters of the ending, keeps the loop below
    // within the name. A name without a dash, such as last.run, gives 0 and so is never pruned.
    if (dash == std::string::npos || !name.ends_with(".run") || name.size() != dash + 1 + 8 + 4) return 0;
    int date = 0;
    for (std::size_t i = dash + 1; i < dash + 9; ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        date = date * 10 + (name[i] - '0');
    }
    return date;
}

}  // namespace

int Run_Date(int year, int month, int day) { return year * 10000 + month * 100 + day; }

// Goes through day numbers because written dates jump at month ends: 20240228 to 20240301 is 2
// days, though the numbers differ by 73.
long long Run_Date_Days_Between(int a, int b) { return Date_Of(b).day_number() - Date_Of(a).day_number(); }

Run_Store::Run_Store(std::filesystem::path data_root) : m_Folder(std::move(data_root) / FOLDER) {}

std::string Run_Store::Best_Name(int date) { return "best-" + std::to_string(date) + ".run"; }

std::string Run_Store::Daily_Name(int date) { return "daily-" + std::to_string(date) + ".run"; }

std::string Run_Store::Leader_Name(int date) { return "leader-" + std::to_string(date) + ".run"; }

bool Run_Store::Make_Folder() const {
    std::error_code ec;
    std::filesystem::create_directories(m_Folder, ec);
    if (ec) engine::log::warn("===>> [RUN] the run is not kept: cannot make {}: {}", m_Folder.string(), ec.message());
    return !ec;
}

// Unlike Keep, this replaces the day's file without comparing scores.
void Run_Store::Keep_Leader(const Run& run) const {
    if (run.Start.Daily_Date == 0 || !Make_Folder()) return;
    engine::DataFolder(m_Folder).write(Leader_Name(run.Start.Daily_Date), Encode_Run(run));
}

std::optional<Run> Run_Store::Ghost(int date, bool& own) const {
    std::optional<Run> mine = Daily_Best(date);
    std::optional<Run> leader = Read(Leader_Name(date));
    // A tie goes to the player's own run. With neither run present, own is false and the empty
    // leader is returned.
    own = mine && (!leader || mine->End.Score >= leader->End.Score);
    return own ? mine : leader;
}

std::optional<Run> Run_Store::Read(const std::string& name) const {
    const std::optional<std::string> bytes = engine::DataFolder(m_Folder).read(name);
    if (!bytes) return std::nullopt;
    std::string reason;
    std::optional<Run> run = Decode_Run(*bytes, reason);
    if (!run) engine::log::warn("===>> [RUN] {} is skipped: {}", (m_Folder / name).string(), reason);
    return run;
}

std::optional<Run> Run_Store::Daily_Best(int date) const { return Read(Daily_Name(date)); }

void Run_Store::Keep(const Run& run, int today) const {
    if (!Make_Folder()) return;
    const std::string bytes = Encode_Run(run);
    engine::DataFolder(m_Folder).write(LAST, bytes);
    // A daily race is filed under the day of its road, even when it ends after midnight; a normal
    // race under the day passed in.
    const int date = run.Start.Daily_Date != 0 ? run.Start.Daily_Date : today;
    Keep_If_Better(run.Start.Daily_Date != 0 ? Daily_Name(date) : Best_Name(date), run, bytes);
    Prune(today);
}

void Run_Store::Keep_If_Better(const std::string& name, const Run& run, const std::string& bytes) const {
    const engine::DataFolder folder(m_Folder);
    if (folder.exists(name)) {
        const std::optional<Run> kept = Read(name);
        if (!kept) {
            // Set aside first, so the write below does not land on a file whose score could not be
            // compared.
            folder.keep_aside(name, "unreadable");
        } else if (kept->End.Score >= run.End.Score) {
            // An equal score keeps the earlier run.
            return;
        }
    }
    folder.write(name, bytes);
}

void Run_Store::Prune(int today) const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_Folder, ec)) {
        const std::string name = entry.path().filename().string();
        const int date = Date_Of_Name(name);
        // With 30 days kept, a file 29 days old stays and one 30 days old goes; a date after today
        // gives a negative count and stays.
        if (date == 0 || Run_Date_Days_Between(date, today) < KEEP_DAYS) continue;
        engine::DataFolder(m_Folder).remove(name);
    }
}

std::vector<Run_Store::Day_Score> Run_Store::Daily_History() const {
    std::vector<Day_Score> days;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_Folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("daily-")) continue;
        const int date = Date_Of_Name(name);
        if (date == 0) continue;
        if (const std::optional<Run> run = Read(name)) days.push_back({date, run->End.Score});
    }
    // Directory order is unspecified, hence the sort.
    std::sort(days.begin(), days.end(), [](const Day_Score& a, const Day_Score& b) { return a.Date > b.Date; });
    return days;
}
