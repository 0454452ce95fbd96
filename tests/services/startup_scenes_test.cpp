// The player's first minute in the real scenes: the logo scene cancels the last reminders and
// moves on; the consent scene asks for the terms (Korean devices) and for advertising consent
// (where the local consent service says so); the loading scene brings the lobby in behind its
// progress bar. Policy.json holds the answers, and nothing is asked twice.
#include <gtest/gtest.h>

#include <httplib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/save_codec.h"
#include "engine/log.h"
#include "game_services_fixture.h"
#include "notify/notification_service.h"
#include "notify/recording_backend.h"
#include "scenes/scenes.h"
#include "services/loading_scene_manager.h"
#include "services/startup_route.h"
#include "tests/web/loopback_server.h"
#include "ui/automation.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/rect.h"
#include "ui/slider.h"

namespace {

using services_test::Services_Test;
using services_test::Settings_For;
using services_test::Settings_Without_Service;
using Step = Startup_Step;

// The rules are tested as plain functions, without a runtime. The terms come before everything
// else: {0, 1, korean, online} gives Terms although consent is already stored. Consent needs the
// network: {1, 0, korean, offline} gives Lobby and leaves the question open.
TEST(services_Startup_Route, WhatIsAskedDependsOnLanguageNetworkAndStoredAnswers) {
    struct Case {
        int terms, gdpr;
        bool korean, online;
        Step step;
    };
    const Case cases[] = {
        // Korean devices answer the terms first, online or not.
        {0, 0, true, false, Step::Terms},
        {0, 0, true, true, Step::Terms},
        {0, 1, true, true, Step::Terms},
        // Terms answered (or not Korean): consent is asked online until an answer is stored.
        {1, 0, true, true, Step::Consent_Check},
        {0, 0, false, true, Step::Consent_Check},
        {1, 0, false, true, Step::Consent_Check},
        // Offline, or consent stored: straight on.
        {1, 0, true, false, Step::Lobby},
        {0, 0, false, false, Step::Lobby},
        {0, 1, false, true, Step::Lobby},
        {1, 1, true, true, Step::Lobby},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "terms " << c.terms << " gdpr " << c.gdpr << " korean " << c.korean
                                        << " online " << c.online);
        EXPECT_EQ(Next_Startup_Step(c.terms, c.gdpr, c.korean, c.online), c.step);
        // The two functions must not drift apart: the terms scene is needed exactly when the next
        // step is something other than the lobby.
        EXPECT_EQ(Needs_Terms_Scene(c.terms, c.gdpr, c.korean, c.online), c.step != Step::Lobby);
    }
}

// The new value is bar + (target - bar) × timer, with the timer held between 0 and 1. The target
// is the progress until that reaches 0.9, and 1 from then on. So {0.0, 0.3, 0.5} gives 0.15, while
// {0.2, 0.9, 0.5} gives 0.2 + 0.8 × 0.5 = 0.6. A timer of -1 counts as 0 and leaves the bar where
// it is.
TEST(services_Loading_Bar, TheBarEasesTowardsTheLoadAndOnlyThenTowardsFull) {
    struct Case {
        float bar, progress, timer, next;
    };
    const Case cases[] = {
        {0.0f, 0.3f, 0.5f, 0.15f}, {0.0f, 0.3f, 1.0f, 0.3f},  {0.0f, 0.3f, 3.0f, 0.3f},   // weight clamped
        {0.2f, 0.9f, 0.5f, 0.6f},  {0.6f, 0.9f, 1.0f, 1.0f},  {0.99f, 0.9f, 2.0f, 1.0f},  // waiting: towards 1
        {0.5f, 0.6f, 0.0f, 0.5f},  {0.5f, 0.6f, -1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bar << " " << c.progress << " " << c.timer);
        EXPECT_FLOAT_EQ(LoadingSceneManager::Next_Bar_Value(c.bar, c.progress, c.timer), c.next);
    }
    // EXPECT_EQ compares exactly, whereas EXPECT_FLOAT_EQ in the table forgives a few units of
    // rounding. A bar that ended a hair below 1 would pass there but not here.
    EXPECT_EQ(LoadingSceneManager::Next_Bar_Value(0.3f, 0.95f, 1.0f), 1.0f) << "a full weight lands exactly on full";
}

