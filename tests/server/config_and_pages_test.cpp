// The configuration answer, the consent status, the privacy page and the banner pictures.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/record.h"
#include "server/config_answer.h"
#include "services_fixture.h"

namespace server_test {
namespace {

// Builds the request the game makes: the game id and the configuration key joined by an
// underscore. The service compares both, so tests must take them from the running service.
std::string cfg_target(const server::ServiceKeys& keys) {
    return "/playfuse/?cfg=" + keys.game_id + "_" + keys.config_key;
}

void write_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(ServerConfig, TheOperatorsAnswerIsServedWithTheRankingPrefixPointingHere) {
    TempFolder folder;
    // The two banners differ on purpose: one picture is a bare file name and the other a full
    // address. The ranking address names a foreign host, so the test can see it replaced.
    write_file(folder.path() / "answer.json", R"({
        "androad": [{"adlink": "https://example.org/game", "adimgurl": "promo.png"},
                    {"adlink": "market://details?id=x", "adimgurl": "https://cdn.example.org/b.jpg"}],
        "iosad": [], "adshowplaycount": 3, "adstartforios": 0, "goldBonusPercent": 10, "result": 200,
        "cfgver": 7, "rankStartUpdate": 1, "rankBestScoreUpdate": 1, "rankScoreUpdate": 1500,
        "rankServerUrl": "http://maker.example/tallyfuse/rank.php?q="})");
    auto loaded = server::load_config_answer(folder.path() / "answer.json");
    ASSERT_TRUE(std::holds_alternative<engine::Json>(loaded)) << std::get<std::string>(loaded);
    // The three values are the configuration answer, the default for the consent region and the
    // banner folder, which is left empty here.
    RunningServices services({std::get<engine::Json>(loaded), true, {}});

    auto res = services.client().Get(cfg_target(services.keys()));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    auto answer = engine::Json::parse(res->body);
    // The host comes from the running service, while the path and the open query at the end stay,
    // since the game appends its request to them.
    EXPECT_EQ(answer["rankServerUrl"], services.url() + "/tallyfuse/rank.php?q=");
    // Values that are not addresses pass through unchanged.
    EXPECT_EQ(answer["rankScoreUpdate"], 1500);
    EXPECT_EQ(answer["cfgver"], 7);
    EXPECT_EQ(answer["androad"][0]["adimgurl"], services.url() + "/banner/promo.png") << "a file name is served here";
    EXPECT_EQ(answer["androad"][1]["adimgurl"], "https://cdn.example.org/b.jpg") << "an address stays as it is";
    EXPECT_EQ(answer["androad"][0]["adlink"], "https://example.org/game");
}

TEST(ServerConfig, WithoutAFileRankingIsOnForEveryScoreAndThereAreNoBanners) {
    // An empty path means that no file was named and gives the built-in answer; a path to a file
    // that does not exist is an error instead.
    auto loaded = server::load_config_answer({});
    RunningServices services({std::get<engine::Json>(loaded), true, {}});
    auto answer = engine::Json::parse(services.client().Get(cfg_target(services.keys()))->body);
    EXPECT_EQ(answer["rankStartUpdate"], 1);
    EXPECT_EQ(answer["rankBestScoreUpdate"], 1);
    // A threshold of 0 leaves no score too low to be reported.
    EXPECT_EQ(answer["rankScoreUpdate"], 0);
    EXPECT_TRUE(answer["androad"].empty());
    EXPECT_EQ(answer["rankServerUrl"], services.url() + "/tallyfuse/rank.php?q=");
}

TEST(ServerConfig, AWrongOrMissingKeyGetsAnAnswerTheGameReadsAsNoConfiguration) {
    RunningServices services({std::get<engine::Json>(server::load_config_answer({})), true, {}});
    const server::ServiceKeys& keys = services.keys();
    // A wrong key and an absent key after a correct game id are both refused with 403. A request
    // with no cfg parameter at all is malformed and gets 400.
    const struct {
        std::string target;
        int status;
    } cases[] = {
        {"/playfuse/?cfg=" + keys.game_id + "_00000000000", 403},
        {"/playfuse/?cfg=" + keys.game_id, 403},
        {"/playfuse/", 400},
    };
    for (const auto& c : cases) {
        auto res = services.client().Get(c.target);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << c.target;
        // The body must be valid JSON even for an error status, because a reader may look at the
        // body and not the status. What switches ranking and banners off is that their members are
        // absent.
        auto answer = engine::Json::parse(res->body);
        EXPECT_FALSE(answer.contains("rankStartUpdate")) << "ranking stays off";
        EXPECT_FALSE(answer.contains("androad")) << "no banners";
    }
}

TEST(ServerConfig, AnswerFilesOfTheWrongShapeAreRefusedWithTheReason) {
    TempFolder folder;
    // `reason` is only a part of the expected message: the offending member or value, so that an
    // operator can find the mistake. The rows cover broken JSON, a top level that is no object, a
    // number given as text, a fraction where a whole number belongs, a list given as an object,
    // and a picture name that climbs out of its folder.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"{", "not valid JSON"},
        {"[1, 2]", "JSON object"},
        {R"({"rankScoreUpdate": "100"})", "rankScoreUpdate"},
        {R"({"rankStartUpdate": 1.5})", "rankStartUpdate"},
        {R"({"androad": {"adlink": "x"}})", "androad"},
        {R"({"androad": [{"adlink": 5}]})", "adlink"},
        {R"({"androad": [{"adimgurl": "../../etc/passwd"}]})", "../../etc/passwd"},
    };
    for (const auto& c : cases) {
        // Each row overwrites the same file, so it has to be loaded before the next row is
        // written.
        write_file(folder.path() / "answer.json", c.text);
        auto loaded = server::load_config_answer(folder.path() / "answer.json");
        ASSERT_TRUE(std::holds_alternative<std::string>(loaded)) << c.text;
        EXPECT_NE(std::get<std::string>(loaded).find(c.reason), std::string::npos) << std::get<std::string>(loaded);
    }
    auto missing = server::load_config_answer(folder.path() / "missing.json");
    EXPECT_TRUE(std::holds_alternative<std::string>(missing));
}

