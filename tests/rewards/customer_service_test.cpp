// The customer-service exchange against the real local service: an id issued and kept, a
// booked compensation paid once across two game starts, ads removed, and the failures that
// change nothing (a garbage answer, no network). The request body and the number scan too.
#include <gtest/gtest.h>

#include <optional>

#include "crypto/base64.h"
#include "rewards/customer_service.h"
#include "rewards_fixture.h"
#include "tests/web/loopback_server.h"

using rewards_test::Rewards_Test;
using services_test::Settings_For;
using services_test::Settings_Without_Service;

namespace {

// An empty component that gives the exchange something to run on, since routines are started on a
// component of the running game.
class Routine_Host : public engine::Component {};

// Each exchange runs in a start of its own, as the game would do it. m_Game and m_Jewel_At_Start
// therefore describe the latest exchange, and m_Game must be read before that run is ended.
class rewards_Customer_Service : public Rewards_Test {
protected:
    // One exchange in a fresh run with these settings: the result, or nothing when none came.
    std::optional<Customer_Service::Result> Exchange(engine::Json settings) {
        Game_MGR& game = Start_At(rewards_test::START_DAY, std::move(settings));
        m_Game = &game;
        // Read before the routine starts, so that a failed exchange can be shown to have left the
        // balance alone.
        m_Jewel_At_Start = game.Jewel();
        Routine_Host& host = runtime().create_object("Panel_Setting").add<Routine_Host>();
        std::optional<Customer_Service::Result> result;
        // The callback writes into a local of this method through a reference, so the wait below
        // has to see the routine end before the method returns. If the callback is not called, the
        // result stays empty, which is how the failure test recognises a failure.
        host.start_routine("CS", Customer_Service::Exchange(runtime(), [&](const auto& r) { result = r; }));
        EXPECT_TRUE(Run_Until([&] { return !host.routine_running("CS"); })) << "the exchange never ended";
        return result;
    }
    std::string Stored_Id() { return runtime().settings().get_string(Customer_Service::CS_ID_SETTING); }
    Game_MGR* m_Game = nullptr;
    int m_Jewel_At_Start = 0;
};

}  // namespace

TEST(rewards_Customer_Service_Rules, TheRequestBodyAndTheNumberScan) {
    // The body is compared as text, including the space after the comma, so building it with a
    // JSON writer that spaces differently would break this test.
    EXPECT_EQ(Customer_Service::Request_Body("9dc6bd0b35a", ""), R"({"gid":"9dc6bd0b35a", "csid":""})");
    EXPECT_EQ(Customer_Service::Request_Body("9dc6bd0b35a", "ABCD-EFGH-JKLM"),
              R"({"gid":"9dc6bd0b35a", "csid":"ABCD-EFGH-JKLM"})");
    struct Case {
        const char* text;
        const char* name;
        int value;
    };
    // The scan does not parse JSON: it joins the digits found between the name and the closing
    // bracket. Asking for "noad" thus also picks up the jewels after it: 0 and 50 read as 50, 1
    // and 0 read as 10. A missing bracket, a bracket before the name, an absent name or a number
    // too large for an int gives 0.
    for (const Case& c : {
             Case{R"({"result":200,"csid":"ABCD","noad":0,"jewel":50,"end":[]})", "jewel", 50},
             Case{R"({"result":200,"csid":"ABCD","noad":0,"jewel":50,"end":[]})", "noad", 50},
             Case{R"({"result":200,"noad":1,"jewel":0,"end":[]})", "noad", 10},
             Case{R"({"result":200,"jewel":50})", "jewel", 0},                // no ']'
             Case{R"({"end":[],"jewel":50})", "jewel", 0},                    // ']' before the name
             Case{R"({"result":200,"noad":1,"end":[]})", "jewel", 0},         // no such member
             Case{R"({"jewel":99999999999999999999,"end":[]})", "jewel", 0},  // does not fit an int
         })
        EXPECT_EQ(Customer_Service::Number_Scan(c.text, c.name), c.value) << c.text << " " << c.name;
}

