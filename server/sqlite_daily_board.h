#pragma once
// The daily board in the service's SQLite file: tables daily_best, daily_runs_sent and
// daily_held. Safe to use from several threads (one lock around the connection).
#include <filesystem>
#include <mutex>

#include "server/daily_board.h"
#include "server/sqlite_db.h"

namespace server {

class SqliteDailyBoard final : public DailyBoard {
public:
    explicit SqliteDailyBoard(const std::filesystem::path& file);

    bool count_run(int date, std::string_view uid) override;
    std::int64_t submit(int date, const DailyRun& run) override;
    std::vector<DailyRun> top(int date, int count) override;
    void hold(int date, std::string_view uid, std::int32_t claimed, std::int32_t replayed) override;
    std::int64_t held_count() override;

private:
    std::mutex mutex_;
    sqlite::Database db_;
};

}  // namespace server
