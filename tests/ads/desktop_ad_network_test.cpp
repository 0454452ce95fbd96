// The desktop ads network: loading after a delay, the overlay with its countdown and close
// button, the reward at the end of the countdown, and failures injected by the settings.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ads/ad_service.h"
#include "ads/desktop_ad_network.h"
#include "engine/config.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "overlay_double.h"
#include "ui/automation.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/rect.h"
#include "ui/text.h"

namespace {

// One simulated frame at 60 frames a second; time in these tests moves only through ticks of this
// length.
constexpr float kFrame = 1.0f / 60.0f;

// Gives each test its own runtime and one list of event names. The adverts' handlers append to
// that list, so a single comparison checks both which events came and their order.
class ads_Desktop : public ::testing::Test {
protected:
    // The overlay template must be registered before an advert is shown, since the network builds
    // its overlay from it.
    void SetUp() override {
        engine::log::set_quiet(true);
        ads_test::register_overlay_double(m_Runtime);
    }

    // The run's network, made from these settings.
    ads::AdNetwork& Network(engine::Json settings = engine::Json::object()) {
        // emplace adds a key only when it is absent, so a test could pass its own delay or
        // countdown. Otherwise an advert loads after 0.5 s and counts down for 1 s, the figures
        // that the run lengths below are chosen around.
        settings.emplace("ads_load_delay", 0.5);
        settings.emplace("ads_countdown", 1.0);
        // The configuration is replaced before the network is asked for, because the network is
        // made from it.
        m_Runtime.service<engine::Config>() = engine::Config(settings);
        return m_Runtime.service<ads::AdService>().network();
    }

    // Ticks whole frames until the time is covered, so a part of a frame counts as one: Run(0.01f)
    // ticks once and Run(2 * kFrame) twice. Tests stay a tenth of a second or more away from a
    // deadline, so a frame of rounding does not matter.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) m_Runtime.tick(kFrame);
    }

    // Makes an advert without loading it; the caller decides when load runs. The handlers capture
    // the fixture, whose event list is shared by all adverts of a test.
    std::shared_ptr<ads::RewardedAd> Rewarded(ads::AdNetwork& network) {
        auto advert = network.create_rewarded("unit");
        advert->events.loaded = [this] { m_Events.push_back("loaded"); };
        advert->events.failed_to_load = [this](const std::string&) { m_Events.push_back("failed_to_load"); };
        advert->events.opening = [this] { m_Events.push_back("opening"); };
        advert->events.failed_to_show = [this](const std::string&) { m_Events.push_back("failed_to_show"); };
        advert->events.earned_reward = [this](const ads::Reward&) { m_Events.push_back("earned"); };
        advert->events.closed = [this] { m_Events.push_back("closed"); };
        return advert;
    }

    // Like Rewarded, but with no handler for a reward or a failed show, so neither would appear in
    // the list.
    std::shared_ptr<ads::InterstitialAd> Interstitial(ads::AdNetwork& network) {
        auto advert = network.create_interstitial("unit");
        advert->events.loaded = [this] { m_Events.push_back("loaded"); };
        advert->events.failed_to_load = [this](const std::string&) { m_Events.push_back("failed_to_load"); };
        advert->events.opening = [this] { m_Events.push_back("opening"); };
        advert->events.closed = [this] { m_Events.push_back("closed"); };
        return advert;
    }

    bool Overlay_Shown() const { return m_Runtime.find(ads::Ad_Overlay::kCloseButton) != nullptr; }
    // The assertion leaves this helper only, not the calling test. The two frames after the click
    // let the press and the overlay's removal take effect before the caller looks.
    void Close_Overlay() {
        ASSERT_TRUE(ui::click(m_Runtime, ads::Ad_Overlay::kCloseButton));
        Run(2 * kFrame);
    }

    engine::Runtime m_Runtime;
    std::vector<std::string> m_Events;
};

using Events = std::vector<std::string>;

