/*
 * Writes short signals with write_wav() and reads them back with a separate parser, checking
 * header fields, sample values and the failure path. Each test works in its own temporary
 * directory.
 */
#include "tools/sound_synth/wav_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/sound_synth/test_files.h"
#include "tests/support/wav_test_file.h"

namespace sound_synth {
namespace {

TEST(WavWriter, HeaderDescribesMonoSixteenBitPcmAndMatchesTheFileSize) {
    TempDir dir;
    const auto file = dir.path() / "three.wav";
    write_wav(file, Signal{0.0f, 0.25f, -0.25f});

    const wav_test::ParsedWav wav = wav_test::read_wav(file);
    EXPECT_EQ(wav.format.tag, 1);
    EXPECT_EQ(wav.format.channels, 1);
    EXPECT_EQ(wav.format.rate, 44100u);
    EXPECT_EQ(wav.format.bits, 16);
    EXPECT_EQ(wav.format.block_align, 2);
    EXPECT_EQ(wav.format.byte_rate, 88200u);
    EXPECT_EQ(wav.data_size, 6u);
    // The RIFF size leaves out its own tag and size field, 8 bytes, so a 44-byte header counts as
    // 36. Three samples of two bytes add 6.
    EXPECT_EQ(wav.riff_size, 36u + 6u);
    EXPECT_EQ(wav.file_size, 44u + 6u);
}

TEST(WavWriter, SamplesRoundTripAndOutOfRangeValuesClampInsteadOfWrapping) {
    TempDir dir;
    const auto file = dir.path() / "levels.wav";
    write_wav(file, Signal{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f});
    // Half scale is 16383.5 and rounds away from zero to 16384. Full scale is 32767 on both sides,
    // so -32768 does not appear even for -3.0.
    EXPECT_EQ(wav_test::read_wav(file).samples,
              (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767}));
}

TEST(WavWriter, EmptySignalGivesAValidFileWithNoData) {
    TempDir dir;
    const auto file = dir.path() / "empty.wav";
    write_wav(file, Signal{});
    const wav_test::ParsedWav wav = wav_test::read_wav(file);
    EXPECT_EQ(wav.data_size, 0u);
    EXPECT_EQ(wav.file_size, 44u);
}

TEST(WavWriter, UnwritablePathThrows) {
    TempDir dir;
    // The parent folder was not created, so the file cannot be opened.
    EXPECT_THROW(write_wav(dir.path() / "missing_folder" / "x.wav", Signal{0.0f}), std::runtime_error);
}

}  // namespace
}  // namespace sound_synth
