// Scene_AD: the interstitial between a race and the lobby, and its way back to the lobby when
// no interstitial can be shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_overlay.h"
#include "game_services_fixture.h"
#include "services/ad_mgr.h"
#include "services/scene_ad.h"
#include "ui/automation.h"

using services_test::Services_Test;
using services_test::Settings_Without_Service;
using services_test::With;

namespace {

// Each test enters the scene with other settings and then reads two traces: the ordered list of
// loaded scene names and the name of the current scene.
class services_Scene_AD : public Services_Test {
protected:
    // Starts the managers, lets the adverts load, and opens "Scene_AD".
    void Enter_Scene_AD(engine::Json settings, bool lobby_exists = true) {
        Start(std::move(settings));
        Run(0.5f);
        if (lobby_exists) runtime().register_scene(Scene_AD::SCENE_MAIN, [](engine::Runtime&) {});
        runtime().register_scene("Scene_AD", [](engine::Runtime& rt) { rt.create_object("Scene_AD").add<Scene_AD>(); });
        // The hook is set just before the load, so m_Loaded begins with "Scene_AD". Returning true
        // lets each load go ahead.
        runtime().set_scene_load_hook([this](const std::string& name) {
            m_Loaded.push_back(name);
            return true;
        });
        ASSERT_TRUE(runtime().load_scene("Scene_AD"));
        Run(3 * FRAME);
    }
    bool In(const char* scene) const { return m_Runtime->scene_name() == scene; }

    std::vector<std::string> m_Loaded;
};

}  // namespace

TEST_F(services_Scene_AD, ShowsTheInterstitialAndGoesToTheLobbyWhenItCloses) {
    Enter_Scene_AD(Settings_Without_Service());
    ASSERT_TRUE(runtime().find(ads::Ad_Overlay::kCloseButton)) << "the interstitial shows";
    Run(3.0f);
    EXPECT_TRUE(In("Scene_AD")) << "the scene waits for the player to close it";
    ASSERT_TRUE(ui::click(runtime(), ads::Ad_Overlay::kCloseButton));
    Run(3 * FRAME);
    EXPECT_EQ(m_Loaded, (std::vector<std::string>{"Scene_AD", Scene_AD::SCENE_MAIN}));
    EXPECT_TRUE(In(Scene_AD::SCENE_MAIN));
    // The results object is a runtime service and outlives the scene, so a receiver left
    // registered in it would refer to a scene that is gone.
    EXPECT_TRUE(runtime().service<Advert_Results>().m_Response_Interstitial.Empty())
        << "the scene's receiver went with it";
}

TEST_F(services_Scene_AD, WithoutALoadedInterstitialItGoesStraightOn) {
    // One failed load is enough here: nothing is ready when the scene opens, so the lobby follows
    // within the three frames that Enter_Scene_AD runs.
    Enter_Scene_AD(With(Settings_Without_Service(), "ads_failed_loads", 1));
    EXPECT_EQ(m_Loaded, (std::vector<std::string>{"Scene_AD", Scene_AD::SCENE_MAIN}));
    EXPECT_FALSE(runtime().find(ads::Ad_Overlay::kCloseButton));
}

TEST_F(services_Scene_AD, AnInterstitialThatDoesNotOpenIsWaitedForAWhileOnly) {
    Enter_Scene_AD(With(Settings_Without_Service(), "ads_failed_shows", 1));
    // The limit is tested from both sides: about half a second before OPEN_WAIT the scene still
    // waits, and one second later it has given up.
    Run(Scene_AD::OPEN_WAIT - 0.5f);
    EXPECT_TRUE(In("Scene_AD"));
    Run(1.0f);
    EXPECT_TRUE(In(Scene_AD::SCENE_MAIN));
    EXPECT_TRUE(Logged("the interstitial did not open"));
}

TEST_F(services_Scene_AD, WithoutALobbyTheLoadFailsWithALogLineAndTheGameRunsOn) {
    // The hook still returns true, so the load fails only because no lobby scene is registered.
    Enter_Scene_AD(Settings_Without_Service(), false);
    ASSERT_TRUE(ui::click(runtime(), ads::Ad_Overlay::kCloseButton));
    Run(0.5f);
    EXPECT_TRUE(In("Scene_AD"));
    EXPECT_TRUE(Logged("there is no scene named Scene_Main"));
    EXPECT_TRUE(AD_MGR::Instance->Is_Loaded()) << "the managers go on";
}