TEST_F(rewards_Customer_Service, AnIdIsIssuedKeptAndACompensationPaidOnceAcrossStarts) {
    server_test::RunningServices& service = Serve<server_test::RunningServices>();
    const auto issued = Exchange(Settings_For(service));
    ASSERT_TRUE(issued);
    EXPECT_TRUE(issued->new_id);
    EXPECT_EQ(issued->outcome, Customer_Service::Outcome::Nothing);
    const std::string id = Stored_Id();
    ASSERT_TRUE(service.desk().knows(id)) << "the stored id is the one the service issued: " << id;

    server::Compensation compensation;
    // A compensation is booked under the id, so a first exchange must have issued and stored one
    // before anything can be booked.
    compensation.csid = id;
    compensation.jewel = 50;
    ASSERT_TRUE(service.desk().book(compensation));

    const auto paid = Exchange(Settings_For(service));  // a new start
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->outcome, Customer_Service::Outcome::Jewels);
    EXPECT_EQ(paid->value, 50);
    // Taken after the payment as the base for two checks: the saved file must agree with it now,
    // and the next start must not raise it.
    const int jewels = m_Game->Jewel();
    EXPECT_EQ(Save_Json("GD.json")["m_Jewel"], jewels ^ Game_MGR::COUNTER_MASK) << "saved at once";
    EXPECT_EQ(Stored_Id(), id) << "the id is kept";

    const auto again = Exchange(Settings_For(service));  // the start after
    ASSERT_TRUE(again);
    EXPECT_EQ(again->outcome, Customer_Service::Outcome::Nothing);
    EXPECT_EQ(m_Game->Jewel(), jewels) << "a compensation is paid once";
}

TEST_F(rewards_Customer_Service, AnAdRemovalIsKept) {
    server_test::RunningServices& service = Serve<server_test::RunningServices>();
    // Run only to get an id issued and stored; its result does not matter here.
    Exchange(Settings_For(service));
    server::Compensation compensation;
    compensation.csid = Stored_Id();
    compensation.noad = true;
    ASSERT_TRUE(service.desk().book(compensation));
    const auto paid = Exchange(Settings_For(service));
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->outcome, Customer_Service::Outcome::No_Ads);
    EXPECT_TRUE(m_Game->NoAD());
    EXPECT_EQ(Save_Json("GD.json")["m_bNoAD"], true);
}

TEST_F(rewards_Customer_Service, JewelsAndAdRemovalTogetherGiveOnlyTheJewels) {
    // Both scans find a number in this answer: 50 for the jewels, and 150 for "noad" because the
    // digits of both members are joined. The jewels have to be looked at first, or the player
    // would get the ad removal instead.
    const std::string body =
        crypto::base64_encode(R"({"result":200,"csid":"ABCD-EFGH-JKLM","noad":1,"jewel":50,"end":[]})");
    LoopbackServer& server = Serve<LoopbackServer>([body](httplib::Server& s) {
        s.Get("/playfuse/cs.php",
              [body](const httplib::Request&, httplib::Response& r) { r.set_content(body, "text/plain"); });
    });
    engine::Json settings = Settings_Without_Service();
    // The request is appended to this prefix. The server answers the path with a fixed body
    // whatever the query says, so the test controls the whole answer.
    settings["cs_request_prefix"] = server.url("/playfuse/cs.php?q=");
    const auto paid = Exchange(settings);
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->outcome, Customer_Service::Outcome::Jewels);
    EXPECT_FALSE(m_Game->NoAD());
}

TEST_F(rewards_Customer_Service, FailuresChangeNothing) {
    struct Case {
        const char* name;
        std::string body;  // empty: no server at all
    };
    // Each case stops at a later point than the one before: text that is not Base64, Base64 that
    // holds no JSON, and a valid answer that announces a new id but leaves it empty. The last case
    // has no server to answer.
    for (const Case& c :
         {Case{"garbage", "<html>busy</html>"}, Case{"Base64 of no JSON", crypto::base64_encode("result=200&jewel=50")},
          Case{"a new id without one", crypto::base64_encode(R"({"result":100,"csid":""})")}, Case{"no network", ""}}) {
        engine::Json settings = Settings_Without_Service();
        // Declared inside the loop so that it outlives the exchange and is gone before the next
        // case; it stays empty for the case without a network.
        std::shared_ptr<LoopbackServer> server;
        if (!c.body.empty()) {
            const std::string body = c.body;
            server = std::make_shared<LoopbackServer>([body](httplib::Server& s) {
                s.Get("/playfuse/cs.php",
                      [body](const httplib::Request&, httplib::Response& r) { r.set_content(body, "text/plain"); });
            });
            settings["cs_request_prefix"] = server->url("/playfuse/cs.php?q=");
        }
        EXPECT_FALSE(Exchange(settings)) << c.name;
        // No pass stores an id, so each case starts without one and the check means the same in
        // all four.
        EXPECT_EQ(Stored_Id(), "") << c.name;
        EXPECT_EQ(m_Game->Jewel(), m_Jewel_At_Start) << c.name;
        EXPECT_FALSE(m_Game->NoAD()) << c.name;
        // Ends the run while its server is still alive, since the server is released at the end of
        // this pass. The game pointer is of no use after this until the next Exchange sets it.
        m_Runtime.reset();
    }
}