class services_Startup : public Services_Test {
protected:
    // The game as the program starts it, on a device of this language and network.
    notify::RecordingBackend& Start_Game(engine::Json settings, const std::string& language, bool online) {
        // The flag is static and survives from one runtime to the next, so it is cleared for the
        // tests that read it after a start.
        Game_MGR::CHK_GDPR = false;
        engine::Runtime& rt = New_Runtime(std::move(settings));
        // Language and network are set before the first scene loads, because the choice of the
        // next scene depends on both.
        rt.application().system_language = language;
        rt.application().internet_reachable = online;
        auto recording = std::make_unique<notify::RecordingBackend>();
        // The reference is taken before the pointer is moved away. The notification service of
        // this runtime then owns the backend, so the reference is for use with this start only.
        notify::RecordingBackend& backend = *recording;
        rt.service<notify::NotificationService>().install(std::move(recording));
        scenes::register_all(rt);
        // A fatal ASSERT cannot be used in a function that returns a value, so this is an EXPECT.
        EXPECT_TRUE(rt.load_scene_now(scenes::kFirstScene));
        return backend;
    }
    bool Run_Until_Scene(const std::string& scene, double wall_seconds = 10.0) {
        return Run_Until([&] { return runtime().scene_name() == scene; }, wall_seconds);
    }
    bool Shown(const std::string& path) {
        // A path that does not exist and an object under an inactive parent both count as not
        // shown. A check that something is hidden therefore also passes for a misspelt path.
        const engine::SceneObject* object = runtime().find(path);
        return object && object->active_in_hierarchy();
    }
    // Clicks a control like a player and lets the frame route it.
    void Click(const std::string& path) {
        ASSERT_TRUE(ui::click(runtime(), path)) << path;
        Run(0.1f);
    }
    // The file is read from disk anew on each call, not from Game_MGR, so the tests see what the
    // next start would find.
    Policy_Data Stored_Policy() {
        Policy_Data policy;
        Save_Codec(engine::DataFolder(m_Data_Dir)).Read(Game_MGR::FILE_POLICY, policy);
        return policy;
    }
    std::vector<std::string> m_Scenes;  // every scene that loaded, in order
    // The hook is set on the current runtime, so this has to be called again after each
    // Start_Game. The first scene has loaded by then and does not appear in the list.
    void Record_Scenes() {
        m_Scenes.clear();
        runtime().set_scene_load_hook([this](const std::string& name) {
            m_Scenes.push_back(name);
            return true;
        });
    }

    static constexpr const char* TERMS_BOX_SERVICE = "Canvas/Panel_Terms/Row_Service/Btn_Service";
    static constexpr const char* TERMS_BOX_PRIVATE = "Canvas/Panel_Terms/Row_Private/Btn_Private";
    static constexpr const char* GDPR_ACCEPT = "Canvas/Panel_GDPR/Btn_Accept";
    static constexpr const char* GDPR_DECLINE = "Canvas/Panel_GDPR/Btn_Decline";
};

