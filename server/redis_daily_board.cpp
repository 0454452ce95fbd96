/*
 * Keeps a daily board in Redis, with each method leasing a connection for its own commands. A
 * run's score, name and data go in through one script, which changes them only for a better score
 * and returns the player's rank. Reading the top takes the order from the sorted set first, then
 * looks up each player's fields in the hashes. Runs sent are tallied apart from the board, and
 * held runs go to a list that belongs to no single day.
 */
#include "server/redis_daily_board.h"

#include <hiredis/hiredis.h>

#include <stdexcept>

namespace server {
namespace {

// The rank store's hash tag: every key in one slot (see redis_rank_store.cpp).
const std::string kPrefix = "{dashorbit}:daily:";
// These two keys carry no date, so they span the days. They are built from kPrefix, which must
// stay defined above them, since globals in one file are initialised in order.
const std::string kHeldKey = kPrefix + "held";
const std::string kSequenceKey = kPrefix + "sequence";
constexpr const char* kDayLifetimeSeconds = "604800";

// day_key(7, "sent") gives "{dashorbit}:daily:7:sent".
std::string day_key(int date, const char* part) { return kPrefix + std::to_string(date) + ":" + part; }

// KEYS: board, scores, names, runs, sequence. ARGV: uid, score, name, run, lifetime.
// The board's order is the score, then the earlier: its value is score * 2^24 minus the sequence
// number of the run within 2^24 (exact in a double for scores below 2^29).
constexpr const char* kSubmitScript = R"lua(
local uid, score = ARGV[1], tonumber(ARGV[2])
local best = tonumber(redis.call('HGET', KEYS[2], uid))
if (not best) or score > best then
  local sequence = redis.call('INCR', KEYS[5]) % 16777216
  redis.call('ZADD', KEYS[1], score * 16777216 + (16777215 - sequence), uid)
  redis.call('HSET', KEYS[2], uid, score)
  redis.call('HSET', KEYS[3], uid, ARGV[3])
  redis.call('HSET', KEYS[4], uid, ARGV[4])
  for i = 1, 4 do redis.call('EXPIRE', KEYS[i], ARGV[5]) end
end
return redis.call('ZREVRANK', KEYS[1], uid) + 1
)lua";

}  // namespace

// The pool connects only when leased, so the PING makes an unreachable Redis fail here and not at
// the first run.
RedisDailyBoard::RedisDailyBoard(RedisAddress address) : pool_(std::move(address)) {
    RedisPool::Lease connection = pool_.lease();
    connection->command({"PING"});
}

// HINCRBY adds and returns the new total in one step, so processes counting at once get different
// totals. The run that reaches the limit exactly is still accepted.
bool RedisDailyBoard::count_run(int date, std::string_view uid) {
    RedisPool::Lease connection = pool_.lease();
    const std::string key = day_key(date, "sent");
    const RedisReply sent = connection->command({"HINCRBY", key, std::string(uid), "1"});
    connection->command({"EXPIRE", key, kDayLifetimeSeconds});
    return sent->integer <= kRunsPerPlayerAndDay;
}

// Score 500 with sequence 1 is stored as 500 * 16777216 + 16777214; the same score with sequence 2
// gets one less and ranks behind it.
std::int64_t RedisDailyBoard::submit(int date, const DailyRun& run) {
    RedisPool::Lease connection = pool_.lease();
    const RedisReply rank =
        connection->command({"EVAL", kSubmitScript, "5", day_key(date, "board"), day_key(date, "scores"),
                             day_key(date, "names"), day_key(date, "runs"), kSequenceKey, run.uid,
                             std::to_string(run.score), run.name, run.run, kDayLifetimeSeconds});
    return rank->integer;
}

std::vector<DailyRun> RedisDailyBoard::top(int date, int count) {
    RedisPool::Lease connection = pool_.lease();
    // ZREVRANGE takes an inclusive end, hence the minus 1. The floor of 1 keeps the end from
    // becoming -1, which Redis reads as the last element.
    const RedisReply uids =
        connection->command({"ZREVRANGE", day_key(date, "board"), "0", std::to_string(std::max(count, 1) - 1)});
    std::vector<DailyRun> runs;
    for (std::size_t i = 0; i < uids->elements; ++i) {
        DailyRun run;
        run.uid.assign(uids->element[i]->str, uids->element[i]->len);
        // A field that is not there comes back as nil, not as a string, and reads as empty text.
        const auto field = [&](const char* part) {
            const RedisReply value = connection->command({"HGET", day_key(date, part), run.uid});
            return value->type == REDIS_REPLY_STRING ? std::string(value->str, value->len) : std::string();
        };
        run.score = static_cast<std::int32_t>(std::stol(field("scores").empty() ? "0" : field("scores")));
        run.name = field("names");
        run.run = field("runs");
        runs.push_back(std::move(run));
    }
    return runs;
}

void RedisDailyBoard::hold(int date, std::string_view uid, std::int32_t claimed, std::int32_t replayed) {
    RedisPool::Lease connection = pool_.lease();
    connection->command({"RPUSH", kHeldKey,
                         std::to_string(date) + " " + std::string(uid) + " " + std::to_string(claimed) + " " +
                             std::to_string(replayed)});
}

std::int64_t RedisDailyBoard::held_count() {
    RedisPool::Lease connection = pool_.lease();
    return connection->command({"LLEN", kHeldKey})->integer;
}

}  // namespace server
