#include "render/frame_fingerprint.h"

#include <functional>

namespace render {

void FrameFingerprint::add_bytes(const void* data, std::size_t size) {
    // The length goes in too, so that moving bytes from one part to the next changes the digest.
    const std::uint64_t part = std::hash<std::string_view>()(std::string_view(static_cast<const char*>(data), size));
    value_ ^= part + kSeed + (value_ << 6) + (value_ >> 2) + size;
}

}  // namespace render