TEST_F(services_Startup, AKoreanDeviceAnswersTheTermsOnceThenGoesOnOffline) {
    notify::RecordingBackend& reminders = Start_Game(Settings_Without_Service(), "Korean", false);
    Record_Scenes();
    // The logo scene cancels the reminders of the last session as it starts.
    Run(0.1f);
    // The seven calls are expected in the order of their ids, so the call for reminder id sits at
    // index id - 1.
    ASSERT_EQ(reminders.calls().size(), 7u);
    for (int id = 1; id <= 7; ++id)
        EXPECT_EQ(reminders.calls()[id - 1],
                  (notify::RecordingBackend::Call{notify::RecordingBackend::Call::Kind::Cancel, id}));
    // Together with the 0.1 seconds before, 1.6 seconds have passed, which is still inside the
    // logo's two seconds.
    Run(1.5f);
    EXPECT_EQ(runtime().scene_name(), scenes::kFirstScene) << "the logo shows for two seconds";

    ASSERT_TRUE(Run_Until_Scene("Scene_Terms"));
    Run(0.1f);
    ASSERT_TRUE(Shown("Canvas/Panel_Terms"));
    EXPECT_FALSE(Shown("Canvas/Panel_GDPR"));
    // One box is not enough; ticking it twice unticks it.
    Click(TERMS_BOX_SERVICE);
    EXPECT_TRUE(Shown(std::string(TERMS_BOX_SERVICE) + "/IMG_CHK"));
    Click(TERMS_BOX_SERVICE);
    EXPECT_FALSE(Shown(std::string(TERMS_BOX_SERVICE) + "/IMG_CHK"));
    // After the service box was ticked and unticked, both boxes are ticked here in turn. The
    // second tick completes the answer by itself: it is stored and the scene moves on without a
    // further button.
    Click(TERMS_BOX_PRIVATE);
    Click(TERMS_BOX_SERVICE);
    EXPECT_EQ(Stored_Policy().m_Term, 1);
    EXPECT_EQ(Stored_Policy().m_GDPR, 0) << "offline: consent is asked at a later online start";
    ASSERT_TRUE(Run_Until_Scene("Scene_Main"));
    EXPECT_EQ(m_Scenes, (std::vector<std::string>{"Scene_Terms", "Scene_Loading", "Scene_Main"}));

    // The next start asks nothing.
    Start_Game(Settings_Without_Service(), "Korean", false);
    Record_Scenes();
    ASSERT_TRUE(Run_Until_Scene("Scene_Main"));
    EXPECT_EQ(m_Scenes, (std::vector<std::string>{"Scene_Loading", "Scene_Main"}));
}

TEST_F(services_Startup, OutsideTheConsentRegionTheAnswerIsStoredWithoutAPanel) {
    // The second member is the service's answer to whether a client is inside the consent region;
    // here it is false for everyone.
    auto& service = Serve<server_test::RunningServices>(server::ServiceContent{engine::Json::object(), false, {}});
    Start_Game(Settings_For(service), "English", true);
    Record_Scenes();
    ASSERT_TRUE(Run_Until_Scene("Scene_Main"));
    // Scene_Terms still loads for a player who sees no question, because the consent service is
    // asked from there.
    EXPECT_EQ(m_Scenes, (std::vector<std::string>{"Scene_Terms", "Scene_Loading", "Scene_Main"}));
    EXPECT_TRUE(Logged("===>> WWW [GDPR] GDPR_Result : false"));
    // This is the same value that accepting stores, so later starts count the question as answered
    // and go straight on.
    EXPECT_EQ(Stored_Policy().m_GDPR, 1);
    EXPECT_EQ(Stored_Policy().m_Term, 0) << "no terms for a device that is not Korean";
    EXPECT_FALSE(Game_MGR::CHK_GDPR);
}

