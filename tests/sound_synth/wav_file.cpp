/*
 * Parses a WAV file at fixed offsets into its header fields and 16-bit samples, and provides
 * temporary directories and text reads. read_wav loads the whole file, checks the layout through
 * tag_is and le, and only then fills in the fields.
 */
#include "tests/sound_synth/wav_file.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace {

// Builds a little-endian number from its highest byte down: 44 AC 00 00 in hex becomes 0xAC44, or
// 44100. at() throws if the bytes run past the end.
std::uint32_t le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
    return v;
}

bool tag_is(const std::vector<unsigned char>& b, std::size_t at, const char* tag) {
    return b.size() >= at + 4 && std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4) == tag;
}

}  // namespace

std::vector<float> ParsedWav::normalised() const {
    std::vector<float> out;
    out.reserve(samples.size());
    // Divides by 32767, so that value maps to exactly 1, while -32768 would land just below -1.
    for (std::int16_t s : samples) out.push_back(static_cast<float>(s) / 32767.0f);
    return out;
}

ParsedWav read_wav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size test comes first, so the header reads below stay inside the buffer. A format chunk
    // of 16 bytes puts the data tag at offset 36 and the samples at 44.
    if (b.size() < 44 || !tag_is(b, 0, "RIFF") || !tag_is(b, 8, "WAVE") || !tag_is(b, 12, "fmt ") ||
        le(b, 16, 4) != 16 || !tag_is(b, 36, "data"))
        throw std::runtime_error("not a canonical PCM WAV file: " + file.string());
    ParsedWav wav;
    wav.file_size = b.size();
    wav.riff_size = le(b, 4, 4);
    wav.format = static_cast<std::uint16_t>(le(b, 20, 2));
    wav.channels = static_cast<std::uint16_t>(le(b, 22, 2));
    wav.sample_rate = le(b, 24, 4);
    wav.byte_rate = le(b, 28, 4);
    wav.block_align = static_cast<std::uint16_t>(le(b, 32, 2));
    wav.bits_per_sample = static_cast<std::uint16_t>(le(b, 34, 2));
    wav.data_size = le(b, 40, 4);
    // The declared size is checked before the loop trusts it. Bytes after the data chunk are
    // accepted.
    if (44 + static_cast<std::size_t>(wav.data_size) > b.size()) throw std::runtime_error("data chunk runs past the end");
    // An odd last byte is skipped, since a sample needs two.
    for (std::size_t at = 44; at + 1 < 44 + wav.data_size; at += 2)
        wav.samples.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(le(b, at, 2))));
    return wav;
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("dash_sound_synth_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
