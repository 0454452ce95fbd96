// AD_MGR over the desktop ads network: the two rewarded slots, the results on the list of the
// type shown, early closes and failed shows, the shared reload limit, and the interstitial.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ad_overlay.h"
#include "core/game_mgr.h"
#include "engine/log.h"
#include "game_services_fixture.h"
#include "services/ad_mgr.h"
#include "ui/automation.h"

using services_test::Services_Test;
using services_test::Settings_Without_Service;
using services_test::With;

namespace {

// A panel's receiver on one of the static lists, removed when it goes.
class Receiver {
public:
    // The receiver's own address is the owner key in the list, and the handler captures that
    // address. The list is held by reference, so it has to outlive the receiver; the tests keep
    // receivers as locals, which go before TearDown drops the runtime.
    explicit Receiver(Callback_List<int>& List) : m_List(List) {
        m_List.Add(this, [this](int Result) { Results.push_back(Result); });
    }
    ~Receiver() { m_List.Remove(this); }
    // Not copyable, because the registration is tied to this object's address: a copy would
    // collect nothing and its destructor would remove an owner that was not added.
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;

    std::vector<int> Results;

private:
    Callback_List<int>& m_List;
};

class services_AD_MGR : public Services_Test {
protected:
    // Starts with the adverts loaded (slot A, slot B and the interstitial).
    AD_MGR& Start_Loaded(engine::Json settings = Settings_Without_Service()) {
        Start(std::move(settings));
        // The fixture sets ads_load_delay to 0.2 s unless the settings bring their own, so half a
        // second of game time is enough for the first loads to finish or fail.
        Run(0.5f);
        return *AD_MGR::Instance;
    }
    void Close_Advert() {
        // ASSERT_TRUE returns from this helper and not from the calling test, which goes on after
        // the failure. The three frames after the click let the close be handled and its result
        // delivered.
        ASSERT_TRUE(ui::click(runtime(), ads::Ad_Overlay::kCloseButton)) << "no advert on screen";
        Run(3 * FRAME);
    }
    // Watches the advert to the end of its countdown, then closes it.
    void Watch_Advert() {
        // The fixture's countdown is 0.5 s, so 0.6 s is past its end and the close counts as
        // watched.
        Run(0.6f);
        Close_Advert();
    }
    // Counts lines, not occurrences: a captured line holding the text twice adds one.
    int Lines_With(const std::string& text) const {
        const std::vector<std::string> lines = engine::log::captured();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
};

}  // namespace

TEST_F(services_AD_MGR, SlotAIsPreferredAndSlotBServesWhileAReloads) {
    AD_MGR& ads = Start_Loaded();
    ASSERT_TRUE(ads.m_Reward_AD_A->is_loaded());
    ASSERT_TRUE(ads.m_Reward_AD_B->is_loaded());
    EXPECT_TRUE(ads.Is_Loaded());

    ASSERT_TRUE(ads.UserChoseToWatchAd(REWARD_AD_TYPE::SHOP_JEWEL));
    EXPECT_EQ(ads.m_Reward_AD_Index, 0);
    Close_Advert();
    // Closing ran three frames, about 0.05 s, which is well inside the 0.2 s load delay, so the
    // slot is still loading here.
    EXPECT_FALSE(ads.m_Reward_AD_A->is_loaded()) << "slot A loads a new advert after its show";

    ASSERT_TRUE(ads.UserChoseToWatchAd(REWARD_AD_TYPE::SHOP_JEWEL));
    EXPECT_EQ(ads.m_Reward_AD_Index, 1);
    Close_Advert();
    // Slot A has had only the few frames of slot B's show and close since its own reload began, so
    // neither slot is ready yet.
    EXPECT_FALSE(ads.Is_Loaded()) << "both slots are reloading";
    EXPECT_FALSE(ads.UserChoseToWatchAd(REWARD_AD_TYPE::SHOP_JEWEL));

    Run(0.3f);
    ASSERT_TRUE(ads.UserChoseToWatchAd(REWARD_AD_TYPE::SHOP_JEWEL));
    // Slot B has had the same 0.3 s to reload, so index 0 shows a preference for A and not a
    // simple alternation.
    EXPECT_EQ(ads.m_Reward_AD_Index, 0) << "slot A again once it has reloaded";
}

struct Reward_Case {
    const char* name;
    REWARD_AD_TYPE type;
    bool watched_to_the_end;
    // Results expected on each list in order of arrival; an empty vector means that the list must
    // not be called at all.
    std::vector<int> gold, jewel;
    friend void PrintTo(const Reward_Case& c, std::ostream* os) { *os << c.name; }
};

class services_AD_MGR_Reward : public services_AD_MGR, public ::testing::WithParamInterface<Reward_Case> {};

TEST_P(services_AD_MGR_Reward, ReachesOnlyTheReceiversOfItsType) {
    const Reward_Case& c = GetParam();
    AD_MGR& ads = Start_Loaded();
    // Registered after the start because Start makes a new runtime, and the lists belong to that
    // runtime's Advert_Results service.
    Receiver gold(runtime().service<Advert_Results>().m_Response_Gold_Result);
    Receiver jewel(runtime().service<Advert_Results>().m_Response_Jewel_Result);
    Receiver interstitial(runtime().service<Advert_Results>().m_Response_Interstitial);
    ASSERT_TRUE(ads.UserChoseToWatchAd(c.type));
    if (c.watched_to_the_end)
        Watch_Advert();
    else {
        // 0.2 s is short of the 0.5 s countdown, so this close comes before the reward is earned
        // and gives REWARD_AD_FAILED.
        Run(0.2f);
        Close_Advert();
    }
    EXPECT_EQ(gold.Results, c.gold);
    EXPECT_EQ(jewel.Results, c.jewel);
    EXPECT_TRUE(interstitial.Results.empty());
    EXPECT_FALSE(ads.m_Reward_AD_OK_A) << "the earned flag is cleared once reported";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, services_AD_MGR_Reward,
    ::testing::Values(Reward_Case{"gold_watched", REWARD_AD_TYPE::SHOP_GOLD, true, {REWARD_AD_EARNED}, {}},
                      Reward_Case{"gold_closed_early", REWARD_AD_TYPE::SHOP_GOLD, false, {REWARD_AD_FAILED}, {}},
                      Reward_Case{"jewel_watched", REWARD_AD_TYPE::SHOP_JEWEL, true, {}, {REWARD_AD_EARNED}},
                      Reward_Case{"jewel_closed_early", REWARD_AD_TYPE::SHOP_JEWEL, false, {}, {REWARD_AD_FAILED}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(services_AD_MGR, TheMusicPausesWhileARewardedAdvertShows) {
    AD_MGR& ads = Start_Loaded();
    Game_MGR::Instance->Play_Music(0);
    ASSERT_TRUE(Game_MGR::Instance->IsPlay_Music());
    ads.UserChoseToWatchAd(REWARD_AD_TYPE::SHOP_GOLD);
    Run(0.1f);
    EXPECT_FALSE(Game_MGR::Instance->IsPlay_Music());
    Watch_Advert();
    EXPECT_TRUE(Game_MGR::Instance->IsPlay_Music());
}

TEST_F(services_AD_MGR, AFailedShowReportsMinusOneAndTheSlotReloads) {
    AD_MGR& ads = Start_Loaded(With(Settings_Without_Service(), "ads_failed_shows", 1));
    Receiver gold(runtime().service<Advert_Results>().m_Response_Gold_Result);
    // True here means that a loaded slot took the request, not that an advert appeared: the
    // failure arrives through the result list within the next frames.
    EXPECT_TRUE(ads.UserChoseToWatchAd(REWARD_AD_TYPE::SHOP_GOLD));
    Run(3 * FRAME);
    EXPECT_EQ(gold.Results, std::vector<int>{REWARD_AD_FAILED});
    Run(0.3f);
    EXPECT_TRUE(ads.m_Reward_AD_A->is_loaded());
    EXPECT_EQ(ads.m_Reward_AD_Load_Limit, AD_MGR::REWARD_AD_LOAD_LIMIT);
}

TEST_F(services_AD_MGR, WithNothingLoadedNoAdvertIsShownAndNoResultComes) {
    // Start runs no frames, so the first loads, which need 0.2 s, cannot have finished when the
    // advert is asked for.
    Start(Settings_Without_Service());
    Receiver jewel(runtime().service<Advert_Results>().m_Response_Jewel_Result);
    EXPECT_FALSE(AD_MGR::Instance->Is_Loaded());
    EXPECT_FALSE(AD_MGR::Instance->UserChoseToWatchAd(REWARD_AD_TYPE::SHOP_JEWEL));
    // Long enough for the loads to complete, which shows that a refused request is not kept and
    // served later.
    Run(1.0f);
    EXPECT_TRUE(jewel.Results.empty());
}

TEST_F(services_AD_MGR, FiveFailedReloadsInARowStopBothSlotsUntilTheNextStart) {
    AD_MGR& ads = Start_Loaded(With(Settings_Without_Service(), "ads_failed_loads", -1));
    // Both slots draw on one count of five. Failures 1 to 5 each use up a reload, and failures 6
    // and 7 find none left, which gives seven failed loads and two refusals in the log.
    Run(3.0f);
    // The two first loads, then five reloads shared by both slots; the next two are refused.
    EXPECT_EQ(Lines_With("[AD] rewarded advert A failed to load") + Lines_With("[AD] rewarded advert B failed to load"),
              7);
    EXPECT_EQ(Lines_With("not reloaded: too many failed loads"), 2);
    // A refused slot does not ask again by itself, so more game time leaves the count of refusals
    // at two.
    Run(3.0f);
    EXPECT_EQ(Lines_With("not reloaded"), 2) << "nothing is tried any more";
    EXPECT_FALSE(ads.Is_Loaded());
    EXPECT_FALSE(ads.UserChoseToWatchAd(REWARD_AD_TYPE::SHOP_GOLD));

    // This start replaces the runtime that owned the first manager, so the reference ads must not
    // be used from here on. The new settings ask for no failed loads.
    AD_MGR& restarted = Start_Loaded();
    EXPECT_TRUE(restarted.Is_Loaded());
}

TEST_F(services_AD_MGR, ASuccessfulLoadGivesBackAllFiveAttempts) {
    // The first loads of slot A, slot B and the interstitial take three of the four failures, and
    // a slot's reload takes the fourth. The reloads after that succeed and put the shared count
    // back to its full value.
    AD_MGR& ads = Start_Loaded(With(Settings_Without_Service(), "ads_failed_loads", 4));
    Run(1.0f);
    EXPECT_TRUE(ads.m_Reward_AD_A->is_loaded());
    EXPECT_TRUE(ads.m_Reward_AD_B->is_loaded());
    EXPECT_EQ(ads.m_Reward_AD_Load_Limit, AD_MGR::REWARD_AD_LOAD_LIMIT);
}

TEST_F(services_AD_MGR, TheInterstitialReportsWhenClosedAndTheNextOneLoads) {
    AD_MGR& ads = Start_Loaded();
    Receiver interstitial(runtime().service<Advert_Results>().m_Response_Interstitial);
    // Listens on a reward list as well, to prove that an interstitial's result does not end up
    // there.
    Receiver jewel(runtime().service<Advert_Results>().m_Response_Jewel_Result);
    ASSERT_TRUE(ads.Is_Loaded_Interstitial());
    ads.Show_Interstitial();
    Run(3 * FRAME);
    EXPECT_TRUE(ads.Is_Showing_Interstitial());
    Close_Advert();
    EXPECT_EQ(interstitial.Results, std::vector<int>{INTERSTITIAL_AD_DONE});
    EXPECT_TRUE(jewel.Results.empty());
    EXPECT_FALSE(ads.Is_Showing_Interstitial());
    // The next load began at the close, three frames ago, and still needs most of its 0.2 s.
    EXPECT_FALSE(ads.Is_Loaded_Interstitial());
    Run(0.3f);
    EXPECT_TRUE(ads.Is_Loaded_Interstitial()) << "the next one is ready for the next fifth exit";
}

TEST_F(services_AD_MGR, ShowingAnInterstitialThatIsNotLoadedOnlyAsksForANewOne) {
    // Three failures use up the first load of slot A, slot B and the interstitial, so the request
    // made by Show_Interstitial is one that can succeed.
    AD_MGR& ads = Start_Loaded(With(Settings_Without_Service(), "ads_failed_loads", 3));
    Receiver interstitial(runtime().service<Advert_Results>().m_Response_Interstitial);
    ASSERT_FALSE(ads.Is_Loaded_Interstitial()) << "the first interstitial failed to load and is not retried";
    ads.Show_Interstitial();
    // The close button stands for the overlay: without it no advert is on screen.
    EXPECT_FALSE(runtime().find(ads::Ad_Overlay::kCloseButton));
    Run(0.3f);
    EXPECT_TRUE(ads.Is_Loaded_Interstitial());
    EXPECT_TRUE(interstitial.Results.empty());
}

TEST_F(services_AD_MGR, ALaterManagerStaysInertAndTheFirstSurvivesSceneLoads) {
    AD_MGR& ads = Start_Loaded();
    runtime().register_scene("Elsewhere", [](engine::Runtime& rt) { rt.create_object("Late").add<AD_MGR>(); });
    ASSERT_TRUE(runtime().load_scene_now("Elsewhere"));
    // Gives the second manager the time in which a working one would have loaded its adverts.
    Run(0.5f);
    EXPECT_EQ(AD_MGR::Instance, &ads);
    EXPECT_TRUE(ads.Is_Loaded());
    // The slot pointer itself is null, so an inert manager does not even create its slots.
    EXPECT_FALSE(runtime().find("Late")->get<AD_MGR>()->m_Reward_AD_A) << "the inert one loads nothing";
}

TEST_F(services_AD_MGR, AdvertsArePersonalisedOnlyAfterTheConsentWasAccepted) {
    const struct {
        int stored;  // Policy.json's answer
        bool personalised;
    } cases[] = {{0, false}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        AD_MGR& ads = Start_Loaded();
        ASSERT_NE(Game_MGR::Instance, nullptr);
        // The passes share one data folder, so each pass writes its own answer over the one
        // before. Answer 2 after answer 1 also shows that an acceptance does not stick.
        Game_MGR::Instance->Policy_Save_GDPR(c.stored);
        // Adverts asked for after the answer changed follow it.
        ASSERT_TRUE(ads.UserChoseToWatchAd(REWARD_AD_TYPE::SHOP_JEWEL));
        // The advert shown was requested before the answer changed. Closing it makes slot A build
        // a new request, and that one is checked next, while it is still loading.
        Close_Advert();
        EXPECT_EQ(ads.m_Reward_AD_A->request.personalised, c.personalised);
        // The interstitial was not shown, so nothing has renewed its request; it has to be asked
        // for explicitly.
        ads.RequestInterstitial();
        EXPECT_EQ(ads.interstitial->request.personalised, c.personalised);
    }
}
