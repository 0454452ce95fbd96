// The online settings: the run's settings file, else the data folder's file, else defaults
// that point at the local service and carry no key.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/log.h"
#include "game_services_fixture.h"
#include "server/game_settings.h"
#include "services/online_settings.h"

using services_test::Services_Test;
using services_test::With;
using services_Online_Settings = Services_Test;

namespace {

// Made once, so the settings written by a test and the values expected from them hold the same
// keys.
const server::ServiceKeys& Keys() {
    static const server::ServiceKeys keys = server_test::test_keys();
    return keys;
}

// The three prefixes end in an open query parameter, to which the request's text is appended; the
// other addresses are complete.
void Expect_Service_Settings(const Online_Settings& settings, const std::string& url) {
    EXPECT_EQ(settings.config_request_prefix, url + "/playfuse/?cfg=");
    EXPECT_EQ(settings.rank_request_prefix, url + "/tallyfuse/rank.php?q=");
    EXPECT_EQ(settings.cs_request_prefix, url + "/playfuse/cs.php?q=");
    EXPECT_EQ(settings.consent_status_url, url + "/getconfig/pubvendors");
    EXPECT_EQ(settings.privacy_page_url, url + "/mobile/privacypolicy_gdpr_en.html");
    EXPECT_EQ(settings.daily_top_url, url + "/dailyfuse/top.php");
    EXPECT_EQ(settings.daily_run_url, url + "/dailyfuse/run.php");
    EXPECT_EQ(settings.game_id, Keys().game_id);
    EXPECT_EQ(settings.config_key, Keys().config_key);
    EXPECT_EQ(settings.rank_game_key, Keys().rank_game_key);
    EXPECT_EQ(settings.rank_signing_key, Keys().rank_signing_key);
    EXPECT_EQ(settings.cs_game_id, Keys().cs_game_id);
}

}  // namespace

TEST_F(services_Online_Settings, TheServicesSettingsFileIsReadAsWrittenWithTheGamesOwnDefaults) {
    const std::string url = "http://127.0.0.1:40123";
    // Built straight from the JSON, without a runtime, so neither the data folder nor a settings
    // file plays a part.
    const Online_Settings settings(server::game_settings(url, Keys()));
    Expect_Service_Settings(settings, url);
    // The advert ids are the game's own defaults and do not come from the service's settings.
    EXPECT_EQ(settings.ad_app_id, "desktop-app");
    EXPECT_EQ(settings.ad_unit_reward, "desktop-reward");
}

TEST_F(services_Online_Settings, WithoutAnyFileTheDefaultsPointAtTheLocalServiceAndHoldNoKey) {
    // The data folder is new for this test and holds no settings file, so both earlier sources are
    // missing.
    New_Runtime(std::nullopt);
    const Online_Settings& settings = runtime().service<Online_Settings>();
    EXPECT_EQ(settings.source, "defaults");
    EXPECT_EQ(settings.config_request_prefix, "http://127.0.0.1:8350/playfuse/?cfg=");
    EXPECT_EQ(settings.rank_request_prefix, "http://127.0.0.1:8350/tallyfuse/rank.php?q=");
    for (const std::string* key :
         {&settings.game_id, &settings.config_key, &settings.rank_signing_key, &settings.cs_game_id})
        EXPECT_EQ(*key, "");
    EXPECT_EQ(settings.rank_game_key, "lt_dashorbit") << "the game's fixed key at the ranking service";
}

TEST_F(services_Online_Settings, ARunWithoutASettingsFileReadsTheOneInTheDataFolder) {
    const std::string url = "http://127.0.0.1:40999";
    ASSERT_EQ(server::write_game_settings(m_Data_Dir, url, Keys()), "");
    // Only the desktop advert timing is set up here, as a program given no --config would have.
    New_Runtime(std::nullopt);
    const Online_Settings& settings = runtime().service<Online_Settings>();
    // The source names the full path of the file, which tells this case apart from the defaults
    // and from a settings file given to the run.
    EXPECT_EQ(settings.source, File("game-settings.json").string());
    Expect_Service_Settings(settings, url);
}

TEST_F(services_Online_Settings, TheRunsSettingsFileWinsOverTheDataFolder) {
    // The two sources differ in their port, 1 in the data folder and 2 in the run's file, so the
    // addresses show which one was used. The settings are only read here.
    ASSERT_EQ(server::write_game_settings(m_Data_Dir, "http://127.0.0.1:1", Keys()), "");
    New_Runtime(With(server::game_settings("http://127.0.0.1:2", Keys()), "ad_unit_reward", "reward-unit-7"));
    const Online_Settings& settings = runtime().service<Online_Settings>();
    EXPECT_EQ(settings.source, "the settings file");
    Expect_Service_Settings(settings, "http://127.0.0.1:2");
    EXPECT_EQ(settings.ad_unit_reward, "reward-unit-7");
}

TEST_F(services_Online_Settings, ABrokenDataFolderFileGivesTheDefaultsWithoutLoggingItsContent) {
    // The object is cut off after a comma, so it does not parse. The stream is a temporary that
    // closes at the end of the statement, so the text is on disk before the runtime starts.
    std::ofstream(File("game-settings.json")) << R"({"rank_signing_key": "Qz7#Kp2!mW9$rT4", )";
    New_Runtime(std::nullopt);
    const Online_Settings& settings = runtime().service<Online_Settings>();
    EXPECT_EQ(settings.source, "defaults");
    EXPECT_EQ(settings.rank_signing_key, "");
    EXPECT_TRUE(Logged("is not a JSON object of settings"));
    // Looks for the first characters of the key in every captured line, so a message that quotes
    // just the start of the file fails too.
    for (const std::string& line : engine::log::captured()) EXPECT_EQ(line.find("Qz7#"), std::string::npos) << line;
}

TEST_F(services_Online_Settings, MembersOfTheWrongTypeKeepTheirDefaults) {
    // A number and a null stand where strings belong. Each is passed over by itself, and the valid
    // ad_app_id beside them is still taken.
    const Online_Settings settings(
        engine::Json{{"game_id", 12345}, {"rank_request_prefix", nullptr}, {"ad_app_id", "x"}});
    EXPECT_EQ(settings.game_id, "");
    EXPECT_EQ(settings.rank_request_prefix, "http://127.0.0.1:8350/tallyfuse/rank.php?q=");
    EXPECT_EQ(settings.ad_app_id, "x");
}
