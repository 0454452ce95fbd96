#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A WAV file read back independently of the writer under test, field by field.
struct ParsedWav {
    std::uintmax_t file_size = 0;
    std::uint32_t riff_size = 0;
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t sample_rate = 0;
    std::uint32_t byte_rate = 0;
    std::uint16_t block_align = 0;
    std::uint16_t bits_per_sample = 0;
    std::uint32_t data_size = 0;
    std::vector<std::int16_t> samples;

    // Samples scaled back to [-1, 1].
    std::vector<float> normalised() const;
};

// Reads a canonical 44-byte-header PCM WAV file; throws std::runtime_error when it is not one.
ParsedWav read_wav(const std::filesystem::path& file);

// A fresh, empty directory removed again when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string read_text(const std::filesystem::path& file);