TEST_F(services_Startup, InsideTheRegionThePlayerAcceptsOrDeclinesOnceAndTheLinkOpensThePolicy) {
    // Outside by default, but this client's address is reported inside.
    auto& service =
        Serve<server_test::RunningServices>(server::ServiceContent{engine::Json::object(), false, {}, {"127.0.0.1"}});
    // Both rounds share one service and one data folder. Declining is stored as 2 and accepting as
    // 1, while 0 means that no answer was given.
    for (const auto& [answer, stored] : {std::pair{GDPR_DECLINE, 2}, std::pair{GDPR_ACCEPT, 1}}) {
        SCOPED_TRACE(answer);
        Start_Game(Settings_For(service), "English", true);
        // The second round would otherwise find the first round's answer and never show the panel.
        // The reset comes after Start_Game, so it goes to the new manager, and before any frame
        // runs, so the scenes choose by it.
        Game_MGR::Instance->Policy_Save_GDPR(0);  // a player who never answered
        ASSERT_TRUE(Run_Until([&] { return Shown("Canvas/Panel_GDPR"); }));
        Run(0.1f);
        EXPECT_TRUE(Game_MGR::CHK_GDPR);
        EXPECT_FALSE(Shown("Canvas/Panel_Terms"));
        EXPECT_FALSE(Shown("Canvas/Panel_Wait")) << "the waiting look goes once the question shows";
        // Both answers weigh the same: the same picture at the same size, both usable.
        const engine::SceneObject* accept = runtime().find(GDPR_ACCEPT);
        const engine::SceneObject* decline = runtime().find(GDPR_DECLINE);
        // Both pointers are checked before they are followed, and they are used only while this
        // scene is still loaded.
        ASSERT_TRUE(accept && decline);
        EXPECT_EQ(accept->get<ui::Image>()->sprite, decline->get<ui::Image>()->sprite);
        EXPECT_EQ(accept->get<ui::Rect>()->size_delta, decline->get<ui::Rect>()->size_delta);
        EXPECT_TRUE(accept->get<ui::Button>()->interactable() && decline->get<ui::Button>()->interactable());

        EXPECT_FALSE(Shown("Canvas/Panel_GDPR/Text_Notice"));
        Click("Canvas/Panel_GDPR/Btn_Link");
        // Calling back() on an empty list is undefined, so the test stops here when no address was
        // opened.
        ASSERT_FALSE(runtime().application().opened_addresses.empty());
        EXPECT_EQ(runtime().application().opened_addresses.back(),
                  service.url() + "/mobile/privacypolicy_gdpr_en.html");
        EXPECT_TRUE(Shown("Canvas/Panel_GDPR/Text_Notice")) << "no browser here: the press says so";

        Click(answer);
        EXPECT_EQ(Stored_Policy().m_GDPR, stored);
        ASSERT_TRUE(Run_Until_Scene("Scene_Main"));

        // Either answer is asked once.
        Start_Game(Settings_For(service), "English", true);
        Record_Scenes();
        ASSERT_TRUE(Run_Until_Scene("Scene_Main"));
        EXPECT_EQ(m_Scenes, (std::vector<std::string>{"Scene_Loading", "Scene_Main"}));
    }
}

TEST_F(services_Startup, TheSettingsPrivacyEntryReopensTheChoiceEvenOffline) {
    Start_Game(Settings_Without_Service(), "English", false);
    ASSERT_TRUE(Run_Until_Scene("Scene_Main"));
    Run(0.5f);
    // The attendance panel may lie over the lobby at this point, and it is closed first so that
    // the click reaches the settings button.
    if (Shown("Canvas/Panel_Attend")) Click("Canvas/Panel_Attend/Button_OK");
    Click("Canvas/UI_Main/Btn_Setting");
    ASSERT_TRUE(Shown("Canvas/PP_Setting/Btn_GDPR")) << "the entry is there without any consent service";
    Click("Canvas/PP_Setting/Btn_GDPR");
    // By the start-up rules an offline player goes straight to the lobby. The panel appears all
    // the same, so the way in from the settings does not follow those rules.
    ASSERT_TRUE(Run_Until([&] { return Shown("Canvas/Panel_GDPR"); }));
    EXPECT_EQ(Stored_Policy().m_GDPR, 0) << "the old answer stays until a new one is given";
    Click(GDPR_DECLINE);
    EXPECT_EQ(Stored_Policy().m_GDPR, 2);
    ASSERT_TRUE(Run_Until_Scene("Scene_Main"));

    // Changed back from the settings: the yes replaces the no.
    Run(0.5f);
    Click("Canvas/UI_Main/Btn_Setting");
    // An answer is already stored this time, and it does not stop the choice from opening again.
    Click("Canvas/PP_Setting/Btn_GDPR");
    ASSERT_TRUE(Run_Until([&] { return Shown("Canvas/Panel_GDPR"); }));
    Click(GDPR_ACCEPT);
    EXPECT_EQ(Stored_Policy().m_GDPR, 1);
    ASSERT_TRUE(Run_Until_Scene("Scene_Main"));
}

