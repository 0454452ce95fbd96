#include "server/redis_rank_store.h"

#include <hiredis/hiredis.h>

#include <array>
#include <charconv>
#include <stdexcept>

#include "server/upload_plausibility.h"

namespace server {
namespace {

// Every key starts with this. The braces are a Redis Cluster hash tag: all keys land in one
// slot, which the upload script needs (see docs/services-deployment.md).
constexpr std::string_view kPrefix = "{dashorbit}:";
const std::string kWorldKey = std::string(kPrefix) + "world";
const std::string kCountryPrefix = std::string(kPrefix) + "geo:";
const std::string kPlayerPrefix = std::string(kPrefix) + "player:";
const std::string kHeldKey = std::string(kPrefix) + "held";

// The rule is upload_plausibility's: the C++ side judges the upload on its own and hands over
// the reasons and the racing clock's bounds; the script compares them with what Redis holds of
// the player, in doubt_about's order.
// KEYS: player hash, world set, held list. ARGV: uid, score, plays, geo, the race's doubt (empty
// for none), the prefix of country sets, the upload packed (see pack), the play-count and the
// racing-time reasons, the racing clock's latest, floor, first and racing (see RacingClock), the
// most held uploads kept. Returns {world rank, country rank}; 0 for none.
constexpr std::string_view kSubmitScript = R"lua(
local uid, score, plays, geo, race_doubt, country_prefix, upload = ARGV[1], tonumber(ARGV[2]), tonumber(ARGV[3]), ARGV[4], ARGV[5], ARGV[6], ARGV[7]
local plays_doubt, time_doubt = ARGV[8], ARGV[9]
local latest_clock, floor, first_clock, racing, max_held = tonumber(ARGV[10]), tonumber(ARGV[11]), tonumber(ARGV[12]), tonumber(ARGV[13]), tonumber(ARGV[14])
local stored = redis.call('HMGET', KEYS[1], 'score', 'plays_reported', 'geo', 'racing_clock')
local known = stored[1] ~= false
local clock = first_clock
if known then clock = tonumber(stored[4]) or 0 end
local new_clock = string.format('%d', math.max(clock, floor) + racing)
local best, best_geo
local held
if known and plays < tonumber(stored[2]) then held = plays_doubt
elseif race_doubt ~= '' then held = race_doubt
elseif clock > latest_clock then held = time_doubt end
if held then
  redis.call('RPUSH', KEYS[3], held .. '\31' .. upload)
  redis.call('LTRIM', KEYS[3], -max_held, -1)
  if not known then return {0, 0} end
  best, best_geo = tonumber(stored[1]), stored[3]
elseif (known and score > tonumber(stored[1])) or (not known and score > 0) then
  if known and stored[3] ~= '' and stored[3] ~= geo then redis.call('ZREM', country_prefix .. stored[3], uid) end
  local reported = plays
  if known then reported = math.max(plays, tonumber(stored[2])) end
  redis.call('HSET', KEYS[1], 'score', score, 'geo', geo, 'plays_reported', reported, 'upload', upload, 'racing_clock', new_clock)
  redis.call('ZADD', KEYS[2], 'GT', score, uid)
  if geo ~= '' then redis.call('ZADD', country_prefix .. geo, 'GT', score, uid) end
  best, best_geo = score, geo
elseif known then
  if plays > tonumber(stored[2]) then redis.call('HSET', KEYS[1], 'plays_reported', plays, 'racing_clock', new_clock) end
  best, best_geo = tonumber(stored[1]), stored[3]
else
  -- The start-up upload (score 0) of a player without a race: answered, not kept.
  best, best_geo = score, geo
end
local above = '(' .. string.format('%d', best)
local world = redis.call('ZCOUNT', KEYS[2], above, '+inf') + 1
local country = 0
if best_geo ~= '' then country = redis.call('ZCOUNT', country_prefix .. best_geo, above, '+inf') + 1 end
return {world, country}
)lua";

using TextField = std::string RankUpload::*;
using CountField = std::int32_t RankUpload::*;
// Points at one field of RankUpload, with exactly one of the two pointers set; pack and unpack
// test text to choose between them. The order of the table is also the stored format, so moving or
// inserting an entry would make uploads already in Redis unpack into the wrong fields.
struct Member {
    TextField text = nullptr;
    CountField count = nullptr;
};
// The members of an upload in RankUpload order.
const std::array<Member, 14> kMembers{{
    {&RankUpload::game},
    {&RankUpload::uid},
    {nullptr, &RankUpload::score},
    {nullptr, &RankUpload::play_count},
    {&RankUpload::car},
    {&RankUpload::upgrade_rate},
    {&RankUpload::log},
    {nullptr, &RankUpload::sectors},
    {nullptr, &RankUpload::distance},
    {&RankUpload::os},
    {&RankUpload::version},
    {&RankUpload::pickups},
    {&RankUpload::items},
    {&RankUpload::geo},
}};

using Reply = RedisReply;

// Gives 0 when no number can be read, because from_chars leaves the value untouched on failure.
std::int32_t as_count(std::string_view text) {
    std::int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The upload's members joined by the unit separator (U+001F), which stored values cannot hold:
// they are checked to be free of control characters before they reach a store.
constexpr char kSeparator = '\x1f';

// Fourteen members give thirteen separators; an empty text still takes its place, so two
// separators may stand side by side.
std::string pack(const RankUpload& upload) {
    std::string packed;
    for (const Member& member : kMembers) {
        if (&member != &kMembers.front()) packed += kSeparator;
        packed += member.text ? upload.*member.text : std::to_string(upload.*member.count);
    }
    return packed;
}

// Walks the table in the same order as pack, cutting one value off the front each time. Text with
// fewer than thirteen separators gives nothing rather than a half-filled upload.
std::optional<RankUpload> unpack(std::string_view packed) {
    RankUpload upload;
    for (const Member& member : kMembers) {
        // The last value has no separator after it, so a failed find (npos) is clamped to the end
        // of the text.
        const std::size_t end = std::min(packed.find(kSeparator), packed.size());
        const std::string_view value = packed.substr(0, end);
        if (member.text)
            upload.*member.text = value;
        else
            upload.*member.count = as_count(value);
        if (&member != &kMembers.back()) {
            if (end == packed.size()) return std::nullopt;
            packed.remove_prefix(end + 1);
        }
    }
    return upload;
}

}  // namespace

RedisRankStore::RedisRankStore(RedisAddress address) : pool_(std::move(address)) {
    RedisPool::Lease connection = pool_.lease();
    Reply sha = connection->command({"SCRIPT", "LOAD", std::string(kSubmitScript)});
    script_sha_.assign(sha->str, sha->len);
}

// Defined in this file because destroying the pool needs the full Connection type, which the
// header only declares.
RedisRankStore::~RedisRankStore() = default;

Ranks RedisRankStore::submit(const RankUpload& upload) {
    // The upload is judged here on its own; the play count and the racing clock inside the
    // script, against what Redis holds, with the bounds and reasons of the same rule.
    const Doubt race = doubt_about_race(upload);
    const RacingClock clock = racing_clock(upload, unix_seconds());

    std::vector<std::string> args{"EVALSHA",
                                  script_sha_,
                                  "3",
                                  kPlayerPrefix + upload.uid,
                                  kWorldKey,
                                  kHeldKey,
                                  upload.uid,
                                  std::to_string(upload.score),
                                  std::to_string(upload.play_count),
                                  upload.geo,
                                  race == Doubt::None ? std::string() : std::string(describe(race)),
                                  kCountryPrefix,
                                  pack(upload),
                                  std::string(describe(Doubt::PlayCountBackwards)),
                                  std::string(describe(Doubt::RacingBeyondTime)),
                                  std::to_string(clock.latest_clock),
                                  std::to_string(clock.floor),
                                  std::to_string(clock.first_clock),
                                  std::to_string(clock.racing),
                                  std::to_string(kMaxHeldUploads)};
    RedisPool::Lease connection = pool_.lease();
    Reply reply = [&] {
        try {
            return connection->command(args);
        } catch (const std::runtime_error& e) {
            // A restarted Redis has forgotten the script: load it again.
            if (connection->broken() || std::string_view(e.what()).find("NOSCRIPT") == std::string_view::npos) throw;
            args[0] = "EVAL";
            args[1] = std::string(kSubmitScript);
            return connection->command(args);
        }
    }();
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 2) throw std::runtime_error("unexpected Redis reply");
    return {reply->element[0]->integer, reply->element[1]->integer};
}

std::optional<RankUpload> RedisRankStore::best(std::string_view uid) {
    RedisPool::Lease connection = pool_.lease();
    Reply reply = connection->command({"HGET", kPlayerPrefix + std::string(uid), "upload"});
    if (reply->type != REDIS_REPLY_STRING) return std::nullopt;
    return unpack(std::string_view(reply->str, reply->len));
}

std::int64_t RedisRankStore::player_count() {
    RedisPool::Lease connection = pool_.lease();
    return connection->command({"ZCARD", kWorldKey})->integer;
}

std::int64_t RedisRankStore::held_count() {
    RedisPool::Lease connection = pool_.lease();
    return connection->command({"LLEN", kHeldKey})->integer;
}

}  // namespace server
