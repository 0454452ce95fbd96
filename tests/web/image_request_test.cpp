/*
 * Fetches pictures over HTTP from a loopback server and checks that the response keeps transport,
 * status and decoding results apart. The fixture owns the server with its routes and the client;
 * its helper starts a request, pumps the client until the request is done and hands back the
 * response. The last case needs no route, because the client refuses the address itself.
 */
#include "web/client.h"

#include "loopback_server.h"
#include "pump.h"
#include "test_images.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class WebImageTest : public ::testing::Test {
protected:
    // A timeout is only recorded as a failure and the response is still returned, because
    // GoogleTest's fatal assertions cannot be used in a function that returns a value.
    web::Response fetch_image(const std::string& path) {
        auto request = client.get_image(server.url(path));
        EXPECT_TRUE(pump_until_done(client, request)) << path;
        return request->response();
    }

    // Declared before the client, so the client is destroyed first, while the server is still
    // running.
    LoopbackServer server{[](httplib::Server& s) {
        s.Get("/banner.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(test_images::png(3, 2, 4, test_images::distinct_rgba_3x2()), "image/png");
        });
        // The header claims a PNG, so only a look at the bytes can reveal the mismatch.
        s.Get("/not-a-picture.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body>Moved somewhere</body></html>", "image/png");
        });
        // The body is a valid picture, so a missing image can only be due to the 503.
        s.Get("/busy.png", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_content(test_images::png(3, 2, 4, test_images::distinct_rgba_3x2()), "image/png");
        });
    }};
    web::Client client;
};

TEST_F(WebImageTest, DownloadsAndDecodesPng) {
    const web::Response r = fetch_image("/banner.png");
    ASSERT_TRUE(r.ok()) << r.transport_error;
    EXPECT_EQ(r.content_type, "image/png");
    EXPECT_EQ(r.decode_error, "");
    ASSERT_TRUE(r.image.has_value());
    EXPECT_EQ(r.image->width, 3);
    EXPECT_EQ(r.image->height, 2);
    EXPECT_EQ(r.image->rgba, test_images::distinct_rgba_3x2());
}

TEST_F(WebImageTest, BodyThatIsNoPictureGivesDecodeErrorAndNoImage) {
    const web::Response r = fetch_image("/not-a-picture.png");
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.decode_error, "not a PNG or JPEG image");
    EXPECT_FALSE(r.image.has_value());
}

// An error answer is reported by its status; its body is not taken as the picture.
TEST_F(WebImageTest, ErrorAnswerIsNotDecoded) {
    const web::Response r = fetch_image("/busy.png");
    EXPECT_EQ(r.status, 503);
    EXPECT_FALSE(r.image.has_value());
    EXPECT_EQ(r.decode_error, "");
}

TEST_F(WebImageTest, NonWebAddressFailsAtOnce) {
    const auto request = client.get_image("file:///etc/hostname");
    // Checked without any pump, so the request must be finished as soon as get_image returns.
    ASSERT_TRUE(request->done());
    EXPECT_NE(request->response().transport_error, "");
    EXPECT_FALSE(request->response().image.has_value());
}

}  // namespace
