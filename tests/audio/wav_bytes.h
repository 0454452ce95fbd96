#pragma once
// Builds WAV files byte by byte, so tests can make good ones and break them on purpose.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace wav_bytes {

inline std::string le16(std::uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
inline std::string le32(std::uint32_t v) { return le16(static_cast<std::uint16_t>(v & 0xFFFF)) + le16(static_cast<std::uint16_t>(v >> 16)); }

// A chunk with its size field and, for an odd size, the pad byte.
inline std::string chunk(std::string_view tag, std::string_view body) {
    std::string out = std::string(tag) + le32(static_cast<std::uint32_t>(body.size())) + std::string(body);
    if (body.size() % 2) out.push_back('\0');
    return out;
}

struct Format {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    // 0: the value that fits the fields above.
    std::uint16_t block_align = 0;
    std::uint32_t byte_rate = 0;
};

inline std::string fmt_chunk(const Format& f) {
    std::uint16_t align = f.block_align ? f.block_align : static_cast<std::uint16_t>(f.channels * f.bits / 8);
    std::uint32_t byte_rate = f.byte_rate ? f.byte_rate : f.rate * align;
    return chunk("fmt ", le16(f.tag) + le16(f.channels) + le32(f.rate) + le32(byte_rate) + le16(align) + le16(f.bits));
}

inline std::string samples16(std::initializer_list<std::int16_t> samples) {
    std::string out;
    for (std::int16_t s : samples) out += le16(static_cast<std::uint16_t>(s));
    return out;
}

// "RIFF", its size, "WAVE" and the chunks.
inline std::string riff(std::string_view chunks) {
    return "RIFF" + le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + std::string(chunks);
}

// A mono 16-bit file of `frames` silent frames.
inline std::string silence(std::uint32_t frames, std::uint32_t rate = 8000) {
    return riff(fmt_chunk({.rate = rate}) + chunk("data", std::string(frames * 2, '\0')));
}

}  // namespace wav_bytes