TEST(ServerPages, ConsentStatusReportsTheRegionItWasStartedWith) {
    // The region is fixed when a service starts, so each value needs a service of its own.
    for (bool region : {true, false}) {
        RunningServices services({engine::Json::object(), region, {}});
        auto res = services.client().Get("/getconfig/pubvendors");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(engine::Json::parse(res->body)["is_request_in_eea_or_unknown"], region);
    }
}

TEST(ServerPages, ThePrivacyPageIsARealPage) {
    RunningServices services;
    auto res = services.client().Get("/mobile/privacypolicy_gdpr_en.html");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "text/html; charset=utf-8");
    // Looks for the title, the subject and the closing tag, so an empty or cut-off page fails
    // without the test fixing the exact wording.
    EXPECT_NE(res->body.find("<title>"), std::string::npos);
    EXPECT_NE(res->body.find("consent"), std::string::npos);
    EXPECT_NE(res->body.find("</html>"), std::string::npos);
}

TEST(ServerPages, BannerPicturesComeFromTheBannerFolderOnly) {
    // Two separate folders: one is handed to the service, the other holds a real picture that must
    // stay out of reach.
    TempFolder banners, outside;
    // The first byte is not valid text, so the comparison below also shows that the bytes arrive
    // unchanged. The P ends the escape because it is not a hexadecimal digit.
    write_file(banners.path() / "promo.png", "\x89PNG picture bytes");
    write_file(banners.path() / "notes.txt", "not a picture");
    write_file(outside.path() / "secret.png", "outside the folder");
    // Links in the folder are not followed, whether they lead out of it or stay inside.
    std::filesystem::create_symlink(outside.path() / "secret.png", banners.path() / "leak.png");
    std::filesystem::create_symlink(banners.path() / "promo.png", banners.path() / "alias.png");
    // A folder with a picture's name: the ending alone must not be enough, the entry has to be a
    // regular file.
    std::filesystem::create_directory(banners.path() / "folder.png");
    RunningServices services({engine::Json::object(), true, banners.path()});

    auto picture = services.client().Get("/banner/promo.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->body, "\x89PNG picture bytes");
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");

    // A large picture arrives whole, sent in many pieces.
    const std::string big(3 << 20, 'p');
    write_file(banners.path() / "big.jpg", big);
    auto large = services.client().Get("/banner/big.jpg");
    ASSERT_TRUE(large);
    EXPECT_EQ(large->status, 200);
    // Compared as a single truth value so that a mismatch prints the size received and not
    // megabytes of text.
    EXPECT_EQ(large->body == big, true) << large->body.size() << " bytes";

    // The parent folder is tried both with encoded slashes and with plain ones, since decoding
    // could turn the first form into the second. The text file, both links and the folder all
    // exist, so their refusal comes from the rules and not from a missing entry.
    const std::string refused[] = {
        "/banner/missing.png",
        "/banner/notes.txt",
        "/banner/..%2F" + outside.path().filename().string() + "%2Fsecret.png",
        "/banner/../" + outside.path().filename().string() + "/secret.png",
        "/banner/.hidden.png",
        "/banner/leak.png",
        "/banner/alias.png",
        "/banner/folder.png",
    };
    for (const std::string& target : refused) {
        auto res = services.client().Get(target);
        ASSERT_TRUE(res) << target;
        // Every refusal looks like a missing file, so the answer does not reveal that something
        // exists under that name.
        EXPECT_EQ(res->status, 404) << target;
    }
}

}  // namespace
}  // namespace server_test