TEST_F(ads_Desktop, AnAdvertLoadsAfterTheDelayThenShowsCountsDownAndPays) {
    auto advert = Rewarded(Network());
    advert->load();
    Run(0.4f);
    EXPECT_FALSE(advert->is_loaded());
    Run(0.2f);
    ASSERT_TRUE(advert->is_loaded());
    EXPECT_EQ(m_Events, Events{"loaded"});

    advert->show();
    EXPECT_FALSE(advert->is_loaded()) << "a shown advert is used up";
    ASSERT_TRUE(Overlay_Shown());
    Run(0.8f);
    EXPECT_EQ(m_Events, (Events{"loaded", "opening"})) << "no reward before the countdown ends";
    const auto* countdown = m_Runtime.find(ads::Ad_Overlay::kCountdownText)->get<ui::Text>();
    // About 0.2 s is left here, and the text shows it rounded up to 1.
    EXPECT_EQ(countdown->text, "Reward in 1 s");
    Run(0.3f);
    EXPECT_EQ(m_Events, (Events{"loaded", "opening", "earned"}));
    EXPECT_EQ(countdown->text, "Reward earned: close the advert");
    EXPECT_TRUE(Overlay_Shown()) << "the advert stays until it is closed";

    Close_Overlay();
    EXPECT_EQ(m_Events, (Events{"loaded", "opening", "earned", "closed"}));
    EXPECT_FALSE(Overlay_Shown());
    EXPECT_FALSE(advert->is_loaded());
}

// Closes at 0.5 s of a 1 s countdown. The extra second afterwards passes the moment when the
// reward would have been due, so a late one would show up in the list.
TEST_F(ads_Desktop, ClosingBeforeTheCountdownEndsEarnsNothing) {
    auto advert = Rewarded(Network());
    advert->load();
    Run(0.6f);
    advert->show();
    Run(0.5f);
    Close_Overlay();
    Run(1.0f);
    EXPECT_EQ(m_Events, (Events{"loaded", "opening", "closed"}));
}

TEST_F(ads_Desktop, TheCountdownRunsInRealTimeWhileTheGameIsPaused) {
    auto advert = Rewarded(Network());
    advert->load();
    Run(0.6f);
    // Time stops only after loading, so this covers the countdown alone. At scale 0 a countdown on
    // game time would never move and the reward would not come within 1.2 s.
    m_Runtime.set_time_scale(0.0f);
    advert->show();
    Run(1.2f);
    EXPECT_EQ(m_Events, (Events{"loaded", "opening", "earned"}));
}

// One way for a show to fail. The three settings are independent, and each case below makes just
// one of them the cause.
struct Show_Failure_Case {
    const char* name;
    bool load_first;
    int failed_shows;
    bool overlay_usable;
    friend void PrintTo(const Show_Failure_Case& c, std::ostream* os) { *os << c.name; }
};

// The base is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ads_Desktop_Show_Failure : public ads_Desktop, public ::testing::WithParamInterface<Show_Failure_Case> {};

TEST_P(ads_Desktop_Show_Failure, ReportsTheFailureAndShowsNothing) {
    const Show_Failure_Case& c = GetParam();
    // Registered over the double from SetUp and before the show, so the network gets an object
    // that has no Ad_Overlay component.
    if (!c.overlay_usable)  // a template without the overlay component
        m_Runtime.resources().add_template(
            ads::kOverlayTemplate, [](engine::Runtime& runtime) { return &runtime.create_object("Not_An_Overlay"); });
    auto advert = Rewarded(Network({{"ads_failed_shows", c.failed_shows}}));
    if (c.load_first) {
        advert->load();
        Run(0.6f);
    }
    // Drops the "loaded" of the preparation, so that the list holds the events of the show alone
    // and all three cases can expect the same one.
    m_Events.clear();
    advert->show();
    // Twice the countdown: a reward or a close that followed the failure would have arrived by
    // now.
    Run(2.0f);
    EXPECT_FALSE(Overlay_Shown());
    // The useless clone must be removed as well; finding the overlay by its close button would not
    // reveal it, as it has none.
    EXPECT_EQ(m_Runtime.find("Not_An_Overlay(Clone)"), nullptr) << "nothing is left on screen";
    EXPECT_EQ(m_Events, Events{"failed_to_show"});
    EXPECT_FALSE(advert->is_loaded());
}

