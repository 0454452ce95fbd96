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

struct redisContext;

namespace server {

struct RedisAddress {
    std::string host;
    int port = 6379;
};

// "redis://HOST:PORT" (the port may be left out); nothing when the text has another form.
std::optional<RedisAddress> parse_redis_url(std::string_view url);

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
    class Connection;
    // A connection of the pool for one use; a connection that failed is not given back.
    class Lease;

    std::unique_ptr<Connection> connect();
    Lease lease();

    RedisAddress address_;
    std::string script_sha_;
    std::mutex pool_mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace server
