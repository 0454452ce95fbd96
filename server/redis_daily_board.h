#pragma once
// The daily board in Redis, so several service processes share one board (and share the
// replays between them). Per day: a sorted set of the players' best scores (ties: the earlier
// first), hashes with each best's score, nickname and run, and the count of runs each player sent;
// one list of the held runs. Keeping a better run is one script run inside Redis, so it is atomic
// however many processes take runs of the same player at once. A day's keys expire after a week.
#include <string>

#include "server/daily_board.h"
#include "server/redis_pool.h"

namespace server {

class RedisDailyBoard final : public DailyBoard {
public:
    // Connects and loads the script; throws std::runtime_error when Redis cannot be used.
    explicit RedisDailyBoard(RedisAddress address);

    bool count_run(int date, std::string_view uid) override;
    std::int64_t submit(int date, const DailyRun& run) override;
    std::vector<DailyRun> top(int date, int count) override;
    void hold(int date, std::string_view uid, std::int32_t claimed, std::int32_t replayed) override;
    std::int64_t held_count() override;

private:
    RedisPool pool_;
};

}  // namespace server
