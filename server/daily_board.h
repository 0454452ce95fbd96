#pragma once
// Where the daily road's verified runs are kept: for each UTC day, each player's best run as
// the service replayed it (score and run), the day's board in score order, how many runs each
// player sent that day, and the runs held because their replay differed from their claim.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct DailyRun {
    std::string uid;
    std::string name;  // the nickname the run carries
    std::int32_t score = 0;
    std::string run;  // the run file as replayed (with the service's own track)
};

class DailyBoard {
public:
    // A player sends at most this many runs a day; more are refused before any replay.
    static constexpr int kRunsPerPlayerAndDay = 30;

    virtual ~DailyBoard() = default;
    // Counts one run of the player on that day; false once the day's runs are used up.
    virtual bool count_run(int date, std::string_view uid) = 0;
    // Keeps a replayed run when it is the player's first of the day or beats the player's best,
    // and answers the rank (1 = first) of the player's best on the day's board.
    virtual std::int64_t submit(int date, const DailyRun& run) = 0;
    // The day's best runs, best first (equal scores: the earlier first).
    virtual std::vector<DailyRun> top(int date, int count) = 0;
    // A run whose replay did not end as it claimed: counted, never ranked.
    virtual void hold(int date, std::string_view uid, std::int32_t claimed, std::int32_t replayed) = 0;
    virtual std::int64_t held_count() = 0;
};

}  // namespace server
