// Ranking uploads: the signed query, the ranks kept in the player data, the answers that change
// nothing, the switches and limit of the configuration, and the player's id.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "crypto/base64.h"
#include "game_services_fixture.h"
#include "services/rank_mgr.h"
#include "tests/web/loopback_server.h"

using services_test::Services_Test;
using services_test::Settings_For;
using services_test::Settings_Without_Service;
using services_test::With;

namespace {

// Used both for the route and for the prefix in the settings, so the two cannot drift apart.
constexpr const char* RANK_PATH = "/tallyfuse/rank.php";

// The first two are switches, 0 or 1, for the upload at the start and the upload of a new best
// score; the third is the lowest score that is uploaded.
engine::Json Ranking_Config(int start_upload, int best_upload, int limit) {
    return {{"rankStartUpdate", start_upload}, {"rankBestScoreUpdate", best_upload}, {"rankScoreUpdate", limit}};
}

// The ranking answers with base64 over a JSON object. Its result member is separate from the HTTP
// status, and the game checks both.
std::string Rank_Body(int result, int wrank, int lrank) {
    return crypto::base64_encode(engine::Json{{"result", result}, {"wrank", wrank}, {"lrank", lrank}}.dump());
}

// A configuration and ranking server on one port: the configuration is given, the ranking
// answers with a fixed status and body, and every ranking request target is kept.
class Scripted_Services {
public:
    Scripted_Services(engine::Json config, int rank_status, std::string rank_body)
        : m_Server([&](httplib::Server& server) {
              // Captures the configuration by value, since the handler is called long after the
              // constructor's argument is gone.
              server.Get("/playfuse/", [config](const httplib::Request&, httplib::Response& response) {
                  response.set_content(config.dump(), "application/json");
              });
              server.Get(RANK_PATH,
                         [this, rank_status, rank_body](const httplib::Request& request, httplib::Response& response) {
                             {
                                 // The handler runs on the server's side while the test may be
                                 // reading the list, so both take the mutex. The inner block
                                 // releases it before the answer is written.
                                 std::lock_guard lock(m_Mutex);
                                 m_Targets.push_back(request.target);
                             }
                             response.status = rank_status;
                             response.set_content(rank_body, "text/plain");
                         });
          }) {}

    // The game's settings: configuration and ranking here (the configuration names no ranking server).
    engine::Json Settings() const {
        // Starts from settings whose addresses refuse connections, so the services not scripted
        // here cannot be reached by accident.
        engine::Json settings = Settings_Without_Service();
        settings["config_request_prefix"] = m_Server.url("/playfuse/?cfg=");
        settings["rank_request_prefix"] = m_Server.url(std::string(RANK_PATH) + "?q=");
        return settings;
    }
    std::vector<std::string> Rank_Targets() const {
        std::lock_guard lock(m_Mutex);
        return m_Targets;
    }

private:
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Targets;
    // Declared last, so it is built after the mutex and the list that its handlers use, and
    // destroyed before them.
    LoopbackServer m_Server;
};

class services_Ranking : public Services_Test {
protected:
    // Starts the game and waits for the configuration.
    Game_MGR& Start_Configured(const engine::Json& settings) {
        Game_MGR& game = Start(settings);
        // EXPECT and not ASSERT, because a fatal assertion needs a void function and this one
        // returns the manager.
        EXPECT_TRUE(Run_Until([&] { return game.m_Config.m_JDS.has_value(); })) << "no configuration arrived";
        return game;
    }

    // A race that ended in sector 3 after 2150 m with 2 fuel, 5 nitro and 1 turbo pick-ups.
    static void Log_A_Race(Game_MGR& game) {
        game.LOG_Sector_Count(3);
        game.LOG_Distance(2150);
        game.LOG_Item_Fuel_Count(2);
        game.LOG_Item_Nitri_Count(5);
        game.LOG_Item_Turbo_Count(1);
        // The two selected items are uploaded as "T,F".
        game.Set_LOG_Item_Select(0, 1);
        game.Set_LOG_Item_Select(3, 1);
    }

