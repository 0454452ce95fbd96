#include "audio/wav_reader.h"

#include <cstdint>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace audio {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint32_t kMaxSampleRate = 384000;

// Little-endian fields at byte offsets of the file.
class Bytes {
public:
    explicit Bytes(std::string_view data) : data_(data) {}
    std::size_t size() const { return data_.size(); }
    std::uint8_t u8(std::size_t at) const { return static_cast<std::uint8_t>(data_[at]); }
    std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(u8(at) | u8(at + 1) << 8); }
    std::uint32_t u32(std::size_t at) const { return u16(at) | static_cast<std::uint32_t>(u16(at + 2)) << 16; }
    std::string_view tag(std::size_t at) const { return data_.substr(at, 4); }

private:
    std::string_view data_;
};

std::nullopt_t fail(std::string& error, std::string reason) {
    error = std::move(reason);
    return std::nullopt;
}

struct Format {
    std::uint16_t channels = 0;
    std::uint32_t sample_rate = 0;
    std::uint16_t block_align = 0;
    std::uint16_t bits = 0;
};

std::optional<Format> read_format(const Bytes& b, std::size_t at, std::uint32_t size, std::string& error) {
    if (size < 16) return fail(error, fmt::format("fmt chunk of {} bytes is too small", size));
    std::uint16_t tag = b.u16(at);
    Format f{b.u16(at + 2), b.u32(at + 4), b.u16(at + 12), b.u16(at + 14)};
    std::uint32_t byte_rate = b.u32(at + 8);
    if (tag != kFormatPcm) return fail(error, fmt::format("format {} is not integer PCM", tag));
    if (f.channels != 1 && f.channels != 2)
        return fail(error, fmt::format("{} channels (only mono or stereo)", f.channels));
    if (f.bits != 8 && f.bits != 16) return fail(error, fmt::format("{} bits per sample (only 8 or 16)", f.bits));
    if (f.sample_rate == 0 || f.sample_rate > kMaxSampleRate)
        return fail(error, fmt::format("sample rate {} is out of range", f.sample_rate));
    if (f.block_align != f.channels * f.bits / 8)
        return fail(error, fmt::format("block align {} does not fit {} channels of {} bits", f.block_align,
                                       f.channels, f.bits));
    if (byte_rate != f.sample_rate * f.block_align)
        return fail(error, fmt::format("byte rate {} does not fit {} Hz with blocks of {}", byte_rate, f.sample_rate,
                                       f.block_align));
    return f;
}

std::vector<std::int16_t> read_samples(const Bytes& b, std::size_t at, std::uint32_t size, const Format& f) {
    std::vector<std::int16_t> samples;
    if (f.bits == 16) {
        samples.reserve(size / 2);
        for (std::size_t i = 0; i < size; i += 2) samples.push_back(static_cast<std::int16_t>(b.u16(at + i)));
    } else {  // 8-bit samples are unsigned around 128
        samples.reserve(size);
        for (std::size_t i = 0; i < size; ++i) samples.push_back(static_cast<std::int16_t>((b.u8(at + i) - 128) * 256));
    }
    return samples;
}

}  // namespace

std::optional<Clip> read_wav(std::string_view data, std::string name, std::string& error) {
    const Bytes b(data);
    if (b.size() < 12 || b.tag(0) != "RIFF") return fail(error, "not a RIFF file");
    if (b.tag(8) != "WAVE") return fail(error, "RIFF file is not WAVE");
    const std::uint64_t end = 8 + static_cast<std::uint64_t>(b.u32(4));
    if (end != b.size()) return fail(error, fmt::format("RIFF size says {} bytes, the file has {}", end, b.size()));

    std::optional<Format> format;
    std::optional<Clip> clip;
    for (std::uint64_t at = 12; at < end;) {
        if (end - at < 8) return fail(error, "truncated chunk header");
        std::string_view id = b.tag(at);
        std::uint32_t size = b.u32(at + 4);
        std::uint64_t body = at + 8;
        std::uint64_t next = body + size + (size & 1);  // chunks are padded to even sizes
        if (next > end) return fail(error, fmt::format("chunk '{}' of {} bytes runs past the end of the file", id, size));
        if (id == "fmt ") {
            if (format) return fail(error, "second fmt chunk");
            format = read_format(b, body, size, error);
            if (!format) return std::nullopt;
        } else if (id == "data") {
            if (!format) return fail(error, "data chunk before the fmt chunk");
            if (clip) return fail(error, "second data chunk");
            if (size % format->block_align != 0)
                return fail(error, fmt::format("data of {} bytes is not a whole number of {}-byte frames", size,
                                               format->block_align));
            clip = Clip{std::move(name), static_cast<int>(format->sample_rate), format->channels,
                        read_samples(b, body, size, *format)};
        }
        at = next;
    }
    if (!format) return fail(error, "no fmt chunk");
    if (!clip) return fail(error, "no data chunk");
    return clip;
}

}  // namespace audio
