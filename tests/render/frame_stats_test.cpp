// Frame times: the CSV file a developer reads (header, one row per frame, failure reported),
// and the half-second summary the frame-time display shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "render/frame_stats.h"

namespace {

namespace fs = std::filesystem;

TEST(render_FrameStats, TheFileHasAHeaderAndARowPerFrameInMilliseconds) {
    // The process id in the name keeps two test runs on one machine from writing over each other's
    // file.
    const fs::path file = fs::temp_directory_path() / ("dash-frame-stats-" + std::to_string(::getpid()) + ".csv");
    std::string error;
    auto stats = render::FrameStatsFile::create(file, error);
    ASSERT_TRUE(stats) << error;
    // The columns left out here take their defaults, which the expected text shows as drawn 1,
    // quality 1 and 0.00 fragments per pixel.
    stats->write({16.667, 0.1, 3.58, 8.25, 4.737});
    stats->write({18.0, 0.2, 4.0, 13.8, 0.0, true, 3, 1.736});
    stats->write({100.0, 0.2, 0.3, 0.0, 99.5, false, 3});
    // Closing comes before reading, so that rows still held in a buffer are in the file by then
    // and a failed write is reported.
    ASSERT_TRUE(stats->close(error)) << error;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "frame_ms,tick_ms,draw_ms,swap_ms,sleep_ms,drawn,quality,fragments_per_pixel\n"
              "16.667,0.100,3.580,8.250,4.737,1,1,0.00\n"
              "18.000,0.200,4.000,13.800,0.000,1,3,1.74\n"
              "100.000,0.200,0.300,0.000,99.500,0,3,0.00\n");
    fs::remove(file);
}

TEST(render_FrameStats, AFileThatCannotBeMadeSaysWhere) {
    std::string error;
    EXPECT_FALSE(render::FrameStatsFile::create("/nonexistent-folder/f.csv", error));
    EXPECT_NE(error.find("/nonexistent-folder/f.csv"), std::string::npos) << error;
}

TEST(render_FrameStats, TheSummaryShowsMeansOfTheLastHalfSecond) {
    render::FrameTimeSummary summary;
    summary.set_extra("3D 75%");
    // 29 frames of 17 ms make 493 ms, just short of the half second. The slower frame below brings
    // the sum to 520 ms, so the means are 520 / 30 = 17.3 ms and, for drawing, (29 * 2 + 12) / 30
    // = 2.3 ms, at 30 / 0.52 s = 58 fps.
    for (int i = 0; i < 29; ++i) summary.add({17.0, 1.0, 2.0, 10.0, 4.0});
    EXPECT_EQ(summary.text(), "") << "nothing before half a second";
    summary.add({27.0, 1.0, 12.0, 10.0, 4.0});  // 30 frames, 520 ms
    EXPECT_EQ(summary.text(), "17.3 ms  58 fps | tick 1.0  draw 2.3  swap 10.0  sleep 4.0 | 3D 75%");
    // It stays until the next half second is over.
    summary.add({10.0, 1.0, 1.0, 1.0, 1.0});
    EXPECT_EQ(summary.text(), "17.3 ms  58 fps | tick 1.0  draw 2.3  swap 10.0  sleep 4.0 | 3D 75%");
}

}  // namespace