// The last argument names each test after its case. gtest wants such names unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ads_Desktop_Show_Failure,
                         ::testing::Values(Show_Failure_Case{"injected", true, 1, true},
                                           Show_Failure_Case{"not_loaded", false, 0, true},
                                           Show_Failure_Case{"no_overlay", true, 0, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// Each round uses a new advert, yet the third load succeeds after two failures. The count
// therefore belongs to the network and is used up across adverts, not started again for each one.
TEST_F(ads_Desktop, InjectedLoadFailuresRunOutUnlessTheyAreForEveryLoad) {
    ads::AdNetwork& network = Network({{"ads_failed_loads", 2}});
    std::vector<std::shared_ptr<ads::RewardedAd>> adverts;
    for (int i = 0; i < 3; ++i) {
        adverts.push_back(Rewarded(network));
        adverts.back()->load();
        Run(0.6f);
    }
    EXPECT_EQ(m_Events, (Events{"failed_to_load", "failed_to_load", "loaded"}));
    EXPECT_TRUE(adverts.back()->is_loaded());
}

TEST_F(ads_Desktop, EveryLoadFailsWhenTheSettingsSaySo) {
    ads::AdNetwork& network = Network({{"ads_failed_loads", ads::DesktopAdSettings::kAlways}});
    // Eight loads in a row, well past the counted failures of the test above, to tell a lasting
    // failure from one that runs out.
    for (int i = 0; i < 8; ++i) {
        auto advert = Interstitial(network);
        advert->load();
        Run(0.6f);
        EXPECT_FALSE(advert->is_loaded());
    }
    // Round brackets make eight copies of the string; braces would be read as a list of elements.
    EXPECT_EQ(m_Events, Events(8, "failed_to_load"));
}

TEST_F(ads_Desktop, AnInterstitialOpensAndClosesWithoutAReward) {
    auto advert = Interstitial(Network());
    advert->load();
    Run(0.6f);
    advert->show();
    // Runs past the 1 s countdown, so the text is checked at a time when a rewarded advert would
    // already have paid.
    Run(1.5f);
    EXPECT_EQ(m_Runtime.find(ads::Ad_Overlay::kCountdownText)->get<ui::Text>()->text, "Close the advert");
    Close_Overlay();
    EXPECT_EQ(m_Events, (Events{"loaded", "opening", "closed"}));
}

// The button below fills its canvas, so a click on it lands under the overlay wherever it is
// aimed. Its counter separates a press that reached the button from one the backdrop took.
TEST_F(ads_Desktop, TheOverlayCoversWhatIsBelowAndOutlivesASceneLoad) {
    int below_clicks = 0;
    m_Runtime.register_scene("Under", [&below_clicks](engine::Runtime& runtime) {
        engine::SceneObject& canvas = runtime.create_object("Canvas");
        canvas.add<ui::Canvas>();
        engine::SceneObject& button = runtime.create_object("Btn_Below", &canvas.transform());
        button.add<ui::Rect>().stretch();
        button.add<ui::Image>();
        button.add<ui::Button>().on_click.add([&below_clicks] { ++below_clicks; });
    });
    m_Runtime.register_scene("Next", [](engine::Runtime&) {});
    ASSERT_TRUE(m_Runtime.load_scene_now("Under"));
    auto advert = Rewarded(Network());
    advert->load();
    Run(0.6f);

    // The control click: without it, a count that stays at 1 later could just mean that the button
    // never worked.
    ASSERT_TRUE(ui::click(m_Runtime, "Btn_Below"));
    Run(2 * kFrame);
    ASSERT_EQ(below_clicks, 1) << "the button below works without an advert";
    advert->show();
    // The click is still delivered, so it returns true; what changes is which object receives it.
    ASSERT_TRUE(ui::click(m_Runtime, "Btn_Below"));
    Run(2 * kFrame);
    EXPECT_EQ(below_clicks, 1) << "the advert's backdrop takes the press";

    // The scene under the advert is gone, but the overlay must stay and still report its closing,
    // or the game would wait for an event that never comes.
    ASSERT_TRUE(m_Runtime.load_scene_now("Next"));
    Run(2 * kFrame);
    ASSERT_TRUE(Overlay_Shown());
    Close_Overlay();
    EXPECT_EQ(m_Events.back(), "closed");
}

TEST_F(ads_Desktop, AHandlerMayDropTheLastHandleToItsOwnAdvert) {
    auto advert = Rewarded(Network());
    std::shared_ptr<ads::RewardedAd> next;
    // This replaces the handler that Rewarded set, so "closed" is recorded here. The push after
    // the reset still uses the handler's captures, so the handler must stay alive until it returns
    // even though its advert has lost the test's handle.
    advert->events.closed = [&] {
        next = Rewarded(Network());  // the game makes the next advert in the closed event
        advert.reset();
        m_Events.push_back("closed");
    };
    advert->load();
    Run(0.6f);
    advert->show();
    Close_Overlay();
    EXPECT_EQ(advert, nullptr);
    EXPECT_EQ(m_Events.back(), "closed");
    // The advert made inside the handler is a working one: it loads after the first has been
    // dropped.
    next->load();
    Run(0.6f);
    EXPECT_TRUE(next->is_loaded());
}

TEST_F(ads_Desktop, AnAdvertDroppedWhileItShowsLeavesAnOverlayThatOnlyCloses) {
    auto advert = Rewarded(Network());
    advert->load();
    Run(0.6f);
    advert->show();
    Run(kFrame * 2);
    // Dropped two frames into the countdown. The next 1.2 s pass its end and the overlay is then
    // closed, but neither "earned" nor "closed" is recorded: no event goes out for an advert that
    // nobody holds.
    advert.reset();
    Run(1.2f);
    Close_Overlay();
    EXPECT_FALSE(Overlay_Shown());
    EXPECT_EQ(m_Events, (Events{"loaded", "opening"}));
}

// Raw settings followed by the values they must be read as.
struct Settings_Case {
    const char* name;
    engine::Json values;
    float load_delay;
    float countdown;
    int failed_loads;
    int failed_shows;
    friend void PrintTo(const Settings_Case& c, std::ostream* os) { *os << c.name; }
};

class ads_Desktop_Settings : public ::testing::TestWithParam<Settings_Case> {};

// Needs no runtime: the settings are read straight from a configuration, which keeps the parsing
// apart from the network's behaviour.
TEST_P(ads_Desktop_Settings, AreReadWithDefaultsForWhatIsMissingOrUnusable) {
    const Settings_Case& c = GetParam();
    const ads::DesktopAdSettings settings = ads::DesktopAdSettings::from(engine::Config(c.values));
    EXPECT_FLOAT_EQ(settings.load_delay, c.load_delay);
    EXPECT_FLOAT_EQ(settings.countdown, c.countdown);
    EXPECT_EQ(settings.failed_loads, c.failed_loads);
    EXPECT_EQ(settings.failed_shows, c.failed_shows);
}

// Each unusable value falls back to its own default: the delay -1 to 1, the text "3" to 5, and the
// counts -5 and 1.5 to 0. A failure count of -1 is kept, and the whole number 3 is accepted as a
// countdown.
INSTANTIATE_TEST_SUITE_P(
    Cases, ads_Desktop_Settings,
    ::testing::Values(
        Settings_Case{"defaults", engine::Json::object(), 1.0f, 5.0f, 0, 0},
        Settings_Case{
            "all_set",
            {{"ads_load_delay", 0.25}, {"ads_countdown", 3}, {"ads_failed_loads", -1}, {"ads_failed_shows", 2}},
            0.25f,
            3.0f,
            -1,
            2},
        Settings_Case{
            "unusable",
            {{"ads_load_delay", -1}, {"ads_countdown", "3"}, {"ads_failed_loads", -5}, {"ads_failed_shows", 1.5}},
            1.0f,
            5.0f,
            0,
            0}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
