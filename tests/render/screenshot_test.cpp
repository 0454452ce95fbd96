// Writing screenshots: GL's bottom-up rows come out as a PNG the right way up.
#include <unistd.h>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include "render/screenshot.h"

namespace {

TEST(render_Screenshot, WritesTheBottomRowLast) {
    // 2 × 2: bottom row red, green; top row blue, white.
    render::Picture picture{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
    // The process id in the folder name keeps two test runs on one machine from deleting each
    // other's picture.
    const auto file =
        std::filesystem::temp_directory_path() / ("render_screenshot_test_" + std::to_string(::getpid())) / "shot.png";
    // With the folder gone beforehand, write_png has to succeed although the parent directory does
    // not exist yet.
    std::filesystem::remove_all(file.parent_path());
    std::string error;
    ASSERT_TRUE(render::write_png(file, picture, error)) << error;

    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(file.c_str(), &width, &height, &channels, 4),
                                                     stbi_image_free);
    ASSERT_TRUE(pixels);
    ASSERT_EQ(width, 2);
    ASSERT_EQ(height, 2);
    // Four channels were asked for, so 2 × 2 pixels are 16 bytes; the size checks above must pass
    // before this read.
    const std::vector<std::uint8_t> top_down(pixels.get(), pixels.get() + 16);
    // The two 8-byte rows change places: bytes 8 to 15 of the picture come first, then bytes 0 to
    // 7.
    EXPECT_EQ(top_down,
              (std::vector<std::uint8_t>{0, 0, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255, 0, 255, 0, 255}));
    std::filesystem::remove_all(file.parent_path());
}

TEST(render_Screenshot, ReportsWhatCannotBeWritten) {
    std::string error;
    EXPECT_FALSE(render::write_png("/tmp/render_empty.png", render::Picture{}, error));
    EXPECT_NE(error.find("no picture"), std::string::npos);
    render::Picture picture{1, 1, {1, 2, 3, 255}};
    // The kernel lets nobody create files in /proc, not even root, so the write fails whoever runs
    // the test.
    EXPECT_FALSE(render::write_png("/proc/render_denied.png", picture, error));
    EXPECT_NE(error.find("/proc/render_denied.png"), std::string::npos);
}

}  // namespace
