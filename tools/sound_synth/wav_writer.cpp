/*
 * Builds a whole WAV image in memory, a 44-byte header followed by the samples as 16-bit integers,
 * then writes it to disk in one go, replacing any existing file.
 */
#include "tools/sound_synth/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace sound_synth {
namespace {

constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;

// WAV fields are little-endian whatever the host is.
void put_u16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void put_u32(std::vector<char>& out, std::uint32_t v) {
    put_u16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put_u16(out, static_cast<std::uint16_t>(v >> 16));
}

// The array bound of 5 counts the terminating zero, which is not copied.
void put_tag(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

std::int16_t to_pcm(float x) { return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f)); }

}  // namespace

void write_wav(const std::filesystem::path& file, const Signal& samples) {
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * kBlockAlign);
    std::vector<char> bytes;
    bytes.reserve(44 + data_bytes);
    put_tag(bytes, "RIFF");
    // Counts everything after this field: 36 more header bytes plus the samples, so 3 samples give
    // 42 in a 50-byte file.
    put_u32(bytes, 36 + data_bytes);
    put_tag(bytes, "WAVE");
    put_tag(bytes, "fmt ");
    put_u32(bytes, 16);
    put_u16(bytes, 1);  // integer PCM
    put_u16(bytes, kChannels);
    put_u32(bytes, kSampleRate);
    put_u32(bytes, kSampleRate * kBlockAlign);
    put_u16(bytes, kBlockAlign);
    put_u16(bytes, kBitsPerSample);
    put_tag(bytes, "data");
    put_u32(bytes, data_bytes);
    for (float x : samples) put_u16(bytes, static_cast<std::uint16_t>(to_pcm(x)));

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a late write failure still shows in the check below.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace sound_synth
