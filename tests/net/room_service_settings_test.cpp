/*
 * Feeds small settings texts through the JSON parser and engine::Config into
 * room_service_options(), and checks that it gives either a host and port, with defaults for
 * missing ones, or nothing and a reason.
 */
#include <gtest/gtest.h>

#include "net/room_service_settings.h"

namespace {

TEST(RoomServiceSettings, AddressFromTheSettingsFile) {
    const struct {
        const char* json;
        std::optional<std::pair<std::string, int>> expected;  // nothing: refused
    } cases[] = {
        {R"({})", std::pair<std::string, int>{"127.0.0.1", 5056}},
        {R"({"room_service_host": "rooms.example.net", "room_service_port": 6000})",
         std::pair<std::string, int>{"rooms.example.net", 6000}},
        {R"({"room_service_port": 70000})", std::nullopt},
        {R"({"room_service_port": "6000"})", std::nullopt},
        {R"({"room_service_host": ""})", std::nullopt},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto options = net::room_service_options(engine::Config(engine::Json::parse(c.json)), error);
        // Stops the test on a mismatch, because the lines below read c.expected whenever options
        // holds a value.
        ASSERT_EQ(options.has_value(), c.expected.has_value()) << c.json;
        if (options) {
            EXPECT_EQ(options->host, c.expected->first) << c.json;
            EXPECT_EQ(options->port, c.expected->second) << c.json;
        } else {
            EXPECT_FALSE(error.empty()) << c.json;
        }
    }
}

}  // namespace
