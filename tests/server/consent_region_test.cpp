// The consent-status endpoint per client: one service reports the devices it was told about
// inside the consent region and the others by its default.
#include <gtest/gtest.h>

#include "engine/record.h"
#include "server/command_line.h"
#include "server/consent_region.h"
#include "services_fixture.h"

namespace {

TEST(ServerConsentRegion, ListedClientsAreInsideWhateverTheDefault) {
    // `reported` is what the service should say about `client`, given its default and the list of
    // clients inside the region.
    struct Case {
        bool by_default;
        std::vector<std::string> inside;
        const char* client;
        bool reported;
    };
    // A listed client is inside even when the default is no, and an unlisted one gets the default.
    // The list can only add clients: in the last row the default is yes, and naming another client
    // does not move this one outside. One row finds an IPv6 address in second place, so the whole
    // list is searched.
    const Case cases[] = {
        {true, {}, "127.0.0.1", true},
        {false, {}, "127.0.0.1", false},
        {false, {"127.0.0.2"}, "127.0.0.2", true},
        {false, {"127.0.0.2"}, "127.0.0.1", false},
        {false, {"10.0.0.1", "::1"}, "::1", true},
        {true, {"127.0.0.2"}, "127.0.0.1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        EXPECT_EQ(server::reported_in_consent_region(c.by_default, c.inside, c.client), c.reported);
    }
}

TEST(ServerConsentRegion, OneServiceAnswersTwoClientsDifferently) {
    // The default is outside and one loopback address is listed, so the two requests below must
    // get different answers from the same service.
    server_test::RunningServices services({engine::Json::object(), false, {}, {"127.0.0.2"}});
    for (const auto& [from, inside] : {std::pair{"127.0.0.1", false}, std::pair{"127.0.0.2", true}}) {
        SCOPED_TRACE(from);
        // A client of its own for each pass, so the source address is set before any connection is
        // made.
        httplib::Client client = services.client();
        client.set_interface(from);  // the request leaves from this loopback address
        auto res = client.Get("/getconfig/pubvendors");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        // Compares the whole object, so an additional member in the answer would fail as well.
        EXPECT_EQ(engine::Json::parse(res->body), (engine::Json{{"is_request_in_eea_or_unknown", inside}}));
    }
}

TEST(ServerConsentRegion, TheCommandLineListsClients) {
    const char* argv[] = {"dashorbit-services", "--consent-region",        "no",       "--consent-region-client",
                          "192.0.2.7",          "--consent-region-client", "192.0.2.8"};
    // The count must match the array: the program name, one option with its value and the client
    // option twice with a value each make 7.
    auto parsed = server::parse_command_line(7, argv);
    ASSERT_TRUE(std::holds_alternative<server::Command>(parsed));
    const auto& options = std::get<server::ServeOptions>(std::get<server::Command>(parsed));
    EXPECT_FALSE(options.consent_region);
    // Repeating the option adds to the list in the order given and does not replace the earlier
    // value.
    EXPECT_EQ(options.consent_region_clients, (std::vector<std::string>{"192.0.2.7", "192.0.2.8"}));
    // An option at the very end with no value must give a reason, not read past the last argument.
    const char* missing[] = {"dashorbit-services", "--consent-region-client"};
    EXPECT_TRUE(std::holds_alternative<std::string>(server::parse_command_line(2, missing)));
}

}  // namespace