    // Values that no upload in these tests produces together, so a member that an answer leaves
    // alone can be recognised afterwards.
    static void Set_Ranks(Game_MGR& game) {
        game.Rank_World(40);
        game.Rank_Country(12);
        game.Rank_World_Delta(9);
        game.Rank_Country_Delta(5);
        game.Rank_World_Old(1);
        game.Rank_Country_Old(1);
    }

    bool Upload_Answered() {
        // Waits for the routine to end, whether the answer was good or bad. If no upload is
        // running it is true at once, so the caller checks separately what was sent.
        return Run_Until([&] { return !Rank_MGR::Instance->routine_running("RankUpdate"); });
    }
};

// Uploads as another copy of the game would.
void Upload_Directly(server_test::RunningServices& service, const std::string& uid, int score, const std::string& geo) {
    // The signature is made over the base64 text and not over the plain members, with the key that
    // the service itself holds.
    const std::string q = server_test::game_query(server_test::game_upload(uid, score, geo));
    auto answer = service.client().Get(
        server_test::game_rank_target(q, server_test::game_hkey(q, service.keys().rank_signing_key)));
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
}

}  // namespace

TEST_F(services_Ranking, AnUploadedBestScoreComesBackAsRanksInThePlayerData) {
    server::ServiceContent content;
    // The start upload is off, so the arriving configuration sends nothing, and the limit of 100
    // lies below the scores used here.
    content.config_answer = Ranking_Config(0, 1, 100);
    auto& service = Serve<server_test::RunningServices>(content);
    // With 9000 in KR and 20000 in US, the player's 5000 comes third in the world and second in
    // KR.
    Upload_Directly(service, "rival-kr", 9000, "KR");
    Upload_Directly(service, "rival-us", 20000, "US");
    Game_MGR& game = Start_Configured(Settings_For(service));
    Log_A_Race(game);

    Rank_MGR::Instance->Rank_Update(5000, 12);
    ASSERT_TRUE(Upload_Answered());
    EXPECT_EQ(game.Rank_World(), 3);
    EXPECT_EQ(game.Rank_Country(), 2);
    // The delta is the old rank minus the new one. A player without a rank counts as 0, so the
    // first upload gives 0 - 3 and 0 - 2.
    EXPECT_EQ(game.Rank_World_Delta(), 0 - 3);
    EXPECT_EQ(game.Rank_Country_Delta(), 0 - 2);

    const auto best = service.ranks().best(DEVICE_ID);
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(best->game, service.keys().rank_game_key);
    EXPECT_EQ(best->score, 5000);
    EXPECT_EQ(best->play_count, 12);
    EXPECT_EQ(best->car, game.Get_Name(game.Select_Car()));
    EXPECT_EQ(best->upgrade_rate, game.Car_Upgrade_Rate(game.Select_Car()));
    EXPECT_EQ(best->log, "0.0");
    EXPECT_EQ(best->sectors, 3);
    EXPECT_EQ(best->distance, 2150);
    EXPECT_EQ(best->os, game.LOG_OS());
    EXPECT_EQ(best->version, game.LOG_Ver());
    // The counts logged for the race: 2 fuel, 5 nitro and 1 turbo.
    EXPECT_EQ(best->pickups, "F:2,N:5,T:1");
    EXPECT_EQ(best->items, "T,F");
    EXPECT_EQ(best->geo, DEVICE_COUNTRY);

    // A better score moves the player up: a positive delta.
    Rank_MGR::Instance->Rank_Update(10000, 13);
    // Read before the answer can have arrived: Rank_Update notes the present ranks at the call,
    // and the deltas are worked out from them later.
    EXPECT_EQ(Rank_MGR::Instance->m_Old_Rank_World, 3);
    EXPECT_EQ(Rank_MGR::Instance->m_Old_Rank_Country, 2);
    ASSERT_TRUE(Upload_Answered());
    // 10000 passes the rival with 9000 but not the one with 20000. The world rank goes from 3 to 2
    // and the country rank from 2 to 1, each a delta of 1.
    EXPECT_EQ(game.Rank_World(), 2);
    EXPECT_EQ(game.Rank_Country(), 1);
    EXPECT_EQ(game.Rank_World_Delta(), 1);
    EXPECT_EQ(game.Rank_Country_Delta(), 1);
    EXPECT_EQ(game.Rank_World_Old(), 3);
    EXPECT_EQ(game.Rank_Country_Old(), 2);
}

