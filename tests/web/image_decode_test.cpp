/*
 * Feeds picture files made in memory to web::decode_image and checks the picture or the error text
 * that comes back. The good files are encoded from known pixels, so the PNG cases can compare
 * every byte while the JPEG case allows a tolerance. Refused inputs share one table that pairs
 * each file with the start of the error it must give.
 */
#include "web/image_decode.h"

#include "test_images.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DecodeImage, DecodesRgbaPngExactly) {
    std::string error;
    const auto image = web::decode_image(test_images::png(3, 2, 4, test_images::distinct_rgba_3x2()), error);
    ASSERT_TRUE(image.has_value()) << error;
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->rgba, test_images::distinct_rgba_3x2());
}

// Three channels go in and four come out: each of the two pixels gains 255 as its fourth byte.
TEST(DecodeImage, GivesOpaqueAlphaToRgbPng) {
    const std::vector<std::uint8_t> rgb = {1, 2, 3, 4, 5, 6};
    std::string error;
    const auto image = web::decode_image(test_images::png(2, 1, 3, rgb), error);
    ASSERT_TRUE(image.has_value()) << error;
    EXPECT_EQ(image->rgba, (std::vector<std::uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
}

TEST(DecodeImage, DecodesJpeg) {
    const std::vector<std::uint8_t> grey(16 * 8 * 3, 128);
    std::string error;
    const auto image = web::decode_image(test_images::jpeg(16, 8, grey), error);
    ASSERT_TRUE(image.has_value()) << error;
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    // Fatal on a mismatch, since the checks below index into rgba.
    ASSERT_EQ(image->rgba.size(), 16u * 8u * 4u);
    // Lossy, but a flat grey stays close to grey and opaque.
    EXPECT_NEAR(image->rgba[0], 128, 3);
    EXPECT_EQ(image->rgba[3], 255);
}

TEST(DecodeImage, RejectsFilesThatAreNoUsablePicture) {
    const std::string good_png = test_images::png(3, 2, 4, test_images::distinct_rgba_3x2());
    std::string bmp = "BM";
    bmp.resize(64, '\0');
    struct Case {
        const char* what;
        std::string file;
        const char* error_start;
    };
    // The cut file keeps the PNG signature, so it must count as damaged and not as another format.
    // The last row is one pixel over the side limit but only one pixel high, which keeps its data
    // small.
    const Case cases[] = {
        {"empty", "", "not a PNG or JPEG image"},
        {"html", "<html><body>Not here</body></html>", "not a PNG or JPEG image"},
        {"other format", bmp, "not a PNG or JPEG image"},
        {"cut short", good_png.substr(0, 40), "damaged image"},
        {"too wide",
         test_images::png(web::kMaxImageSide + 1, 1, 3, std::vector<std::uint8_t>((web::kMaxImageSide + 1) * 3)),
         "image of 4097x1 pixels is larger than the limit"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(web::decode_image(c.file, error).has_value()) << c.what;
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test.
        EXPECT_EQ(error.rfind(c.error_start, 0), 0u) << c.what << ": " << error;
    }
}

}  // namespace
