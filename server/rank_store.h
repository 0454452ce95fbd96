#pragma once
// Where ranking uploads are kept. The service talks to this interface only, so a server
// database can take the place of the SQLite file when one machine is not enough.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// One ranking upload as the game sends it (its query members in brackets).
struct RankUpload {
    std::string game;             // [gid]
    std::string uid;              // [uid] the player's id
    std::int32_t score = 0;       // [score]
    std::int32_t play_count = 0;  // [playCnt]
    std::string car;              // [player] full name of the car driven
    std::string upgrade_rate;     // [s1] the car's upgrade progress, as the game wrote it
    std::string log;              // [log]
    std::int32_t sectors = 0;     // [i1] sector reached
    std::int32_t distance = 0;    // [i2] distance driven
    std::string os;               // [os]
    std::string version;          // [ver]
    std::string pickups;          // [s2] "F:n,N:n,T:n"
    std::string items;            // [playerItems] pre-race items used
    std::string geo;              // [geo] country code, may be empty
};

// 1 = first. A player without a country has no country rank (0).
struct Ranks {
    std::int64_t world = 0;
    std::int64_t country = 0;
};

// Uploads held out of the ranks are kept for the staff to look at, the newest this many.
constexpr std::int64_t kMaxHeldUploads = 1'000'000;

class RankStore {
public:
    virtual ~RankStore() = default;

    // Keeps the upload when it is the player's first race (a score above 0) or beats the
    // player's best score (a lower or equal score leaves the stored best as it is) and answers
    // the ranks of the player's best score (for the start-up upload of score 0 of a player
    // without a race, which is not kept, the ranks of score 0): one more than the number of players with a higher best
    // score, in the world and among players of the same country. An upload that cannot have come from a race
    // (upload_plausibility.h) is kept apart and counted, and changes no rank; the answer is then the ranks of the
    // player's earlier best, or none (0) for a new player. Returns once what it keeps is stored.
    virtual Ranks submit(const RankUpload& upload) = 0;

    // The upload that set the player's best score.
    virtual std::optional<RankUpload> best(std::string_view uid) = 0;
    // Players with a ranked best score.
    virtual std::int64_t player_count() = 0;
    // Uploads held out of the ranks.
    virtual std::int64_t held_count() = 0;
};

}  // namespace server
