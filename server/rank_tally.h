#pragma once
// Counting the players ahead without visiting them: the stored players of a scope (the world,
// or one country) are tallied in a binary indexed tree over every possible score, kept as
// sparse rows (scope, node, players). Higher scores get lower slots, so the number of players
// with a higher score is the sum of the nodes covering the slots before one's own. Adding or
// moving a player changes at most 32 nodes and a rank reads at most 32, however many players
// there are.
#include <cstdint>
#include <vector>

namespace server::rank_tally {

// Scores are 0 .. 2^31 − 1, so the tree has 2^31 slots.
constexpr std::int64_t kSlots = std::int64_t{1} << 31;
constexpr std::size_t kMaxNodes = 32;

// Slot of a score: 1 for the highest possible score, kSlots for 0.
std::int64_t slot_of(std::int32_t score);

// The nodes that count a player in this slot: each gets +1 when the player arrives and −1
// when the player leaves the slot.
std::vector<std::int64_t> nodes_covering(std::int64_t slot);

// The nodes whose sum is the number of players in slots 1 .. last (none for last 0).
std::vector<std::int64_t> nodes_summing_to(std::int64_t last);

}  // namespace server::rank_tally