TEST_F(services_Ranking, TheQueryHoldsTheMembersInOrderUnescapedAndIsSigned) {
    auto& services = Serve<Scripted_Services>(Ranking_Config(0, 1, 0), 200, Rank_Body(200, 1, 1));
    const engine::Json settings = services.Settings();
    Game_MGR& game = Start_Configured(settings);
    Log_A_Race(game);
    Rank_MGR::Instance->Rank_Update(5000, 12);
    ASSERT_TRUE(Upload_Answered());

    const std::vector<std::string> targets = services.Rank_Targets();
    // One request exactly: with the start upload off, the arriving configuration adds none of its
    // own.
    ASSERT_EQ(targets.size(), 1u);
    // The order of the members matters because the whole text is encoded and then signed; two
    // members swapped would change both q and hkey. Colons and commas stay as they are.
    const std::string text = "gid=" + settings["rank_game_key"].get<std::string>() + "&uid=" + DEVICE_ID +
                             "&score=5000&playCnt=12&player=" + game.Get_Name(0) + "&s1=" + game.Car_Upgrade_Rate(0) +
                             "&log=0.0&i1=3&i2=2150&os=" + game.LOG_OS() + "&ver=" + game.LOG_Ver() +
                             "&s2=F:2,N:5,T:1&playerItems=T,F&geo=" + DEVICE_COUNTRY;
    const std::string q = crypto::base64_encode(text);
    const std::string key = settings["rank_signing_key"];
    // Compares the raw request target, so a base64 character that was percent-encoded on the way
    // would show up as a difference.
    EXPECT_EQ(targets[0], std::string(RANK_PATH) + "?q=" + q + "&hkey=" + server_test::game_hkey(q, key));
}

TEST_F(services_Ranking, AWrongSignatureIsRefusedAndChangesNothing) {
    server::ServiceContent content;
    content.config_answer = Ranking_Config(0, 1, 0);
    auto& service = Serve<server_test::RunningServices>(content);
    // The key is changed on the game's side alone, so the service works out another signature and
    // answers 403.
    Game_MGR& game = Start_Configured(With(Settings_For(service), "rank_signing_key", "not-the-key-15c"));
    Set_Ranks(game);
    Rank_MGR::Instance->Rank_Update(5000, 12);
    ASSERT_TRUE(Upload_Answered());
    EXPECT_TRUE(Logged("[RANK] : ERROR : HTTP 403"));
    EXPECT_EQ(game.Rank_World(), 40);
    EXPECT_EQ(game.Rank_Country(), 12);
    EXPECT_EQ(game.Rank_World_Delta(), 9);
    // The refused upload leaves no entry at the service either.
    EXPECT_EQ(service.ranks().player_count(), 0);
}

struct Rank_Answer_Case {
    const char* name;
    int status;
    std::string body;
    // What the player data must hold after the answer, starting from the values of Set_Ranks.
    int world, world_delta, world_old;
    int country, country_delta, country_old;
    const char* logged;
    friend void PrintTo(const Rank_Answer_Case& c, std::ostream* os) { *os << c.name; }
};

class services_Ranking_Answer : public services_Ranking, public ::testing::WithParamInterface<Rank_Answer_Case> {};

