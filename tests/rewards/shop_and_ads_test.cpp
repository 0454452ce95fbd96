// The gold shop's offers (exactly enough jewels, too few, the input lock) and rewarded-advert
// requests: shown and earned, closed early, not available, a result that arrives twice.
#include <gtest/gtest.h>

#include <vector>

#include "ads/ad_overlay.h"
#include "rewards/reward_ad_request.h"
#include "rewards/shop_offers.h"
#include "rewards_fixture.h"
#include "services/ad_mgr.h"
#include "ui/automation.h"

using rewards_test::Rewards_Test;
using services_test::Settings_Without_Service;
using services_test::With;

namespace {

// Checks that gold offers charge exact prices and that a rewarded advert reports back at most
// once. The shop tests set the jewels, call Buy_Gold and read both counters again; the advert
// tests start a Reward_Ad_Request, close the overlay and look at what the callback received. Both
// sides meet in Input_Lock: a purchase is refused while the lock is held, and a request holds it
// from Start until the result arrives or the request is destroyed. Adverts load as run time
// passes, so time has to run before a request, and a few frames after the closing click before its
// result is checked.
class rewards_Shop : public Rewards_Test {
protected:
    // Starts with both rewarded adverts loaded.
    Game_MGR& Start_Loaded(engine::Json settings = Settings_Without_Service()) {
        Game_MGR& game = Start_At(rewards_test::START_DAY, std::move(settings));
        Run(0.5f);
        return game;
    }
    // Closing after 0.6 seconds counts as earned; the early-close test clicks the same button
    // without that wait and gets false. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    void Watch_To_The_End() {
        Run(0.6f);
        ASSERT_TRUE(ui::click(runtime(), ads::Ad_Overlay::kCloseButton)) << "no advert on screen";
        Run(3 * FRAME);
    }
};

}  // namespace

TEST_F(rewards_Shop, EveryOfferTakesItsPriceAndGivesItsGold) {
    Game_MGR& game = Start_At();
    int previous_rate = 0;
    for (int i = 0; i < Shop_Offers::SLOT_MAX; ++i) {
        const Gold_Offer& offer = Shop_Offers::Gold_Offers()[static_cast<std::size_t>(i)];
        // Jewel with an argument sets the counter and does not add to it, so each offer starts
        // with its own price and must end at 0.
        game.Jewel(offer.price);  // exactly enough
        // Gold carries over from offer to offer, hence a new starting value in each pass.
        const int gold = game.Gold();
        EXPECT_EQ(Shop_Offers::Buy_Gold(game, i), Shop_Offers::Buy_Result::Bought) << "offer " << i;
        EXPECT_EQ(game.Jewel(), 0);
        EXPECT_EQ(game.Gold(), gold + offer.gold);
        // For example, a price of 10 jewels requires 10 * 500 = 5000 gold before the bonus.
        EXPECT_EQ(offer.gold - offer.bonus, offer.price * 500) << "the bonus is what lies above the base rate";
        // Whole-number division drops fractions: 5509 / 10 and 5500 / 10 both give 550 and count
        // as equal rates.
        EXPECT_GE(offer.gold / offer.price, previous_rate) << "a larger offer never gives less a jewel";
        previous_rate = offer.gold / offer.price;
    }
    // The save holds the counter XORed with the mask, so zero jewels appear as the mask itself. No
    // save is asked for here: the purchase must have written it.
    EXPECT_EQ(Save_Json("GD.json")["m_Jewel"], 0 ^ Game_MGR::COUNTER_MASK);
}

