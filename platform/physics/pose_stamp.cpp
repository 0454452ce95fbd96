#include "physics/pose_stamp.h"

namespace physics {

namespace {
// The splitmix64 finaliser: every input bit reaches every output bit.
std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}
}  // namespace

std::uint64_t pose_stamp(const engine::Transform& from, const engine::Transform* stop) {
    std::uint64_t stamp = 0x9e3779b97f4a7c15ull;
    for (const engine::Transform* t = &from; t && t != stop; t = t->parent()) {
        stamp = mix(stamp ^ reinterpret_cast<std::uintptr_t>(t));
        stamp = mix(stamp ^ t->version());
    }
    return stamp;
}

}  // namespace physics
