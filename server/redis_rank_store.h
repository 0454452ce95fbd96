#pragma once
// The ranking kept in Redis, so several service processes (on several machines) share one
// leaderboard: a sorted set of best scores for the world and one per country, and a hash per
// player with the upload that set the best. One upload is one script run inside Redis, so it
// is atomic however many processes send uploads of the same player at once.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/rank_store.h"
#include "server/redis_pool.h"

namespace server {

class RedisRankStore final : public RankStore {
public:
    // Connects and loads the upload script; throws std::runtime_error when Redis cannot be used.
    explicit RedisRankStore(RedisAddress address);
    ~RedisRankStore() override;

    Ranks submit(const RankUpload& upload) override;
    std::optional<RankUpload> best(std::string_view uid) override;
    std::int64_t player_count() override;
    std::int64_t held_count() override;

private:
    RedisPool pool_;
    std::string script_sha_;
};

}  // namespace server
