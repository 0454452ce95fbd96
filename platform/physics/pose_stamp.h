#pragma once
// A fingerprint of where a transform is: the versions of it and of its ancestors. Any change
// of those transforms' own values, or a new parent, gives a different stamp, so the world can
// tell a move by hand (or a moved parent) from its own write-back without comparing poses.
#include <cstdint>

#include "engine/transform.h"

namespace physics {

// Covers `from` and its ancestors, stopping below `stop` (the whole chain when null).
std::uint64_t pose_stamp(const engine::Transform& from, const engine::Transform* stop = nullptr);

}  // namespace physics
