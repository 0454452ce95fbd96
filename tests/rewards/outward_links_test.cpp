// Sharing through the clipboard, the more-games links, and the banner picture downloaded from
// the configuration's banner list.
#include <gtest/gtest.h>

#include <memory>

#include "crypto/base64.h"
#include "engine/resources.h"
#include "rewards/outward_links.h"
#include "rewards_fixture.h"
#include "tests/web/loopback_server.h"

using rewards_test::Rewards_Test;

namespace {

// A 1 x 1 PNG picture.
const std::string PNG = *crypto::base64_decode(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");

// An empty component that only serves as owner of the download routine: Download needs something
// to start it on and to ask whether it still runs.
class Routine_Host : public engine::Component {};

// Tests the three ways out of the game: the clipboard, opened addresses and a picture fetched over
// HTTP. Only the picture needs a routine, so Download is used by the last test alone.
class rewards_Outward_Links : public Rewards_Test {
protected:
    // The banner routine in a run whose configuration names one banner picture at `picture`.
    std::shared_ptr<engine::Sprite> Download(const std::string& picture) {
        Game_MGR& game = Start_At();
        Json_Data_Server config;
        config.androad.push_back({"https://example.com/more", picture});
        game.m_Config.m_JDS = config;
        Routine_Host& host = runtime().create_object("Btn_MoreGame").add<Routine_Host>();
        std::shared_ptr<engine::Sprite> sprite;
        // The callback writes to a local by reference, so the function has to wait for the routine
        // before it returns.
        host.start_routine("On_Banner_IMG", Outward_Links::Download_Banner(runtime(), [&](auto s) { sprite = s; }));
        // Waits for the routine to end, not for a sprite: a failed download leaves the pointer
        // null, and waiting for it would never succeed. The name must match the one given to
        // start_routine.
        EXPECT_TRUE(Run_Until([&] { return !host.routine_running("On_Banner_IMG"); }));
        return sprite;
    }
};

}  // namespace

TEST_F(rewards_Outward_Links, SharingCopiesTheSubjectAndTheStoreLink) {
    Start_At();
    engine::Application& app = runtime().application();
    ASSERT_TRUE(Outward_Links::Share(app, "Race the endless highway!"));
    EXPECT_EQ(app.clipboard_text,
              "Race the endless highway! https://play.google.com/store/apps/details?id=com.tovarno.dashorbit");

    // With a writer that returns false the text reaches no clipboard, and Share has to pass that
    // on as its own result.
    app.clipboard_writer = [](const std::string&) { return false; };
    EXPECT_FALSE(Outward_Links::Share(app, "again")) << "a clipboard that refuses is reported";
}

TEST_F(rewards_Outward_Links, TheBannerLinkFallsBackToTheMakersOtherGame) {
    Game_MGR& game = Start_At();
    engine::Application& app = runtime().application();
    // No banner has been put in the configuration yet, so this call must give ADDRESS_JB, the
    // first address expected below.
    Outward_Links::Open_Banner_Link(game, app);
    Json_Data_Server config;
    config.androad.push_back({"https://example.com/more", "https://example.com/banner.png"});
    game.m_Config.m_JDS = config;
    Outward_Links::Open_Banner_Link(game, app);
    Outward_Links::Open_More_Games(app);
    // The list keeps the order of the calls, so this one comparison also catches an address opened
    // twice or not at all.
    EXPECT_EQ(app.opened_addresses, (std::vector<std::string>{Game_MGR::ADDRESS_JB, "https://example.com/more",
                                                              Game_MGR::ADDRESS_MOREGAMES}));
}

TEST_F(rewards_Outward_Links, ABannerPictureArrivesAsASprite) {
    LoopbackServer& server = Serve<LoopbackServer>([](httplib::Server& s) {
        s.Get("/banner/b.png", [](const httplib::Request&, httplib::Response& r) { r.set_content(PNG, "image/png"); });
        s.Get("/banner/missing.png", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    });
    const std::shared_ptr<engine::Sprite> sprite = Download(server.url("/banner/b.png"));
    ASSERT_TRUE(sprite);
    // The sprite refers to a file on disk, which must lie directly in the data folder.
    EXPECT_TRUE(std::filesystem::exists(sprite->file));
    EXPECT_EQ(sprite->file.parent_path(), m_Data_Dir);

    // Each Download begins with a null pointer, so the sprite of the earlier success cannot show
    // up here.
    EXPECT_FALSE(Download(server.url("/banner/missing.png"))) << "an error status leaves the banner hidden";
    EXPECT_FALSE(Download("http://127.0.0.1:1/banner.png")) << "so does no network";
}
