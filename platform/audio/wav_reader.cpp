/*
 * Reads WAV files into clips, with or without their samples. read_layout walks the chunks and
 * answers the format and where the samples lie, or none with the reason in `error`; as a template
 * it runs the same checks on bytes in memory and on bytes fetched from disk. read_wav then decodes
 * the samples, and read_wav_file loads a whole file and passes it there. read_wav_length stops at
 * the layout and takes the length from the size of the data chunk.
 */
#include "audio/wav_reader.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace audio {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint32_t kMaxSampleRate = 384000;

std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
// Bytes 44 AC 00 00 (hex) give 0xAC44 = 44100. The upper half is made unsigned before the shift,
// which could overflow a signed int.
std::uint32_t le32(const unsigned char* p) { return le16(p) | static_cast<std::uint32_t>(le16(p + 2)) << 16; }

// The file's bytes held in memory.
class MemoryBytes {
public:
    explicit MemoryBytes(std::string_view data) : data_(data) {}
    std::uint64_t size() const { return data_.size(); }
    // `n` bytes at `at` (the caller keeps within size()); valid while the source lives.
    const unsigned char* at(std::uint64_t at, std::size_t /*n*/) {
        return reinterpret_cast<const unsigned char*>(data_.data() + at);
    }

private:
    std::string_view data_;
};

// The file's bytes read from disk as they are asked for, a few at a time.
class FileBytes {
public:
    FileBytes(std::FILE* file, std::uint64_t size) : file_(file), size_(size) {}
    std::uint64_t size() const { return size_; }
    // The buffer is used again by each call, so a returned pointer holds until the next one:
    // callers copy what they need first. Null means the seek or the read failed.
    const unsigned char* at(std::uint64_t at, std::size_t n) {
        buffer_.resize(n);
        if (std::fseek(file_, static_cast<long>(at), SEEK_SET) != 0 || std::fread(buffer_.data(), 1, n, file_) != n)
            return nullptr;
        return buffer_.data();
    }

private:
    std::FILE* file_;
    std::uint64_t size_;
    std::vector<unsigned char> buffer_;
};

// Lets a reader set the reason and return none in one statement; nullopt converts to whichever
// optional the caller returns.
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

// Where the samples lie in a checked file.
struct Layout {
    Format format;
    std::uint64_t data_at = 0;
    std::uint32_t data_size = 0;
};

// Checks the fields against each other as well as one by one, so that later code can divide by
// block_align and trust the frame size. `p` needs 16 readable bytes only when `size` is at least
// 16, as smaller sizes return first.
std::optional<Format> read_format(const unsigned char* p, std::uint32_t size, std::string& error) {
    if (size < 16) return fail(error, fmt::format("fmt chunk of {} bytes is too small", size));
    std::uint16_t tag = le16(p);
    Format f{le16(p + 2), le32(p + 4), le16(p + 12), le16(p + 14)};
    std::uint32_t byte_rate = le32(p + 8);
    if (tag != kFormatPcm) return fail(error, fmt::format("format {} is not integer PCM", tag));
    if (f.channels != 1 && f.channels != 2)
        return fail(error, fmt::format("{} channels (only mono or stereo)", f.channels));
    if (f.bits != 8 && f.bits != 16) return fail(error, fmt::format("{} bits per sample (only 8 or 16)", f.bits));
    if (f.sample_rate == 0 || f.sample_rate > kMaxSampleRate)
        return fail(error, fmt::format("sample rate {} is out of range", f.sample_rate));
    // A frame holds one sample per channel: 2 channels of 16 bits make 2 × 16 / 8 = 4 bytes.
    if (f.block_align != f.channels * f.bits / 8)
        return fail(error, fmt::format("block align {} does not fit {} channels of {} bits", f.block_align, f.channels,
                                       f.bits));
    // 44100 Hz with blocks of 4 must say 176400. The checks above keep the product to 384000 × 4
    // at most, well within 32 bits.
    if (byte_rate != f.sample_rate * f.block_align)
        return fail(error, fmt::format("byte rate {} does not fit {} Hz with blocks of {}", byte_rate, f.sample_rate,
                                       f.block_align));
    return f;
}

