#pragma once
// Bounds-checked little-endian encoding for the room-service messages. The writer and the reader
// offer the same calls, so one field list per message (see messages.h) both encodes and decodes
// it, and both apply the same rules: a writer refuses to produce what a reader would reject.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace net {

// The value of one remote-call argument.
using Value = std::variant<std::int32_t, float, bool, std::string>;

namespace wire {

// What a text field may hold.
enum class Text {
    Token,  // printable ASCII without spaces: versions, method and resource names, scenes
    Name,   // UTF-8 without control characters: nicknames, argument strings, reasons
};

// Whether `text` obeys `rule` and has at most `max_bytes` bytes (and at least `min_bytes`).
bool text_allowed(std::string_view text, Text rule, std::size_t min_bytes, std::size_t max_bytes);

inline constexpr std::size_t kMaxValues = 8;
inline constexpr std::size_t kMaxValueText = 96;

class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
    bool ok() const { return ok_; }

    void u8(std::uint8_t v) { out_.push_back(v); }
    void boolean(bool v) { u8(v ? 1 : 0); }
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void f32(float v);
    void f64(double v);
    void vec3(const glm::vec3& v);
    void quat(const glm::quat& q);
    void text(const std::string& s, Text rule, std::size_t min_bytes, std::size_t max_bytes);
    void values(const std::vector<Value>& values);
    template <class T, class Fn>
    void list(const std::vector<T>& items, std::size_t max, Fn&& each) {
        if (items.size() > max) {
            ok_ = false;
            return;
        }
        u8(static_cast<std::uint8_t>(items.size()));
        for (const T& item : items) each(*this, item);
    }

private:
    void bytes(const void* data, std::size_t size);

    std::vector<std::uint8_t>& out_;
    bool ok_ = true;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}
    // Every field read fitted its rules and nothing is left over.
    bool complete() const { return ok_ && pos_ == data_.size(); }
    bool ok() const { return ok_; }

    void u8(std::uint8_t& v);
    void boolean(bool& v);
    void u16(std::uint16_t& v);
    void u32(std::uint32_t& v);
    void f32(float& v);
    void f64(double& v);
    void vec3(glm::vec3& v);
    void quat(glm::quat& q);
    void text(std::string& s, Text rule, std::size_t min_bytes, std::size_t max_bytes);
    void values(std::vector<Value>& values);
    template <class T, class Fn>
    void list(std::vector<T>& items, std::size_t max, Fn&& each) {
        std::uint8_t count = 0;
        u8(count);
        if (!ok_ || count > max) {
            ok_ = false;
            return;
        }
        items.resize(count);
        for (T& item : items) {
            each(*this, item);
            if (!ok_) return;
        }
    }

private:
    bool take(void* out, std::size_t size);

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace wire
}  // namespace net