TEST_F(services_Startup, WhenTheConsentServiceFailsThePlayerIsAskedByHand) {
    // Unreachable, an error status, and an answer that is not the service's record.
    auto& broken = Serve<LoopbackServer>([](httplib::Server& s) {
        s.Get("/error/getconfig/pubvendors", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_content("{\"is_request_in_eea_or_unknown\":false}", "application/json");
        });
        s.Get("/garbage/getconfig/pubvendors", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>not here</html>", "text/html");
        });
    });
    const std::string addresses[] = {Settings_Without_Service()["consent_status_url"].get<std::string>(),
                                     broken.url("/error/getconfig/pubvendors"),
                                     broken.url("/garbage/getconfig/pubvendors")};
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        // The file goes before the start, so each address is tried for a player without any stored
        // answer.
        std::filesystem::remove(File(Game_MGR::FILE_POLICY));
        Start_Game(services_test::With(Settings_Without_Service(), "consent_status_url", address), "English", true);
        ASSERT_TRUE(Run_Until([&] { return Shown("Canvas/Panel_GDPR"); }));
        EXPECT_TRUE(Logged("===>> WWW [GDPR] ERROR : "));
        EXPECT_EQ(Stored_Policy().m_GDPR, 0) << "nothing is stored for the player";
    }
}

TEST_F(services_Startup, TheLoadingBarRisesSmoothlyAndTheSceneComesInWhenItShowsFull) {
    Start_Game(Settings_Without_Service(), "English", false);
    runtime().register_scene("Scene_Target", [](engine::Runtime& rt) { rt.create_object("Target"); });
    Run(0.1f);
    ASSERT_TRUE(LoadingSceneManager::LoadScene("Scene_Target"));
    // This second call comes while the first load is under way. It must be refused without
    // changing the target, and the test does end in Scene_Target.
    EXPECT_FALSE(LoadingSceneManager::LoadScene("Scene_Nowhere")) << "an unknown scene is refused";
    ASSERT_TRUE(Run_Until_Scene(LoadingSceneManager::SCENE_LOADING));

    std::vector<float> shown;
    // The slider is looked up on each call, so this works only while the loading scene is there.
    auto bar_value = [&] { return runtime().find("Canvas/Slider_Loading")->get<ui::Slider>()->value(); };
    float at_activation = -1.0f;
    // The hook is set once the loading scene is in, so the next load it sees is that of the
    // target. It runs before the old scene is removed, which is why the bar can still be read from
    // it.
    runtime().set_scene_load_hook([&](const std::string&) {
        at_activation = bar_value();
        return true;
    });
    // One value is taken before each frame, and the cap of 1000 values ends the loop if the scene
    // never changes.
    while (runtime().scene_name() == LoadingSceneManager::SCENE_LOADING && shown.size() < 1000) {
        shown.push_back(bar_value());
        runtime().tick(FRAME);
    }
    ASSERT_EQ(runtime().scene_name(), "Scene_Target");
    // With only a few values the checks for a smooth rise below would prove little.
    ASSERT_GT(shown.size(), 10u);
    EXPECT_EQ(shown.front(), 0.0f);
    EXPECT_EQ(at_activation, 1.0f) << "the scene came in only once the bar was full";
    // The last value was read just before the final frame. That frame both filled the bar and
    // brought the scene in, so 1 is seen by the hook and never by this list. A full bar that
    // lingered for a frame would show up here.
    EXPECT_LT(shown.back(), 1.0f) << "and at once";
    // Each value is compared with the one before it: the bar may stand still but not fall, and one
    // frame may add at most 0.35.
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i], shown[i - 1]) << "frame " << i;
        EXPECT_LE(shown[i] - shown[i - 1], 0.35f) << "no jump at frame " << i;
    }
    EXPECT_TRUE(Logged("===>> LoadScene : Scene_Target"));
    EXPECT_TRUE(Logged("===>> LoadScene IEnumerator : Scene_Target"));
}

}  // namespace

