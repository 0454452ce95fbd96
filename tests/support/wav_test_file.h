#pragma once
// WAV files for tests, on their own and independent of the game's reader and writer: built
// byte by byte (so tests can make good files and break them on purpose) and read back field by
// field. Building and reading share the one description of the "fmt " chunk.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wav_test {

inline std::string le16(std::uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
inline std::string le32(std::uint32_t v) {
    return le16(static_cast<std::uint16_t>(v & 0xFFFF)) + le16(static_cast<std::uint16_t>(v >> 16));
}

// The fields of the "fmt " chunk.
struct Format {
    std::uint16_t tag = 1;  // 1: PCM
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    // Built with 0: the value that fits the fields above.
    std::uint16_t block_align = 0;
    std::uint32_t byte_rate = 0;
};

// --- building -------------------------------------------------------------------------------------

// A chunk with its size field and, for an odd size, the pad byte.
inline std::string chunk(std::string_view tag, std::string_view body) {
    std::string out = std::string(tag) + le32(static_cast<std::uint32_t>(body.size())) + std::string(body);
    if (body.size() % 2) out.push_back('\0');
    return out;
}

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

// --- reading --------------------------------------------------------------------------------------

struct ParsedWav {
    std::uintmax_t file_size = 0;
    std::uint32_t riff_size = 0;
    Format format;
    std::uint32_t data_size = 0;
    std::vector<std::int16_t> samples;

    // Samples scaled back to [-1, 1].
    std::vector<float> normalised() const {
        std::vector<float> out;
        out.reserve(samples.size());
        for (std::int16_t s : samples) out.push_back(static_cast<float>(s) / 32767.0f);
        return out;
    }
};

// Reads a canonical 44-byte-header PCM WAV file; throws std::runtime_error when it is not one.
inline ParsedWav read_wav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto le = [&b](std::size_t at, int bytes) {
        std::uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
        return v;
    };
    auto tag_is = [&b](std::size_t at, std::string_view tag) {
        return b.size() >= at + 4 && std::string_view(reinterpret_cast<const char*>(b.data()) + at, 4) == tag;
    };
    if (b.size() < 44 || !tag_is(0, "RIFF") || !tag_is(8, "WAVE") || !tag_is(12, "fmt ") || le(16, 4) != 16 ||
        !tag_is(36, "data"))
        throw std::runtime_error("not a canonical PCM WAV file: " + file.string());
    ParsedWav wav;
    wav.file_size = b.size();
    wav.riff_size = le(4, 4);
    wav.format.tag = static_cast<std::uint16_t>(le(20, 2));
    wav.format.channels = static_cast<std::uint16_t>(le(22, 2));
    wav.format.rate = le(24, 4);
    wav.format.byte_rate = le(28, 4);
    wav.format.block_align = static_cast<std::uint16_t>(le(32, 2));
    wav.format.bits = static_cast<std::uint16_t>(le(34, 2));
    wav.data_size = le(40, 4);
    if (44 + static_cast<std::size_t>(wav.data_size) > b.size())
        throw std::runtime_error("data chunk runs past the end");
    for (std::size_t at = 44; at + 1 < 44 + wav.data_size; at += 2)
        wav.samples.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(le(at, 2))));
    return wav;
}

}  // namespace wav_test
