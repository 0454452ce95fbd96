/*
 * Feeds WAV files built in memory to the three readers: read_wav on bytes, read_wav_file on a
 * path, and read_wav_length, which gives format and length without samples. Good files are checked
 * field by field, and bad ones by a fragment of the error text, so a file refused for the wrong
 * reason still fails the test. The file readers are held to the same results by writing the same
 * bytes to a TempWav.
 */
#include "audio/wav_reader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/wav_test_file.h"

namespace {

using namespace wav_test;

// A WAV file on disk for the file readers, gone at the end of the test.
struct TempWav {
    // The name is unique per process and test, but two TempWav objects in one test would share a
    // file.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("dash-wav-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav");
    ~TempWav() { std::filesystem::remove(path); }
    // Truncating lets one TempWav serve many cases: no tail of a longer earlier file remains. The
    // temporary stream closes at the end of the statement, so a reader sees the complete bytes.
    void write(const std::string& bytes) const { std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; }
};

TEST(audioWav, ReadsSixteenBitStereoPastOtherChunks) {
    // A list chunk of odd size (so padded) before the data, as editors write them.
    std::string file = riff(fmt_chunk({.channels = 2, .rate = 22050}) + chunk("LIST", "INFOx") +
                            chunk("data", samples16({-32768, 32767, 1, -2})));
    std::string error;
    auto clip = audio::read_wav(file, "SE_Pass", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "SE_Pass");
    EXPECT_EQ(clip->sample_rate, 22050);
    EXPECT_EQ(clip->channels, 2);
    // Four samples over two channels make two frames; length() below divides frames, not samples,
    // by the rate.
    EXPECT_EQ(clip->frames(), 2u);
    EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{-32768, 32767, 1, -2}));
    EXPECT_FLOAT_EQ(clip->length(), 2.0f / 22050.0f);
}

TEST(audioWav, WidensUnsignedEightBitSamples) {
    // The explicit length 3 is needed because the first byte is zero and would otherwise end the
    // string at once.
    std::string file = riff(fmt_chunk({.rate = 11025, .bits = 8}) + chunk("data", std::string("\x00\x80\xff", 3)));
    std::string error;
    auto clip = audio::read_wav(file, "Beep", error);
    ASSERT_TRUE(clip) << error;
    // Eight-bit samples are centred on 128 and widen as (byte - 128) * 256: 0 gives -32768, 128
    // gives 0, and 255 gives 127 * 256 = 32512.
    EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{-32768, 0, 32512}));
    EXPECT_EQ(clip->frames(), 3u);
}

