#pragma once
// The ranking in memory: every ranked player's best score, counted in order-statistic trees
// for the world and for each country, so the number of players with a higher score is read in
// O(log n) without visiting them. The database keeps the uploads; this is rebuilt from it at
// start and changed only together with it.
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/rank_store.h"
#include "server/upload_plausibility.h"

namespace server {

class RankBoard {
public:
    // What an upload changes.
    struct Change {
        Doubt doubt = Doubt::None;      // held out: changes nothing here
        bool new_best = false;          // the upload is the player's new best: keep it
        bool plays_rose = false;        // not a new best, but more plays than reported before
        std::int64_t racing_clock = 0;  // the player's racing clock after the upload
        bool changes() const { return doubt == Doubt::None && (new_best || plays_rose); }
    };
    // What one upload did.
    struct Outcome {
        Change change;
        std::int32_t plays = 0;  // the most plays the player has reported
        Ranks ranks;             // of the player's ranked best (0, 0 when there is none)
    };

    // A stored player, when the board is built at start.
    void add_stored(std::string_view uid, std::int32_t score, std::string_view geo, std::int32_t plays,
                    std::int64_t racing_clock);

    // The store's lock is held around each of these: shared for the reading ones, exclusive
    // for apply (and submit), together with the write it queues.

    // What the upload would change at now (Unix seconds), judged against the player's stored
    // best, plays and racing clock.
    Change judge(const RankUpload& upload, std::int64_t now) const;
    // Makes the change judged (under the same exclusive hold); the most plays now reported.
    std::int32_t apply(const RankUpload& upload, const Change& change);
    // The ranks of the player's ranked best; 0, 0 for a player without one.
    Ranks ranks_of(const std::string& uid) const;
    // What the upload is answered, once applied: the ranks of the player's ranked best; for
    // a player without one whose upload was not held (the start-up upload of score 0, which
    // is answered but not kept), the ranks its score would have; else 0, 0.
    Ranks answer(const RankUpload& upload, const Change& change) const;
    // judge, apply and ranks_of in one.
    Outcome submit(const RankUpload& upload, std::int64_t now);

    std::int64_t players() const { return static_cast<std::int64_t>(players_.size()); }

private:
    // Highest score first; equal scores ordered by player so every entry is distinct.
    using Key = std::pair<std::int32_t, std::uint32_t>;
    using Tree = __gnu_pbds::tree<Key, __gnu_pbds::null_type, std::greater<Key>, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;
    static constexpr std::uint32_t kNoCountry = 0;

    struct Player {
        std::uint32_t number = 0;
        std::int32_t score = 0;
        std::int32_t plays = 0;
        std::int64_t racing_clock = 0;
        std::uint32_t country = kNoCountry;
    };

    std::uint32_t country_of(std::string_view geo);
    void place(const Player& player);
    void remove(const Player& player);
    std::int64_t ahead_of(const Tree& tree, std::int32_t score) const;
    Ranks ranks_at(std::int32_t score, std::uint32_t country) const;

    std::unordered_map<std::string, Player> players_;
    Tree world_;
    std::unordered_map<std::string, std::uint32_t> country_numbers_;
    std::vector<Tree> countries_ = std::vector<Tree>(1);  // [0]: no country, never counted
    std::uint32_t next_number_ = 0;
};

}  // namespace server
