// The built program: its exit statuses, first-run files, and the operator's book command
// against a running service.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include "crypto/base64.h"
#include "engine/record.h"
#include "program_runner.h"
#include "services_fixture.h"

namespace server_test {
namespace {

TEST(ServerProgram, BadOptionsAndUnusableFilesExitWithStatus2) {
    TempFolder folder;
    EXPECT_EQ(run({"--port", "99999"}), 2);
    EXPECT_EQ(run({"--what"}), 2);
    // The data folder exists and only the named file does not, so the status comes from the
    // missing file.
    EXPECT_EQ(run({"--data-dir", folder.path().string(), "--config-answer", (folder.path() / "none.json").string()}),
              2);
    EXPECT_EQ(run({"--data-dir", folder.path().string(), "--banner-dir", (folder.path() / "none").string()}), 2);
    // An incomplete book command counts as bad options and exits with 2; a complete one for an
    // unknown id exits with 1, as the last test shows.
    EXPECT_EQ(run({"book", "--id", "ABCD-EFGH-JKLM"}), 2);
    EXPECT_EQ(run({"--help"}), 0);
}

TEST(ServerProgram, ServesWhatItsSettingsFileTellsTheGameAndStopsCleanly) {
    TempFolder folder;
    StartedService service = start(folder.path());
    const engine::Json& settings = service.settings;
    EXPECT_EQ(settings["rank_request_prefix"],
              "http://127.0.0.1:" + std::to_string(service.port) + "/tallyfuse/rank.php?q=");

    httplib::Client client("127.0.0.1", service.port);
    // The path must go out exactly as built: hkey is computed over q as it stands, and encoding q
    // again would make the two disagree.
    client.set_url_encode(false);
    // The config endpoint expects both keys in one value, joined by an underscore.
    const std::string cfg = settings["game_id"].get<std::string>() + "_" + settings["config_key"].get<std::string>();
    // The client already knows host and port, so only the path of the settings address is passed
    // on.
    auto config = client.Get(path_of(settings["config_request_prefix"].get<std::string>() + cfg));
    ASSERT_TRUE(config);
    ASSERT_EQ(config->status, 200);
    EXPECT_EQ(engine::Json::parse(config->body)["rankServerUrl"], settings["rank_request_prefix"]);

    const std::string q = game_query(game_upload("device-9", 777, "FR"));
    const std::string hkey = game_hkey(q, settings["rank_signing_key"].get<std::string>());
    auto rank = client.Get(path_of(settings["rank_request_prefix"].get<std::string>() + q + "&hkey=" + hkey));
    ASSERT_TRUE(rank);
    EXPECT_EQ(rank->status, 200);
    // A new data folder has an empty ranking, so the first upload takes rank 1.
    EXPECT_EQ(read_rank_answer(rank->body).wrank, 1);

    // Exit status 0 shows the service handled the signal itself; a program simply ended by SIGTERM
    // would give 128 + 15 = 143.
    EXPECT_EQ(service.program->signal_and_wait(SIGTERM), 0);

    // A second start keeps the keys and the players, and tells the game its new address.
    StartedService again = start(folder.path());
    // The keys must survive the restart, while the address is written anew, as port 0 may yield
    // another port each time.
    EXPECT_EQ(again.settings["rank_signing_key"], settings["rank_signing_key"]);
    EXPECT_EQ(again.settings["rank_request_prefix"],
              "http://127.0.0.1:" + std::to_string(again.port) + "/tallyfuse/rank.php?q=");
    httplib::Client second("127.0.0.1", again.port);
    second.set_url_encode(false);
    // Signed with the key read before the restart, so the upload also shows that the running
    // service still accepts it.
    const std::string q0 = game_query(game_upload("device-0", 5, "FR"));
    auto after = second.Get(game_rank_target(q0, game_hkey(q0, settings["rank_signing_key"].get<std::string>())));
    ASSERT_TRUE(after);
    // A score of 5 ranks second only if 777 was stored on disk by the first run; with a lost
    // ranking it would be 1.
    EXPECT_EQ(read_rank_answer(after->body).wrank, 2) << "device-9's 777 is still ahead";
    // SIGINT has to stop the service as cleanly as SIGTERM did above.
    EXPECT_EQ(again.program->signal_and_wait(SIGINT), 0);
}

TEST(ServerProgram, TheBookCommandPaysAPlayerOnceWhileTheServiceRuns) {
    TempFolder folder;
    StartedService service = start(folder.path());
    httplib::Client client("127.0.0.1", service.port);
    auto ask = [&](const std::string& csid) {
        auto res = client.Get(game_service_target(service.settings["cs_game_id"].get<std::string>(), csid));
        EXPECT_TRUE(res);
        return engine::Json::parse(*crypto::base64_decode(res->body));
    };
    // The id comes from the running service, and the book command finds it through the shared data
    // folder.
    const std::string id = ask("")["csid"].get<std::string>();
    const std::string dir = folder.path().string();

    // The options are in order but the desk never issued this id, hence 1 and not 2.
    EXPECT_EQ(run({"book", "--data-dir", dir, "--id", "ZZZZ-ZZZZ-ZZZZ", "--jewel", "5"}), 1) << "never issued";
    Program booking({"book", "--data-dir", dir, "--id", id, "--jewel", "75", "--note", "lost race reward"});
    // The booking process has to finish before the player asks, or the ask could come before the
    // booking is stored.
    EXPECT_EQ(booking.wait(), 0);

    engine::Json paid = ask(id);
    EXPECT_EQ(paid["result"], 200);
    EXPECT_EQ(paid["jewel"], 75);
    // The second ask finds the booking used up, even though another process had written it.
    EXPECT_NE(ask(id)["result"], 200);
    EXPECT_EQ(service.program->signal_and_wait(SIGTERM), 0);
}

}  // namespace
}  // namespace server_test