TEST_P(services_Ranking_Answer, ChangesOnlyWhatTheAnswerGives) {
    const Rank_Answer_Case& c = GetParam();
    auto& services = Serve<Scripted_Services>(Ranking_Config(0, 1, 0), c.status, c.body);
    Game_MGR& game = Start_Configured(services.Settings());
    // Set after the configuration has arrived and before the upload, so the old ranks that
    // Rank_Update notes are 40 and 12.
    Set_Ranks(game);
    Rank_MGR::Instance->Rank_Update(5000, 12);
    ASSERT_TRUE(Upload_Answered());
    EXPECT_EQ(game.Rank_World(), c.world);
    // Old minus new: from 40, a world rank of 3 gives 37 and one of 57 gives -17. An answer that
    // is refused leaves the 9 in place.
    EXPECT_EQ(game.Rank_World_Delta(), c.world_delta);
    EXPECT_EQ(game.Rank_World_Old(), c.world_old);
    // World and country are handled separately. With an lrank of 0, as in world_only, the country
    // keeps its 12, its delta 5 and its old rank 1 while the world rank moves.
    EXPECT_EQ(game.Rank_Country(), c.country);
    EXPECT_EQ(game.Rank_Country_Delta(), c.country_delta);
    EXPECT_EQ(game.Rank_Country_Old(), c.country_old);
    EXPECT_TRUE(Logged(c.logged)) << c.logged;
}

