/*
 * Encodes and decodes the basic fields that messages are built from, copying numbers as raw host
 * bytes and putting a one-byte length or count before texts and argument lists. Errors do not stop
 * the caller: Writer and Reader each keep an ok_ flag that turns false at the first broken rule
 * and never turns back, so a message's field list runs through without checks and the result is
 * tested once at the end. Both call text_allowed, which keeps their text rules the same.
 */
#include "net/wire/wire.h"

#include <bit>
#include <cmath>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the wire format is written as the host's bytes");

namespace net::wire {
namespace {

// Length of the UTF-8 sequence starting at text[i] and whether it is well formed (no overlong
// forms, no surrogates, nothing above U+10FFFF); 0 when it is not.
std::size_t utf8_sequence(std::string_view text, std::size_t i, char32_t& code) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b0 = byte(i);
    // The lead byte's top bits give the length; a continuation byte (0x80 to 0xBF) or anything
    // from 0xF8 up gives 0.
    std::size_t n = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > text.size()) return 0;
    code = n == 1 ? b0 : n == 2 ? (b0 & 0x1F) : n == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each further byte adds six bits: EA B0 80 starts as 0xA, becomes 0x2B0, then 0xAC00.
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by length, the smallest code that needs it: C0 AF gives n = 2 and code 0x2F, below
    // 0x80, so this overlong slash is refused.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}

// These numbers are part of the wire format; changing one breaks peers built with the old value.
enum ValueTag : std::uint8_t { kInt = 1, kFloat = 2, kBool = 3, kString = 4 };

}  // namespace

bool text_allowed(std::string_view text, Text rule, std::size_t min_bytes, std::size_t max_bytes) {
    if (text.size() < min_bytes || text.size() > max_bytes) return false;
    for (std::size_t i = 0; i < text.size();) {
        if (rule == Text::Token) {
            unsigned char c = static_cast<unsigned char>(text[i]);
            if (c < 0x21 || c > 0x7E) return false;
            ++i;
            continue;
        }
        char32_t code = 0;
        std::size_t n = utf8_sequence(text, i, code);
        // Codes 0x80 to 0x9F are control characters as well, though they arrive as valid two-byte
        // sequences.
        if (n == 0 || code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0)) return false;
        i += n;
    }
    return true;
}

// --- Writer ------------------------------------------------------------------------------

void Writer::bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out_.insert(out_.end(), p, p + size);
}
void Writer::u16(std::uint16_t v) { bytes(&v, sizeof v); }
void Writer::u32(std::uint32_t v) { bytes(&v, sizeof v); }
void Writer::f32(float v) {
    // The bytes are still appended; encode sees ok() false and cuts them off again.
    if (!std::isfinite(v)) ok_ = false;
    bytes(&v, sizeof v);
}
void Writer::f64(double v) {
    if (!std::isfinite(v)) ok_ = false;
    bytes(&v, sizeof v);
}
void Writer::vec3(const glm::vec3& v) {
    f32(v.x);
    f32(v.y);
    f32(v.z);
}
void Writer::quat(const glm::quat& q) {
    f32(q.w);
    f32(q.x);
    f32(q.y);
    f32(q.z);
}
void Writer::text(const std::string& s, Text rule, std::size_t min_bytes, std::size_t max_bytes) {
    // The length travels in one byte, so a field limit above 255 fails whatever the text is.
    if (max_bytes > 255 || !text_allowed(s, rule, min_bytes, max_bytes)) {
        ok_ = false;
        return;
    }
    u8(static_cast<std::uint8_t>(s.size()));
    bytes(s.data(), s.size());
}
void Writer::values(const std::vector<Value>& values) {
    if (values.size() > kMaxValues) {
        ok_ = false;
        return;
    }
    u8(static_cast<std::uint8_t>(values.size()));
    for (const Value& value : values) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            u8(kInt);
            u32(static_cast<std::uint32_t>(*i));
        } else if (const auto* f = std::get_if<float>(&value)) {
            u8(kFloat);
            f32(*f);
        } else if (const auto* b = std::get_if<bool>(&value)) {
            u8(kBool);
            boolean(*b);
        } else {
            // The last case assumes a string: a further type in Value needs its own branch, or
            // std::get throws here.
            u8(kString);
            text(std::get<std::string>(value), Text::Name, 0, kMaxValueText);
        }
    }
}

// --- Reader ------------------------------------------------------------------------------

bool Reader::take(void* out, std::size_t size) {
    // pos_ never passes the end, so the subtraction cannot wrap; after one failure every later
    // take fails and leaves its output untouched.
    if (!ok_ || data_.size() - pos_ < size) {
        ok_ = false;
        return false;
    }
    std::memcpy(out, data_.data() + pos_, size);
    pos_ += size;
    return true;
}
void Reader::u8(std::uint8_t& v) { take(&v, sizeof v); }
void Reader::boolean(bool& v) {
    std::uint8_t b = 0;
    u8(b);
    if (b > 1) ok_ = false;
    v = b == 1;
}
void Reader::u16(std::uint16_t& v) { take(&v, sizeof v); }
void Reader::u32(std::uint32_t& v) { take(&v, sizeof v); }
void Reader::f32(float& v) {
    if (take(&v, sizeof v) && !std::isfinite(v)) ok_ = false;
}
void Reader::f64(double& v) {
    if (take(&v, sizeof v) && !std::isfinite(v)) ok_ = false;
}
void Reader::vec3(glm::vec3& v) {
    f32(v.x);
    f32(v.y);
    f32(v.z);
}
void Reader::quat(glm::quat& q) {
    f32(q.w);
    f32(q.x);
    f32(q.y);
    f32(q.z);
}
void Reader::text(std::string& s, Text rule, std::size_t min_bytes, std::size_t max_bytes) {
    std::uint8_t size = 0;
    u8(size);
    if (!ok_ || size > max_bytes || data_.size() - pos_ < size) {
        ok_ = false;
        return;
    }
    s.assign(reinterpret_cast<const char*>(data_.data() + pos_), size);
    pos_ += size;
    // By now s holds the text even if it is refused, so callers must test the reader before using
    // it.
    if (!text_allowed(s, rule, min_bytes, max_bytes)) ok_ = false;
}
void Reader::values(std::vector<Value>& values) {
    std::uint8_t count = 0;
    u8(count);
    if (!ok_ || count > kMaxValues) {
        ok_ = false;
        return;
    }
    values.clear();
    for (std::uint8_t k = 0; k < count && ok_; ++k) {
        std::uint8_t tag = 0;
        u8(tag);
        switch (tag) {
            case kInt: {
                std::uint32_t raw = 0;
                u32(raw);
                // The cast restores the sign: -1 travels as FF FF FF FF.
                values.emplace_back(static_cast<std::int32_t>(raw));
                break;
            }
            case kFloat: {
                float f = 0;
                f32(f);
                values.emplace_back(f);
                break;
            }
            case kBool: {
                bool b = false;
                boolean(b);
                values.emplace_back(b);
                break;
            }
            case kString: {
                std::string s;
                text(s, Text::Name, 0, kMaxValueText);
                values.emplace_back(std::move(s));
                break;
            }
            default:
                // An unknown tag has no known size, so nothing after it could be read; the loop
                // condition ends the loop.
                ok_ = false;
        }
    }
}

}  // namespace net::wire
