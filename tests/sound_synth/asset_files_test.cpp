/*
 * Checks the sound files that the synthesis tool writes, first in a fresh temporary folder and
 * then in the folder filled by the build. The list from clip_recipes drives both checks, and
 * clip_file turns each resource path into the file to look for, so that mapping is tested by
 * itself. A shared helper reads each file back and judges its format and loudness.
 */
#include "tools/sound_synth/asset_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/sound_synth/signal_measures.h"
#include "tests/sound_synth/test_files.h"
#include "tests/support/wav_test_file.h"
#include "tools/sound_synth/clip_table.h"

namespace sound_synth {
namespace {

// The peak limit makes a silent or very faint file fail. A file that does not exist ends only this
// helper, so the caller's loop goes on to the next clip.
void expect_playable_clip(const std::filesystem::path& file) {
    SCOPED_TRACE(file.string());
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    const wav_test::ParsedWav wav = wav_test::read_wav(file);
    EXPECT_EQ(wav.format.channels, 1);
    EXPECT_EQ(wav.format.bits, 16);
    EXPECT_EQ(wav.format.rate, static_cast<std::uint32_t>(kSampleRate));
    EXPECT_GE(peak_of(wav.normalised()), 0.5f);
}

TEST(ClipFiles, ResourcePathMapsToAWavFileUnderTheRoot) {
    EXPECT_EQ(clip_file("/assets", "Sound/SE_Pass"), std::filesystem::path("/assets/Sound/SE_Pass.wav"));
    EXPECT_EQ(music_list_file("/assets"), std::filesystem::path("/assets/Sound/music.txt"));
}

TEST(ClipFiles, EveryClipIsWrittenWhereTheGameLooksForItAndNothingElse) {
    TempDir dir;
    // None of these folders exists, so the writer has to create the whole chain.
    const auto root = dir.path() / "not" / "yet" / "there";
    write_clip_files(root);
    for (const ClipRecipe& clip : clip_recipes()) {
        expect_playable_clip(clip_file(root, clip.resource_path));
        EXPECT_EQ(wav_test::read_wav(clip_file(root, clip.resource_path)).samples.size(), clip.render().size());
    }
    std::size_t files = 0;
    // Adds 1 for each regular file and 0 for a folder, so one stray file breaks the count.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) files += entry.is_regular_file();
    EXPECT_EQ(files, clip_recipes().size());
}

TEST(ClipFiles, ARootThatIsAFileIsReported) {
    TempDir dir;
    const auto blocker = dir.path() / "file";
    std::ofstream(blocker) << "x";
    EXPECT_THROW(write_clip_files(blocker), std::runtime_error);
}

// The build runs the tool into the generated assets; the game reads them from there.
TEST(GeneratedAssets, TheBuildProducedEveryClipAndTheMusic) {
    const std::filesystem::path root = DASH_TEST_GENERATED_ASSETS_DIR;
    for (const ClipRecipe& clip : clip_recipes()) expect_playable_clip(clip_file(root, clip.resource_path));
    std::istringstream list(read_text(music_list_file(root)));
    std::string line;
    int tracks = 0;
    while (std::getline(list, line)) {
        // Each line of the list is a resource path without its ending, mapped to a file in the
        // same way as a clip.
        expect_playable_clip(clip_file(root, line));
        ++tracks;
    }
    EXPECT_GT(tracks, 0);
}

}  // namespace
}  // namespace sound_synth