TEST_F(rewards_Shop, TooFewJewelsOrALockedInputChargeNothing) {
    Game_MGR& game = Start_At();
    game.Jewel(9);
    const int gold = game.Gold();
    EXPECT_EQ(Shop_Offers::Buy_Gold(game, 0), Shop_Offers::Buy_Result::Short_Of_Jewels);
    game.Jewel(10);
    Input_Lock::Token advert = runtime().service<Input_Lock>().Hold();
    EXPECT_EQ(Shop_Offers::Buy_Gold(game, 0), Shop_Offers::Buy_Result::Input_Locked);
    // Released before the index checks, so that a held lock cannot be the reason for their
    // refusals.
    advert.Release();
    EXPECT_EQ(Shop_Offers::Buy_Gold(game, 6), Shop_Offers::Buy_Result::Unknown_Offer);
    EXPECT_EQ(Shop_Offers::Buy_Gold(game, -1), Shop_Offers::Buy_Result::Unknown_Offer);
    // The jewels were set anew after the first refusal, so for that one only the unchanged gold
    // below is evidence.
    EXPECT_EQ(game.Jewel(), 10);
    EXPECT_EQ(game.Gold(), gold);
}

TEST_F(rewards_Shop, AWatchedAdvertReachesTheHandlerOnceAndReleasesTheInput) {
    Start_Loaded();
    Reward_Ad_Request request;
    std::vector<bool> results;
    ASSERT_EQ(request.Start(runtime(), REWARD_AD_TYPE::SHOP_GOLD, [&](bool earned) { results.push_back(earned); }),
              Reward_Ad_Request::Start_Result::Showing);
    EXPECT_FALSE(runtime().service<Input_Lock>().Open()) << "the input is locked while the advert runs";
    // The refused request's handler would add false, so the exact comparison with one true below
    // also shows that it was never called.
    EXPECT_EQ(request.Start(runtime(), REWARD_AD_TYPE::SHOP_GOLD, [&](bool) { results.push_back(false); }),
              Reward_Ad_Request::Start_Result::Busy);
    Watch_To_The_End();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(runtime().service<Input_Lock>().Open());

    // A result delivered again (a network reporting twice) reaches nobody.
    runtime().service<Advert_Results>().m_Response_Gold_Result.Invoke(REWARD_AD_EARNED);
    EXPECT_EQ(results.size(), 1u);
    // The handler is removed once it has been served, which is why the repeated result finds
    // nobody.
    EXPECT_TRUE(runtime().service<Advert_Results>().m_Response_Gold_Result.Empty());
}

TEST_F(rewards_Shop, AnAdvertClosedEarlyReportsNoReward) {
    Start_Loaded();
    Reward_Ad_Request request;
    std::vector<bool> results;
    request.Start(runtime(), REWARD_AD_TYPE::SHOP_JEWEL, [&](bool earned) { results.push_back(earned); });
    ASSERT_TRUE(ui::click(runtime(), ads::Ad_Overlay::kCloseButton));
    Run(3 * FRAME);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(runtime().service<Input_Lock>().Open());
}

TEST_F(rewards_Shop, AnAdvertThatCannotBeShownReleasesTheInputAtOnce) {
    Start_At(rewards_test::START_DAY, With(Settings_Without_Service(), "ads_failed_loads", -1));
    Run(0.5f);
    Reward_Ad_Request request;
    bool called = false;
    // The refusal comes as the return value only. A caller must act on it there, since the handler
    // is not called, not even in the second that follows.
    EXPECT_EQ(request.Start(runtime(), REWARD_AD_TYPE::SHOP_GOLD, [&](bool) { called = true; }),
              Reward_Ad_Request::Start_Result::Unavailable);
    EXPECT_TRUE(runtime().service<Input_Lock>().Open());
    EXPECT_FALSE(request.Waiting());
    Run(1.0f);
    EXPECT_FALSE(called);
}

TEST_F(rewards_Shop, ARequestDroppedWhileWaitingReleasesTheInput) {
    Start_Loaded();
    bool called = false;
    {
        // The inner scope destroys the request while its advert is still on screen; `called` lies
        // outside because the handler refers to it.
        Reward_Ad_Request request;
        request.Start(runtime(), REWARD_AD_TYPE::SHOP_GOLD, [&](bool) { called = true; });
        EXPECT_FALSE(runtime().service<Input_Lock>().Open());
    }
    EXPECT_TRUE(runtime().service<Input_Lock>().Open());
    // The overlay outlives the request, so a real result is still produced after the requester has
    // gone.
    Watch_To_The_End();
    EXPECT_FALSE(called) << "the panel that asked is gone";
}