// Walks the chunks of the file, checking every header, and finds its format and samples.
template <class Bytes>
std::optional<Layout> read_layout(Bytes& bytes, std::string& error) {
    const unsigned char* head = bytes.size() >= 12 ? bytes.at(0, 12) : nullptr;
    if (!head || std::memcmp(head, "RIFF", 4) != 0) return fail(error, "not a RIFF file");
    if (std::memcmp(head + 8, "WAVE", 4) != 0) return fail(error, "RIFF file is not WAVE");
    // The RIFF size leaves out the 8 bytes of its own id and size field. Widening to 64 bits first
    // keeps the sum from wrapping.
    const std::uint64_t end = 8 + static_cast<std::uint64_t>(le32(head + 4));
    // An exact match is required, so both a file cut short and one with extra bytes after the RIFF
    // data are refused.
    if (end != bytes.size())
        return fail(error, fmt::format("RIFF size says {} bytes, the file has {}", end, bytes.size()));

    std::optional<Format> format;
    std::optional<Layout> layout;
    for (std::uint64_t at = 12; at < end;) {
        if (end - at < 8) return fail(error, "truncated chunk header");
        const unsigned char* header = bytes.at(at, 8);
        if (!header) return fail(error, "the file cannot be read");
        // Id and size are copied out now, because the read of the fmt fields below may overwrite
        // the bytes behind `header`.
        const std::string id(reinterpret_cast<const char*>(header), 4);
        const std::uint32_t size = le32(header + 4);
        const std::uint64_t body = at + 8;
        // A chunk of 5 bytes takes 6, so the next header starts at body + 6. The sum is in 64
        // bits, so a huge size cannot wrap past the check below.
        const std::uint64_t next = body + size + (size & 1);  // chunks are padded to even sizes
        if (next > end)
            return fail(error, fmt::format("chunk '{}' of {} bytes runs past the end of the file", id, size));
        if (id == "fmt ") {
            if (format) return fail(error, "second fmt chunk");
            // Sixteen bytes are all that read_format looks at; a longer chunk's extra fields are
            // skipped through `next`.
            const unsigned char* fields = bytes.at(body, std::min<std::uint32_t>(size, 16));
            if (!fields) return fail(error, "the file cannot be read");
            format = read_format(fields, size, error);
            if (!format) return std::nullopt;
        } else if (id == "data") {
            // The format has to come first, since the frame check below needs block_align, which
            // read_format has made nonzero.
            if (!format) return fail(error, "data chunk before the fmt chunk");
            if (layout) return fail(error, "second data chunk");
            if (size % format->block_align != 0)
                return fail(error, fmt::format("data of {} bytes is not a whole number of {}-byte frames", size,
                                               format->block_align));
            // Records the place without reading the samples. The walk goes on to the end, so later
            // chunks are checked too; those with other ids are stepped over.
            layout = Layout{*format, body, size};
        }
        at = next;
    }
    if (!format) return fail(error, "no fmt chunk");
    if (!layout) return fail(error, "no data chunk");
    return layout;
}

// `data` must hold layout.data_size bytes. The result is 16-bit whatever the file has, still
// interleaved when stereo.
std::vector<std::int16_t> decode_samples(const unsigned char* data, const Layout& layout) {
    const std::uint32_t size = layout.data_size;
    if (layout.format.bits == 16) {
        std::vector<std::int16_t> samples(size / 2);
        // The file's little-endian samples are the machine's own here: one copy.
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(samples.data(), data, samples.size() * sizeof(std::int16_t));
        } else {
            for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(le16(data + 2 * i));
        }
        return samples;
    }
    std::vector<std::int16_t> samples(size);  // 8-bit samples are unsigned around 128
    // Moves the middle to 0 and widens the range: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    for (std::size_t i = 0; i < size; ++i) samples[i] = static_cast<std::int16_t>((data[i] - 128) * 256);
    return samples;
}

// Leaves `samples` empty and sets frame_count, which Clip::frames() answers while there are no
// samples: 176400 bytes in blocks of 4 are 44100 frames.
Clip clip_of(const Layout& layout, std::string name) {
    Clip clip{std::move(name), static_cast<int>(layout.format.sample_rate), layout.format.channels, {}};
    clip.frame_count = layout.data_size / layout.format.block_align;
    return clip;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The open file and its size, or none with the reason.
std::unique_ptr<std::FILE, FileCloser> open_file(const std::filesystem::path& file, std::uint64_t& size,
                                                 std::string& error) {
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "rb"));
    std::error_code ec;
    size = f ? std::filesystem::file_size(file, ec) : 0;
    if (!f || ec) {
        error = "cannot be opened";
        return nullptr;
    }
    return f;
}

}  // namespace

std::optional<Clip> read_wav(std::string_view data, std::string name, std::string& error) {
    MemoryBytes bytes(data);
    const std::optional<Layout> layout = read_layout(bytes, error);
    if (!layout) return std::nullopt;
    Clip clip = clip_of(*layout, std::move(name));
    // read_layout has checked that this range lies inside `data`, as MemoryBytes::at does no check
    // of its own.
    clip.samples = decode_samples(bytes.at(layout->data_at, layout->data_size), *layout);
    return clip;
}

std::optional<Clip> read_wav_file(const std::filesystem::path& file, std::string& error) {
    std::uint64_t size = 0;
    auto f = open_file(file, size, error);
    if (!f) return std::nullopt;
    std::string bytes(size, '\0');
    // A short read is a failure, or the missing tail would pass as zero bytes.
    if (std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return fail(error, "cannot be read");
    // The clip is named after the file without its extension: SE_Pass.wav gives "SE_Pass".
    return read_wav(bytes, file.stem().string(), error);
}

std::optional<Clip> read_wav_length(const std::filesystem::path& file, std::string& error) {
    std::uint64_t size = 0;
    auto f = open_file(file, size, error);
    if (!f) return std::nullopt;
    // FileBytes borrows the open file, so `f` has to live as long as it does. The headers and the
    // fmt fields are read, and the samples stay on disk.
    FileBytes bytes(f.get(), size);
    const std::optional<Layout> layout = read_layout(bytes, error);
    if (!layout) return std::nullopt;
    return clip_of(*layout, file.stem().string());
}

}  // namespace audio