namespace {

// The program itself, headless, with its built-in player: the first minute of a Korean player.
class services_Startup_Program : public Services_Test {
protected:
    int Run_Game(const std::string& options) {
        // The paths are in single quotes so that the shell keeps a path with spaces together. The
        // error output is joined after the normal output was redirected, so both end up in
        // out.txt; in the other order it would not.
        const std::string command = std::string(DASH_TEST_BINARY_DIR) +
                                    "/dashorbit --headless --autoplay --data-dir '" + m_Data_Dir.string() + "' " +
                                    options + " > '" + File("out.txt").string() + "' 2>&1";
        return std::system(command.c_str());
    }
    std::string Out() const {
        // The shell empties out.txt at each run, so this returns the output of the latest run
        // alone.
        std::ifstream in(File("out.txt"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    engine::Json Reminders() const {
        // The program writes this file in the data folder, so a call shows the reminders as the
        // last run left them.
        std::ifstream in(File("Reminders.json"));
        return engine::Json::parse(in)["reminders"];
    }
};

TEST_F(services_Startup_Program, TheAutoplayerPassesTheTermsAndQuittingInTheLobbyLeavesSevenReminders) {
    // A return value of 0 means that the program ended normally; otherwise its whole output is
    // attached to the failure.
    ASSERT_EQ(Run_Game("--language Korean --offline --max-seconds 7"), 0) << Out();
    const std::string out = Out();
    // The Korean text says that the terms must be checked when the language is Korean.
    EXPECT_NE(out.find("===>> [TERMS] 한국어면 약관 체크 해야한다!!"), std::string::npos) << out;
    EXPECT_NE(out.find("===>> LoadScene : Scene_Main"), std::string::npos) << out;
    Policy_Data policy;
    Save_Codec(engine::DataFolder(m_Data_Dir)).Read(Game_MGR::FILE_POLICY, policy);
    EXPECT_EQ(policy.m_Term, 1);
    ASSERT_EQ(Reminders().size(), 7u) << "the game quit in the lobby";
    EXPECT_EQ(Reminders()[6]["id"], 7);

    // The next start: nothing asked, the reminders cancelled at the logo, none shown early.
    ASSERT_EQ(Run_Game("--language Korean --offline --max-seconds 1"), 0) << Out();
    EXPECT_EQ(Out().find("[TERMS] 한국어면"), std::string::npos);
    EXPECT_TRUE(Reminders().empty());
    EXPECT_EQ(Out().find("reminder 1:"), std::string::npos);
}

TEST_F(services_Startup_Program, InsideTheConsentRegionTheAutoplayerConsentsAndReachesTheLobby) {
    // The service is a local object of the test, so it keeps answering until the program has
    // ended.
    server_test::RunningServices service({engine::Json::object(), true, {}});
    {
        // The inner block closes the stream, and with it writes the file out completely, before
        // the program reads it.
        std::ofstream settings(File("settings-file.json"));
        settings << Settings_For(service).dump();
    }
    // Headless frames run faster than real time, and the answer comes in real time: the run ends
    // when the lobby is about to load, whenever that is (the game-time bound only stops a hang).
    ASSERT_EQ(Run_Game("--language English --quit-on-scene Scene_Main --max-seconds 900 --config '" +
                       File("settings-file.json").string() + "'"),
              0)
        << Out();
    const std::string out = Out();
    EXPECT_NE(out.find("===>> WWW [GDPR] GDPR_Result : true"), std::string::npos) << out;
    EXPECT_NE(out.find("===>> GDPR : answer : accepted"), std::string::npos) << out;
    EXPECT_NE(out.find("quitting: scene Scene_Main is about to load"), std::string::npos) << out;
    Policy_Data policy;
    Save_Codec(engine::DataFolder(m_Data_Dir)).Read(Game_MGR::FILE_POLICY, policy);
    // The built-in player accepts, which is stored as 1. The terms stay at 0 because the device is
    // not Korean.
    EXPECT_EQ(policy.m_GDPR, 1);
    EXPECT_EQ(policy.m_Term, 0);
}

}  // namespace
