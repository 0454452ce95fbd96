/*
 * Writes the music files once into a temporary directory, then checks the list file and reads the
 * tracks back as WAV. The fixture's directory is shared by its tests, which only read from it; the
 * test that renders again uses a directory of its own. The arranger test skips the files and
 * measures a rendered signal directly.
 */
#include "tools/sound_synth/music_tracks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "tests/sound_synth/signal_measures.h"
#include "tests/sound_synth/test_files.h"
#include "tests/support/wav_test_file.h"
#include "tools/sound_synth/asset_writer.h"
#include "tools/sound_synth/wav_writer.h"

namespace sound_synth {
namespace {

// Rendering the music takes a moment, so the suite writes it once and every test reads it.
class MusicFiles : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<TempDir>();
        write_music_files(dir_->path());
    }
    // Dropping the directory here deletes the files when the suite ends, rather than during static
    // destruction.
    static void TearDownTestSuite() { dir_.reset(); }
    static const std::filesystem::path& root() { return dir_->path(); }

private:
    static inline std::unique_ptr<TempDir> dir_;
};

TEST_F(MusicFiles, MusicListNamesEveryTrackInOrderOnePathPerLine) {
    std::istringstream list(read_text(music_list_file(root())));
    std::string line;
    std::size_t index = 0;
    while (std::getline(list, line)) {
        // Has to stop the test, because a surplus line would index past the last track. A missing
        // line shows up in the count after the loop.
        ASSERT_LT(index, music_tracks().size());
        EXPECT_EQ(line, music_tracks()[index].resource_path);
        EXPECT_TRUE(std::filesystem::is_regular_file(clip_file(root(), line))) << line;
        ++index;
    }
    EXPECT_EQ(index, music_tracks().size());
}

TEST_F(MusicFiles, EachTrackIsAWholeNumberOfBarsAndLoopsSeamlessly) {
    for (const MusicTrack& track : music_tracks()) {
        SCOPED_TRACE(track.resource_path);
        const std::vector<float> music = wav_test::read_wav(clip_file(root(), track.resource_path)).normalised();
        const double seconds = static_cast<double>(music.size()) / kSampleRate;
        EXPECT_GE(seconds, 60.0);
        EXPECT_LE(seconds, 90.0);
        // Four beats of 60 / bpm seconds each: at 120 bpm a bar lasts 2 s, or 88200 samples at
        // 44100 Hz.
        const double bar_samples = 4.0 * 60.0 / track.style.bpm * kSampleRate;
        EXPECT_NEAR(std::fmod(static_cast<double>(music.size()), bar_samples), 0.0, 1.0);
        EXPECT_TRUE(wraps_seamlessly(music));
    }
}

TEST_F(MusicFiles, EachTrackPlaysThroughoutWithHeadroom) {
    for (const MusicTrack& track : music_tracks()) {
        SCOPED_TRACE(track.resource_path);
        const std::vector<float> music = wav_test::read_wav(clip_file(root(), track.resource_path)).normalised();
        EXPECT_GE(peak_of(music), 0.5f);
        EXPECT_LE(peak_of(music), 0.95f);
        EXPECT_NEAR(mean_of(music), 0.0, 0.01);
        // Steps through whole seconds only; a shorter remainder at the end is not measured.
        for (std::size_t at = 0; at + kSampleRate <= music.size(); at += kSampleRate)
            EXPECT_GT(rms_of(std::span(music).subspan(at, kSampleRate)), 0.02)
                << "silent second at " << at / kSampleRate;
    }
}

TEST_F(MusicFiles, RenderingAgainGivesTheSameBytes) {
    TempDir again;
    for (const MusicTrack& track : music_tracks()) {
        // The same file is overwritten for each track, so the comparison must come before the next
        // render.
        const auto file = again.path() / "track.wav";
        write_wav(file, render_track(track.style));
        EXPECT_EQ(read_text(file), read_text(clip_file(root(), track.resource_path))) << track.resource_path;
    }
}

// With only the pads playing the music is smooth, so cutting off the last chord's release at
// the end of the loop, instead of carrying it round to the start, would show as a jump.
TEST(Arranger, NotesRingingPastTheEndOfTheLoopSoundAtItsStart) {
    // A copy, so that replacing its sections leaves the track table unchanged.
    TrackStyle style = music_tracks().front().style;
    style.sections = {{0, false, false, true, false, false}};
    const Signal loop = render_track(style);
    // The first 10 ms must already be loud, which a pad still fading in would not manage without
    // the tail carried round.
    EXPECT_GT(rms_of(std::span(loop).first(kSampleRate / 100)), 0.05);
    // Quantile 1.0 allows the seam a step as large as the largest inside the loop, but no larger.
    EXPECT_TRUE(wraps_seamlessly(loop, 1.0));
}

}  // namespace
}  // namespace sound_synth
