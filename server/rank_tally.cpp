/*
 * Turns slots into tree node numbers by arithmetic alone and holds no counts itself: one walk
 * climbs by the lowest set bit, the other descends by it.
 */
#include "server/rank_tally.h"

namespace server::rank_tally {
namespace {

std::int64_t lowest_bit(std::int64_t i) { return i & -i; }

}  // namespace

std::int64_t slot_of(std::int32_t score) { return kSlots - score; }

std::vector<std::int64_t> nodes_covering(std::int64_t slot) {
    std::vector<std::int64_t> nodes;
    nodes.reserve(kMaxNodes);
    // Slot 0 must stay out: its lowest bit is 0, so the walk would not advance. Slot 6 gives 6, 8,
    // 16, then doubles up to 2^31.
    for (std::int64_t i = slot; i > 0 && i <= kSlots; i += lowest_bit(i)) nodes.push_back(i);
    return nodes;
}

std::vector<std::int64_t> nodes_summing_to(std::int64_t last) {
    std::vector<std::int64_t> nodes;
    nodes.reserve(kMaxNodes);
    for (std::int64_t i = last; i > 0; i -= lowest_bit(i)) nodes.push_back(i);
    return nodes;
}

}  // namespace server::rank_tally
