// Keys generated into the data folder and the settings file written for the game.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "engine/record.h"
#include "server/game_settings.h"
#include "server/service_keys.h"
#include "services_fixture.h"

namespace server_test {
namespace {

// Checks that the service's keys survive from run to run and reach the game's settings file. Each
// test works in its own TempFolder, and loading the same folder twice stands for a restart. The
// helper keys_of turns the result of load_or_create_keys, either keys or a problem text, into
// plain keys, while the test of refusals looks at that result itself. The helper mode_of keeps the
// nine permission bits, so a regular file of mode 0100600 gives 0600.
int mode_of(const std::filesystem::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info.st_mode & 0777;
}

std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

server::ServiceKeys keys_of(const std::filesystem::path& dir) {
    auto loaded = server::load_or_create_keys(dir);
    // The reason is reported before std::get, which throws when the variant holds the problem text
    // and so ends the test.
    if (auto* problem = std::get_if<std::string>(&loaded)) ADD_FAILURE() << *problem;
    return std::get<server::ServiceKeys>(loaded);
}

TEST(ServerKeys, FirstRunGeneratesPrivateKeysOfTheGamesFormThatLaterRunsKeep) {
    TempFolder folder;
    server::ServiceKeys first = keys_of(folder.path());
    EXPECT_EQ(mode_of(folder.path() / server::kServiceKeysFile), 0600);
    const std::regex hex11("[0-9a-f]{11}");
    EXPECT_TRUE(std::regex_match(first.game_id, hex11));
    EXPECT_TRUE(std::regex_match(first.config_key, hex11));
    EXPECT_TRUE(std::regex_match(first.cs_game_id, hex11));
    EXPECT_EQ(first.rank_signing_key.size(), 15u);
    EXPECT_EQ(first.rank_game_key, "lt_dashorbit");

    server::ServiceKeys again = keys_of(folder.path());
    EXPECT_EQ(again.rank_signing_key, first.rank_signing_key);
    EXPECT_EQ(again.game_id, first.game_id);

    TempFolder other;
    // A second folder gives a different key only if keys are generated and not constant.
    EXPECT_NE(keys_of(other.path()).rank_signing_key, first.rank_signing_key) << "never a built-in key";
}

TEST(ServerKeys, AnOperatorsValuesAreKeptAndMissingOnesAdded) {
    TempFolder folder;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // keys_of reads it. The signing key here has 15 characters, the same length as a generated
    // one.
    std::ofstream(folder.path() / server::kServiceKeysFile)
        << R"({"rank_signing_key": "Operator-Key-15", "rank_game_key": "lt_other"})";
    server::ServiceKeys keys = keys_of(folder.path());
    EXPECT_EQ(keys.rank_signing_key, "Operator-Key-15");
    EXPECT_EQ(keys.rank_game_key, "lt_other");
    EXPECT_EQ(keys.game_id.size(), 11u);
    EXPECT_EQ(mode_of(folder.path() / server::kServiceKeysFile), 0600) << "a file others could read is made private";
    // A second load would generate another game_id if the first had not been written back.
    EXPECT_EQ(keys_of(folder.path()).game_id, keys.game_id) << "the added ones were saved";
}

TEST(ServerKeys, KeysOfTheWrongFormAreRefusedWithoutShowingThem) {
    TempFolder folder;
    // In turn: a key of 9 characters instead of 15, 11 characters with a capital A where
    // lower-case hex is needed, a number instead of text, a text with an ampersand, and a file
    // that is not JSON.
    const char* cases[] = {
        R"({"rank_signing_key": "short-key"})",
        R"({"game_id": "0123456789A"})",
        R"({"config_key": 12345678901})",
        R"({"rank_game_key": "has&amp"})",
        "not json",
    };
    for (const char* text : cases) {
        // Opening truncates the file, so no case sees the text of the one before.
        std::ofstream(folder.path() / server::kServiceKeysFile) << text;
        auto loaded = server::load_or_create_keys(folder.path());
        ASSERT_TRUE(std::holds_alternative<std::string>(loaded)) << text;
        EXPECT_EQ(std::get<std::string>(loaded).find("short-key"), std::string::npos);
    }
}

TEST(ServerKeys, TheGameSettingsFileHoldsTheAddressesAndTheSharedKeys) {
    TempFolder folder;
    const server::ServiceKeys keys = test_keys();
    ASSERT_EQ(server::write_game_settings(folder.path(), "http://127.0.0.1:4567", keys), "");
    const auto file = folder.path() / server::kGameSettingsFile;
    EXPECT_EQ(mode_of(file), 0600) << "it holds the signing key";

    auto settings = engine::Json::parse(read_file(file));
    EXPECT_EQ(settings["config_request_prefix"], "http://127.0.0.1:4567/playfuse/?cfg=");
    EXPECT_EQ(settings["rank_request_prefix"], "http://127.0.0.1:4567/tallyfuse/rank.php?q=");
    EXPECT_EQ(settings["cs_request_prefix"], "http://127.0.0.1:4567/playfuse/cs.php?q=");
    EXPECT_EQ(settings["consent_status_url"], "http://127.0.0.1:4567/getconfig/pubvendors");
    EXPECT_EQ(settings["privacy_page_url"], "http://127.0.0.1:4567/mobile/privacypolicy_gdpr_en.html");
    EXPECT_EQ(settings["daily_top_url"], "http://127.0.0.1:4567/dailyfuse/top.php");
    EXPECT_EQ(settings["daily_run_url"], "http://127.0.0.1:4567/dailyfuse/run.php");
    EXPECT_EQ(settings["game_id"], keys.game_id);
    EXPECT_EQ(settings["config_key"], keys.config_key);
    EXPECT_EQ(settings["rank_game_key"], keys.rank_game_key);
    EXPECT_EQ(settings["rank_signing_key"], keys.rank_signing_key);
    EXPECT_EQ(settings["cs_game_id"], keys.cs_game_id);
}

}  // namespace
}  // namespace server_test
