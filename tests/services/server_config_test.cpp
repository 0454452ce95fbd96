// The configuration request at start-up against the real local service and scripted servers:
// the answer kept in Game_MGR, its accessors and their neutral values, and the start-up upload.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/log.h"
#include "game_services_fixture.h"
#include "services/rank_mgr.h"
#include "tests/web/loopback_server.h"

using services_test::Services_Test;
using services_test::Settings_For;
using services_test::Settings_Without_Service;
using services_test::With;
using services_Server_Config = Services_Test;

namespace {

// Entry i carries the number i in both its link and its picture name, so a test can tell from
// either address which index was used.
engine::Json Three_Banners() {
    engine::Json banners = engine::Json::array();
    for (int i = 0; i < 3; ++i)
        banners.push_back({{"adlink", "https://example.org/game" + std::to_string(i)},
                           {"adimgurl", "banner" + std::to_string(i) + ".png"}});
    return banners;
}

// The three rank members come back through Get_Rank_Init, Get_Rank_Result and Get_Rank_Limit. Only
// the first varies between tests, because it decides whether scores are uploaded at start-up.
server::ServiceContent Ranking_On(int start_upload) {
    server::ServiceContent content;
    content.config_answer = {{"androad", Three_Banners()},
                             {"rankStartUpdate", start_upload},
                             {"rankBestScoreUpdate", 1},
                             {"rankScoreUpdate", 0}};
    return content;
}

// Routes of a configuration server that answers every request with this status and body.
std::function<void(httplib::Server&)> Answering(int status, std::string body) {
    // Both lambdas hold copies of the status and body, since the handler answers requests long
    // after this function has returned. The pattern ".*" matches whatever path the game asks for.
    return [status, body](httplib::Server& server) {
        server.Get(".*", [status, body](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, "application/json");
        });
    };
}

// Only the configuration request is redirected. The other addresses stay those of a game without a
// service, so a rank address that was not sent must equal the prefix in these settings.
engine::Json Settings_For_Config(const LoopbackServer& config_server) {
    return With(Settings_Without_Service(), "config_request_prefix", config_server.url("/playfuse/?cfg="));
}

// The index is 0 both for the first banner and for no banner at all, so Get_Banner_Total is what
// tells the two apart.
void Expect_Neutral(const Game_MGR& game) {
    EXPECT_FALSE(game.m_Config.m_JDS.has_value());
    EXPECT_EQ(game.Get_Rank_Init(), 0);
    EXPECT_EQ(game.Get_Rank_Result(), 0);
    EXPECT_EQ(game.Get_Rank_Limit(), 0);
    EXPECT_EQ(game.Get_Rank_Address(), "");
    EXPECT_EQ(game.Get_Banner_Total(), 0);
    EXPECT_EQ(game.Get_Banner_Add(), "");
    EXPECT_EQ(game.Get_Banner_Url(), "");
    EXPECT_EQ(game.JDS_Banner_Index(), 0);
}

}  // namespace

TEST_F(services_Server_Config, TheAnswerIsKeptAndTheStartUploadBringsTheRanks) {
    auto& service = Serve<server_test::RunningServices>(Ranking_On(1));
    Game_MGR& game = Start(Settings_For(service));
    // World ranks can only arrive after the configuration was read and the upload it asked for was
    // answered. This one wait therefore covers both steps, and the record can be read below
    // without another.
    ASSERT_TRUE(Run_Until([&] { return game.Rank_World() > 0; })) << "no ranks arrived";

    ASSERT_TRUE(game.m_Config.m_JDS.has_value());
    EXPECT_EQ(game.Get_Rank_Init(), 1);
    EXPECT_EQ(game.Get_Rank_Result(), 1);
    EXPECT_EQ(game.Get_Rank_Limit(), 0);
    EXPECT_EQ(game.Get_Rank_Address(), service.url() + "/tallyfuse/rank.php?q=");
    EXPECT_EQ(game.Get_Banner_Total(), 3);
    // No banner change has been made yet, so index 0 is in use. The link is passed on as the
    // service sent it, while the picture name is joined to the service's /banner/ path.
    EXPECT_EQ(game.Get_Banner_Add(), "https://example.org/game0");
    EXPECT_EQ(game.Get_Banner_Url(), service.url() + "/banner/banner0.png");
    // The Korean line says that the first rank information was sent. Its counterpart, with "안함" at
    // the end, appears when the start-up upload is skipped.
    EXPECT_TRUE(Logged("처음 랭크 정보 전송 함"));

    // The start-up upload sends the score 0: the service answers its ranks but keeps no player
    // without a race, so such uploads cannot fill its store.
    EXPECT_FALSE(service.ranks().best(DEVICE_ID).has_value());
    EXPECT_EQ(service.ranks().player_count(), 0);
    // With no player stored, even a score of 0 comes first, in the world and in the country.
    EXPECT_EQ(game.Rank_World(), 1);
    EXPECT_EQ(game.Rank_Country(), 1);

    // The keys are taken from the running service and searched for anywhere in a line, so a key
    // that was logged as part of a request address is found too.
    for (const std::string& line : engine::log::captured()) {
        EXPECT_EQ(line.find(service.keys().config_key), std::string::npos)
            << "the configuration key is logged: " << line;
        EXPECT_EQ(line.find(service.keys().rank_signing_key), std::string::npos)
            << "the signing key is logged: " << line;
    }
}

