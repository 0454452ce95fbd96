/*
 * Loads clips through engine::Resources from a real folder, with the WAV loader registered on it.
 * The fixture builds the folder and captures log lines, and a test writes a file, asks for it by
 * its path without the extension, then checks both the clip and the log. A missing file and a
 * broken one both give no clip; the captured lines tell them apart.
 */
#include "audio/clip_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/clip.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "tests/support/wav_test_file.h"

namespace {

namespace fs = std::filesystem;

class audioClipLoader : public ::testing::Test {
protected:
    audioClipLoader() {
        fs::create_directories(root / "Sound");
        resources.add_root(root);
        audio::register_clip_loader(resources);
        engine::log::set_quiet(true);
        engine::log::set_capture(&lines);
    }
    ~audioClipLoader() override {
        // The log holds a pointer to lines, so it is detached before that member is destroyed.
        engine::log::set_capture(nullptr);
        fs::remove_all(root);
    }
    void write(const std::string& relative, const std::string& bytes) {
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }

    // Process id and test name keep tests running at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("dash-audio-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::Resources resources;
    std::vector<std::string> lines;
};

TEST_F(audioClipLoader, LoadsTheWavFileOfTheResourcePath) {
    write("Sound/SE_Pass.wav", wav_test::silence(4000));
    auto clip = resources.load<audio::Clip>("Sound/SE_Pass");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "SE_Pass");
    // 4000 frames in half a second means 8000 frames a second.
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_TRUE(lines.empty());
}

TEST_F(audioClipLoader, MissingFileAnswersNoneQuietly) {
    EXPECT_FALSE(resources.load<audio::Clip>("Sound/SE_Nothing"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(audioClipLoader, BadFileAnswersNoneWithAnErrorLineNamingFileAndReason) {
    write("Sound/SE_Broken.wav", "RIFF, but not really");
    EXPECT_FALSE(resources.load<audio::Clip>("Sound/SE_Broken"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("SE_Broken.wav"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("RIFF"), std::string::npos) << lines[0];
}

}  // namespace
