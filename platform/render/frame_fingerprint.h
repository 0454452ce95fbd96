#pragma once
// A 64-bit digest of everything a frame would put on the screen (the draw list, the canvas's
// vertices, the particles, the picture's size and quality), built on the CPU before any GL call.
// Two frames with the same digest show the same picture, so a screen where nothing moves can
// skip drawing and showing it. Bytes are folded in as they are: padding inside a value must be
// set (the values given are plain float and integer records).
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace render {

class FrameFingerprint {
public:
    void reset() { value_ = kSeed; }
    std::uint64_t value() const { return value_; }

    template <class T>
    void add(std::span<const T> values) {
        static_assert(std::is_trivially_copyable_v<T>);
        add_bytes(values.data(), values.size_bytes());
    }
    template <class T>
    void add(const std::vector<T>& values) {
        add(std::span<const T>(values));
    }
    template <class T>
    void add_value(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        add_bytes(&value, sizeof(T));
    }

private:
    static constexpr std::uint64_t kSeed = 0x9e3779b97f4a7c15ull;
    void add_bytes(const void* data, std::size_t size);

    std::uint64_t value_ = kSeed;
};

}  // namespace render