TEST(audioWav, LengthIsFramesOverRate) {
    std::string error;
    auto clip = audio::read_wav(silence(12000, 8000), "Long", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
}

TEST(audioWav, RefusesBrokenOrUnsupportedFilesWithAReason) {
    const std::string data = chunk("data", samples16({0, 0}));
    const std::string good_fmt = fmt_chunk({});
    const std::string good = riff(good_fmt + data);
    struct Case {
        const char* what;
        std::string file;
        const char* reason;  // part of the error text
    };
    // Most cases change one thing in an otherwise valid file, so the expected reason is the one
    // that applies. The cuts at 8 and 12 in the third case swap the four-byte kind that follows
    // "RIFF" and its size. In "half a frame", three 16-bit samples are 6 bytes against 4 bytes per
    // stereo frame. In "chunk past the end", the chunk claims 100 bytes while 4 follow.
    const std::vector<Case> cases = {
        {"empty file", "", "not a RIFF"},
        {"other container", "RIFX" + good.substr(4), "not a RIFF"},
        {"RIFF of another kind", good.substr(0, 8) + "AVI " + good.substr(12), "not WAVE"},
        {"trailing bytes", good + "xx", "RIFF size"},
        {"cut short", good.substr(0, good.size() - 2), "RIFF size"},
        {"no fmt chunk", riff(data), "before the fmt"},
        {"no data chunk", riff(good_fmt), "no data"},
        {"nothing but the header", riff(""), "no fmt"},
        {"floating-point samples", riff(fmt_chunk({.tag = 3, .bits = 32}) + data), "not integer PCM"},
        {"24-bit samples", riff(fmt_chunk({.bits = 24}) + data), "24 bits"},
        {"three channels", riff(fmt_chunk({.channels = 3}) + data), "3 channels"},
        {"no sample rate", riff(fmt_chunk({.rate = 0}) + data), "sample rate 0"},
        {"block align off", riff(fmt_chunk({.block_align = 4}) + data), "block align"},
        {"byte rate off", riff(fmt_chunk({.byte_rate = 1234}) + data), "byte rate"},
        {"half a frame", riff(fmt_chunk({.channels = 2}) + chunk("data", samples16({1, 2, 3}))), "whole number"},
        {"fmt too small", riff(chunk("fmt ", std::string(14, '\0')) + data), "too small"},
        {"chunk past the end", riff(good_fmt + "data" + le32(100) + samples16({0, 0})), "runs past"},
        {"stray bytes after the chunks", riff(good_fmt + data + "junk"), "truncated chunk header"},
        {"two fmt chunks", riff(good_fmt + good_fmt + data), "second fmt"},
        {"two data chunks", riff(good_fmt + data + data), "second data"},
    };
    const TempWav file;
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left from the previous file cannot satisfy the check.
        std::string error;
        auto clip = audio::read_wav(c.file, "Bad", error);
        EXPECT_FALSE(clip) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // The file readers, whole or lengths only, refuse the same files for the same reasons.
        file.write(c.file);
        // Both readers share one signature, which is what allows them to sit in one list and be
        // called alike.
        for (auto* reader : {&audio::read_wav_file, &audio::read_wav_length}) {
            std::string file_error;
            EXPECT_FALSE(reader(file.path, file_error)) << c.what;
            EXPECT_NE(file_error.find(c.reason), std::string::npos) << c.what << ": " << file_error;
        }
    }
}

// A run without sound reads the chunk headers only: the same format and length, no samples.
TEST(audioWav, TheLengthReaderGivesTheFormatAndLengthWithoutSamples) {
    const TempWav file;
    // The three files put an extra chunk before the data, after it, and nowhere, so the length
    // reader has to step over chunks on either side.
    for (const std::string& bytes : {riff(fmt_chunk({.channels = 2, .rate = 22050}) + chunk("LIST", "INFOx") +
                                          chunk("data", samples16({1, 2, 3, 4, 5, 6}))),
                                     riff(fmt_chunk({.rate = 11025, .bits = 8}) +
                                          chunk("data", std::string("\x00\x80\xff", 3)) + chunk("LIST", "tail")),
                                     silence(12000, 8000)}) {
        file.write(bytes);
        std::string error;
        auto whole = audio::read_wav_file(file.path, error);
        ASSERT_TRUE(whole) << error;
        auto length = audio::read_wav_length(file.path, error);
        ASSERT_TRUE(length) << error;
        EXPECT_EQ(length->name, whole->name);
        EXPECT_EQ(length->sample_rate, whole->sample_rate);
        EXPECT_EQ(length->channels, whole->channels);
        // The length reader has no samples to count, so its frame count must come from the headers
        // and still match the full read.
        EXPECT_EQ(length->frames(), whole->frames());
        EXPECT_FLOAT_EQ(length->length(), whole->length());
        EXPECT_TRUE(length->samples.empty());
        EXPECT_FALSE(whole->samples.empty());
    }
    std::string error;
    // The suffix makes a path that was never written, so this is a failure to open rather than a
    // malformed file.
    EXPECT_FALSE(audio::read_wav_length(file.path.string() + "-missing", error));
    EXPECT_EQ(error, "cannot be opened");
}

}  // namespace