TEST_F(services_Server_Config, BannerChangesPickEveryBannerAndNoOther) {
    auto& service = Serve<server_test::RunningServices>(Ranking_On(0));
    Game_MGR& game = Start(Settings_For(service));
    // Without a start-up upload no ranks arrive, so the kept record itself is the sign that the
    // answer is in.
    ASSERT_TRUE(Run_Until([&] { return game.m_Config.m_JDS.has_value(); }));
    std::set<int> picked;
    // If the picks are even, the chance that 200 of them miss one of three banners is about 3 ×
    // (2/3)^200, which is practically zero.
    for (int i = 0; i < 200; ++i) {
        game.JDS_Banner_Change();
        picked.insert(game.JDS_Banner_Index());
        EXPECT_EQ(game.Get_Banner_Url(),
                  service.url() + "/banner/banner" + std::to_string(game.JDS_Banner_Index()) + ".png");
    }
    // Comparing the whole set checks two things at once: a banner that is never picked and an
    // index outside 0 to 2 both make it differ.
    EXPECT_EQ(picked, (std::set<int>{0, 1, 2}));
}

TEST_F(services_Server_Config, WithoutAServiceEverythingStaysNeutral) {
    Game_MGR& game = Start(Settings_Without_Service());
    // The neutral values look the same before and after the failure, so the test waits for the
    // error line to know that the request has really ended.
    ASSERT_TRUE(Run_Until([&] { return Logged("WWW [CS] ERROR"); }));
    Expect_Neutral(game);
    // With a total of 0 there is nothing to pick from, and the call has to leave the index at 0.
    game.JDS_Banner_Change();
    EXPECT_EQ(game.JDS_Banner_Index(), 0);
}

TEST_F(services_Server_Config, WithoutAGameIdNothingIsAsked) {
    // This server would gladly answer, and a kept answer would set Get_Rank_Init to 1. A request
    // sent without a game id would therefore show up in Expect_Neutral.
    auto& config_server = Serve<LoopbackServer>(Answering(200, R"({"rankStartUpdate":1})"));
    Game_MGR& game = Start(With(Settings_For_Config(config_server), "game_id", ""));
    Run(0.5f);
    EXPECT_TRUE(Logged("no game id and configuration key are set up"));
    Expect_Neutral(game);
}

TEST_F(services_Server_Config, ARefusedRequestIsReadAsAConfigurationWithoutRanking) {
    auto& service = Serve<server_test::RunningServices>(Ranking_On(1));
    const engine::Json settings = With(Settings_For(service), "config_key", "00000000000");
    Game_MGR& game = Start(settings);
    // The refusal still produces a record, unlike a failed request. The members it lacks read as
    // 0, which is why Get_Rank_Init gives 0 although the service is set up with 1.
    ASSERT_TRUE(Run_Until([&] { return game.m_Config.m_JDS.has_value(); }));
    EXPECT_EQ(game.Get_Rank_Init(), 0);
    EXPECT_EQ(game.Get_Banner_Total(), 0);
    EXPECT_EQ(game.Get_Rank_Address(), settings["rank_request_prefix"]) << "the built-in prefix stays";
    EXPECT_TRUE(Logged("처음 랭크 정보 전송 안함"));
    Run(0.5f);
    EXPECT_EQ(service.ranks().player_count(), 0);
}

struct Answer_Case {
    const char* name;
    int status;
    const char* body;
    // When this is false the test checks only for neutral values and does not look at the two
    // fields below.
    bool kept;
    std::string rank_address;  // "" for the settings' prefix
    int rank_limit;
    // GoogleTest finds this function by argument lookup and prints the case name in its messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const Answer_Case& c, std::ostream* os) { *os << c.name; }
};

class services_Server_Config_Answer : public Services_Test, public ::testing::WithParamInterface<Answer_Case> {};

TEST_P(services_Server_Config_Answer, IsReadAsTheRecordOrLeftAlone) {
    const Answer_Case& c = GetParam();
    auto& config_server = Serve<LoopbackServer>(Answering(c.status, c.body));
    const engine::Json settings = Settings_For_Config(config_server);
    Game_MGR& game = Start(settings);
    // Either outcome ends the wait. Waiting for the record alone would let the rejected cases run
    // into the time limit.
    ASSERT_TRUE(Run_Until([&] { return game.m_Config.m_JDS.has_value() || Logged("is not a configuration"); }));
    if (!c.kept) {
        Expect_Neutral(game);
        return;
    }
    ASSERT_TRUE(game.m_Config.m_JDS.has_value());
    EXPECT_EQ(game.Get_Rank_Address(),
              c.rank_address.empty() ? settings["rank_request_prefix"].get<std::string>() : c.rank_address);
    EXPECT_EQ(game.Get_Rank_Limit(), c.rank_limit);
}

// The body decides, not the status: {"rankScoreUpdate":7} sent with status 500 still gives a limit
// of 7. One member of the wrong type rejects the whole record, so "1" as a text is not read as 1
// or as 0. The last argument turns each name into part of a test name, so names must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, services_Server_Config_Answer,
    ::testing::Values(Answer_Case{"missing_rank_server_keeps_the_prefix", 200, R"({"rankScoreUpdate":300})", true, "",
                                  300},
                      Answer_Case{"own_rank_server", 200, R"({"rankServerUrl":"http://ranks.example/r?q="})", true,
                                  "http://ranks.example/r?q=", 0},
                      Answer_Case{"http_error_body_is_read", 500, R"({"rankScoreUpdate":7})", true, "", 7},
                      Answer_Case{"not_json", 200, "<html>busy</html>", false, "", 0},
                      Answer_Case{"not_an_object", 200, "[1,2]", false, "", 0},
                      Answer_Case{"wrong_member_type", 200, R"({"rankStartUpdate":"1"})", false, "", 0},
                      Answer_Case{"banner_list_of_texts", 200, R"({"androad":["a.png"]})", false, "", 0}),
    [](const auto& test) { return std::string(test.param.name); });