// Before: world 40 (delta 9, old 1), country 12 (delta 5, old 1).
INSTANTIATE_TEST_SUITE_P(
    Cases, services_Ranking_Answer,
    ::testing::Values(
        Rank_Answer_Case{"world_only", 200, Rank_Body(200, 57, 0), 57, 40 - 57, 40, 12, 5, 1, "[RANK] : 57"},
        Rank_Answer_Case{"both", 200, Rank_Body(200, 3, 1), 3, 37, 40, 1, 11, 12, "[RANK] : 3"},
        Rank_Answer_Case{"padded_body", 200, "  " + Rank_Body(200, 3, 1) + "\r\n", 3, 37, 40, 1, 11, 12, "[RANK] : 3"},
        Rank_Answer_Case{"not_base64", 200, "<html>", 40, 9, 1, 12, 5, 1, "[RANK] : FormatException: "},
        Rank_Answer_Case{"not_json", 200, crypto::base64_encode("rank=3"), 40, 9, 1, 12, 5, 1,
                         "[RANK] : ArgumentException: "},
        Rank_Answer_Case{"result_not_200", 200, Rank_Body(403, 3, 1), 40, 9, 1, 12, 5, 1, "[RANK] : result 403"},
        Rank_Answer_Case{"http_error", 500, Rank_Body(200, 3, 1), 40, 9, 1, 12, 5, 1, "[RANK] : ERROR : HTTP 500"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(services_Ranking, ARefusedConnectionChangesNothing) {
    // The configuration names a ranking address of its own at a closed port, and that address
    // takes the place of the prefix in the settings.
    const engine::Json config =
        With(Ranking_Config(0, 1, 0), "rankServerUrl", Settings_Without_Service()["rank_request_prefix"]);
    auto& services = Serve<Scripted_Services>(config, 200, Rank_Body(200, 1, 1));
    Game_MGR& game = Start_Configured(services.Settings());
    Set_Ranks(game);
    Rank_MGR::Instance->Rank_Update(5000, 12);
    ASSERT_TRUE(Upload_Answered());
    // Only the start of the line is compared, since the rest depends on how the connection failed.
    EXPECT_TRUE(Logged("[RANK] : ERROR : "));
    EXPECT_EQ(game.Rank_World(), 40);
    EXPECT_EQ(game.Rank_Country(), 12);
    // The scripted server does answer at the prefix from the settings, so an empty list proves
    // that the game did not fall back to it.
    EXPECT_TRUE(services.Rank_Targets().empty());
}

struct Upload_Rule_Case {
    const char* name;
    int start_upload, best_upload, limit;
    int best_score;  // the stored best score when the configuration arrives
    int race_score;  // the race's new best, or -1 for no race
    // The scores in the order the server received them, as the text in the query; empty means that
    // no request may arrive.
    std::vector<std::string> scores_sent;
    friend void PrintTo(const Upload_Rule_Case& c, std::ostream* os) { *os << c.name; }
};

class services_Ranking_Rule : public services_Ranking, public ::testing::WithParamInterface<Upload_Rule_Case> {};

TEST_P(services_Ranking_Rule, UploadsOnlyWhatTheConfigurationAsksFor) {
    const Upload_Rule_Case& c = GetParam();
    auto& services =
        Serve<Scripted_Services>(Ranking_Config(c.start_upload, c.best_upload, c.limit), 200, Rank_Body(200, 1, 1));
    Game_MGR& game = Start(services.Settings());
    // Stored before any frame runs, because the start upload is decided when the configuration
    // arrives and compares this best score with the limit. Start_Configured would already have
    // waited past that moment.
    game.Score_Total(c.best_score);
    ASSERT_TRUE(Run_Until([&] { return game.m_Config.m_JDS.has_value(); }));
    if (c.race_score >= 0) Rank_MGR::Instance->Rank_Update(c.race_score, 3);
    // In a case without a race this waits for the start upload, if there is one.
    ASSERT_TRUE(Upload_Answered());

    std::vector<std::string> scores;
    for (const std::string& target : services.Rank_Targets()) {
        // Cuts out the text between "q=" and "&hkey="; the 2 is the length of "q=", skipped at the
        // front and taken off the length.
        const std::string q = target.substr(target.find("q=") + 2, target.find("&hkey=") - target.find("q=") - 2);
        const std::string text = crypto::base64_decode(q).value_or("");
        // "&score=" has seven characters, so at is the first digit. From "&score=6000&playCnt=3"
        // the value taken is "6000".
        const std::size_t at = text.find("&score=") + 7;
        scores.push_back(text.substr(at, text.find('&', at) - at));
    }
    EXPECT_EQ(scores, c.scores_sent);
}

// The limit is inclusive: a stored best of 100 passes a limit of 100 and 99 does not, just as 6000
// passes 6000 and 5999 does not. The start upload sends a score of 0 and not the stored best. With
// the best score switch off, even 120000 against a limit of 0 is not sent.
INSTANTIATE_TEST_SUITE_P(Cases, services_Ranking_Rule,
                         ::testing::Values(Upload_Rule_Case{"start_upload_sends_0", 1, 0, 100, 100, -1, {"0"}},
                                           Upload_Rule_Case{"start_upload_below_the_limit", 1, 0, 100, 99, -1, {}},
                                           Upload_Rule_Case{"no_start_upload", 0, 1, 0, 500, -1, {}},
                                           Upload_Rule_Case{"best_score_uploads_off", 0, 0, 0, 0, 120000, {}},
                                           Upload_Rule_Case{"race_score_below_the_limit", 0, 1, 6000, 0, 5999, {}},
                                           Upload_Rule_Case{"race_score_at_the_limit", 0, 1, 6000, 0, 6000, {"6000"}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(services_Ranking, ThePlayersIdIsTheDevicesIdStoredOnFirstStart) {
    Start(Settings_Without_Service());
    EXPECT_EQ(Rank_MGR::Instance->m_UUID, DEVICE_ID);
    // The id is written to the saved settings at the first start, which is what the second start
    // below finds.
    EXPECT_EQ(runtime().settings().get_string(Rank_MGR::UUID_SETTING), DEVICE_ID);
    EXPECT_TRUE(Logged("m_UUID 생성 " + std::string(DEVICE_ID)));

    // A later start keeps the stored id, whatever the device reports now.
    m_Device_Id = "another-device";
    // Emptied so that the line looked for below can come from the second start alone.
    Clear_Log();
    // A new runtime on the same data folder. The device now reports another id, so the old one can
    // only come from what was stored.
    Start(Settings_Without_Service());
    EXPECT_EQ(Rank_MGR::Instance->m_UUID, DEVICE_ID);
    EXPECT_TRUE(Logged("m_UUID 읽음 " + std::string(DEVICE_ID)));
}
