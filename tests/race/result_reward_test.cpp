// The result popup's reward: gold and stars paid at the end of the sequence, the double reward
// by a rewarded advert, and the screen never left stuck when no advert can be shown.
#include "core/save_codec.h"
#include "hud_fixture.h"
#include "race/ui_main.h"
#include "ui/button.h"

namespace hud_test {
namespace {

constexpr const char* BTN_AD = "UI_Result/Popup/Btn_AD";
constexpr const char* BTN_REWARD = "UI_Result/Popup/Btn_Reward";
constexpr const char* GET_REWARD = "UI_Result/Popup/Text_Get_Reward";
constexpr const char* GOLD_COUNTER = "UI_Result/Popup/Panel_Center/Row_5/Text_Reward_Count/Count";

// Shared steps for the reward tests. Finish_With plays a race to the end of the result sequence,
// where the reward has been paid, so tests that look at an earlier moment set up the HUD
// themselves.
class HUD_Reward_Test : public HUD_Test {
protected:
    // Ends a race worth Score points with Stars stars.
    void Finish_With(int Score, int Stars) {
        Go();
        Hold_Car();
        // At distance 0 the distance score is nothing, so the sector score alone decides the
        // reward.
        Put_Car(0.0f);
        HUD().m_Score_Sector = Score;
        HUD().m_Star_Total = Stars;
        Finish_Race();
    }
    bool Collect_Pressable() { return Object(BTN_REWARD).get<ui::Button>()->interactable(); }
    // The gold expected for a score: score times rate, with the fraction cut off by the cast. It
    // reads the rate from the game manager, so the tests do not depend on its value.
    int Reward(int Score) const {
        return static_cast<int>(Game_MGR::Instance->Score_To_Gold_Rate() * static_cast<float>(Score));
    }
};

TEST_F(HUD_Reward_Test, The_Sequence_Shows_The_Popup_Then_Counts_And_Pays_Gold_And_Stars) {
    Build_Stage();
    // The balances are read before the race, so the checks below compare differences and work with
    // whatever the player starts with.
    const int gold = GM().Gold();
    const int stars = GM().Star_Count();
    Go();
    Hold_Car();
    HUD().m_Score_Sector = 12345;
    HUD().m_Star_Total = 4;
    // An empty tank makes the race end by itself. Finish_Race is left for later, because the test
    // has to look at the sequence on its way.
    HUD().m_fFuel_Curr = 0.0f;
    Run(0.5f);
    EXPECT_EQ(GM().m_State, RACE_PHASE::RESULT);
    EXPECT_FALSE(Active("UI_Result")) << "the popup comes a second later";
    Run(1.0f);
    EXPECT_TRUE(Shown("UI_Result"));
    EXPECT_FALSE(Collect_Pressable());
    EXPECT_EQ(GM().Gold(), gold) << "nothing is paid before the counters ran";

    // Takes the sequence, already in its result phase, through to its end, where gold and stars
    // are paid.
    Finish_Race();
    const int reward = Reward(12345);
    EXPECT_EQ(HUD().m_Total_Reward, reward);
    EXPECT_EQ(GM().Gold(), gold + reward);
    EXPECT_EQ(GM().Star_Count(), stars + 4);
    EXPECT_EQ(runtime().service<Race_Session>().Reward_Gold(), reward);
    EXPECT_EQ(Text(GOLD_COUNTER), std::to_string(reward));
    EXPECT_TRUE(Shown(GET_REWARD));

    engine::Json saved;
    std::string reason;
    ASSERT_TRUE(Decode_Save_Text(*runtime().data_folder().read(Game_MGR::FILE_GAME_DATA), saved, reason));
    // The XOR with the mask undoes the one made when saving.
    EXPECT_EQ(saved.at("m_Gold").get<int>() ^ Game_MGR::COUNTER_MASK, gold + reward) << "the reward is saved at once";
}

struct Advert_Case {
    const char* Name;
    bool Manager;
    bool Loaded;
    bool Can_Show;
    int Result;  // what the advert reports; 0 nothing
    bool Button_Shown;
    int Paid;                // times the reward is paid
    bool Pressable_At_Once;  // the collect button right after the advert
};

class HUD_Reward_Advert_Test : public HUD_Reward_Test, public ::testing::WithParamInterface<Advert_Case> {};

TEST_P(HUD_Reward_Advert_Test, A_Rewarded_Advert_Pays_The_Reward_Again_Only_When_Earned) {
    const Advert_Case& c = GetParam();
    m_Adverts.Reward_Loaded = c.Loaded;
    m_Adverts.Can_Show = c.Can_Show;
    Build_Stage({.Adverts = c.Manager});
    // Taken before the race, so Paid counts the normal payment too: 1 is the race alone, 2 is the
    // race and the advert.
    const int gold = GM().Gold();
    Finish_With(20000, 0);
    const int reward = Reward(20000);
    ASSERT_EQ(Active(BTN_AD), c.Button_Shown);
    if (c.Button_Shown) {
        Click(BTN_AD);
        // The double reward is asked for under the jewel shop's advert type, so the report has to
        // carry that same type to be paid.
        EXPECT_EQ(m_Adverts.Asked, (std::vector<REWARD_AD_TYPE>{REWARD_AD_TYPE::SHOP_JEWEL}));
        EXPECT_FALSE(Active(BTN_AD));
        // A result of 0 means that no report ever comes. In the row where the advert cannot be
        // shown, the screen must free the input and the collect button on its own.
        if (c.Result != 0) {
            EXPECT_FALSE(runtime().service<Input_Lock>().Open()) << "input waits for the advert";
            EXPECT_FALSE(Collect_Pressable());
            Services().Report_Reward(REWARD_AD_TYPE::SHOP_JEWEL, c.Result);
        }
    }
    EXPECT_TRUE(runtime().service<Input_Lock>().Open());
    // After a watched advert the button stays off while the second payment is counted up. In the
    // other rows nothing is left to count, so it is ready at once.
    EXPECT_EQ(Collect_Pressable(), c.Pressable_At_Once);
    EXPECT_EQ(Active(GET_REWARD), c.Pressable_At_Once);
    EXPECT_EQ(GM().Gold(), gold + c.Paid * reward);
    EXPECT_EQ(runtime().service<Race_Session>().Reward_Gold(), c.Paid * reward);

    // Long enough for the second count to end. From here the rows must agree: button back, text
    // shown, counter at the full amount.
    Run(2.1f);
    EXPECT_TRUE(Collect_Pressable()) << "the collect button always comes back";
    EXPECT_TRUE(Shown(GET_REWARD));
    EXPECT_EQ(Text(GOLD_COUNTER), std::to_string(c.Paid * reward));
}

// The first two rows never show the button, for want of a manager or of a loaded advert. The other
// three press it and end as watched, closed early or not shown, and the reward is doubled in the
// watched row alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, HUD_Reward_Advert_Test,
    ::testing::Values(Advert_Case{"no_advert_manager", false, true, true, 0, false, 1, true},
                      Advert_Case{"no_advert_loaded", true, false, true, 0, false, 1, true},
                      Advert_Case{"advert_watched", true, true, true, REWARD_AD_EARNED, true, 2, false},
                      Advert_Case{"advert_closed_early", true, true, true, REWARD_AD_FAILED, true, 1, true},
                      Advert_Case{"advert_cannot_be_shown", true, true, false, 0, true, 1, true}),
    [](const ::testing::TestParamInfo<Advert_Case>& Case) { return std::string(Case.param.Name); });

TEST_F(HUD_Reward_Test, The_Watch_Ad_Button_Takes_No_Press_Before_The_Reward_Is_Paid) {
    m_Adverts.Reward_Loaded = true;
    Build_Stage({.Adverts = true});
    Go();
    Hold_Car();
    HUD().m_Score_Sector = 10000;
    HUD().m_fFuel_Curr = 0.0f;
    // Stops on the first frame that shows the advert button, which falls in the short gap before
    // the reward is paid. The 600 frames bound the wait, so a button that never comes fails the
    // check below and does not hang the test.
    for (int i = 0; i < 600 && !Active(BTN_AD); ++i) Tick();
    ASSERT_TRUE(Active(BTN_AD));
    // Makes sure the gap was really met: the collect button is still off, so the reward is still
    // to come.
    ASSERT_FALSE(Collect_Pressable());
    const int gold = GM().Gold();
    Click(BTN_AD);
    EXPECT_TRUE(m_Adverts.Asked.empty());
    // Lets the payment happen. The press made too early must not have cost the player the reward
    // or the later offer.
    Run(0.6f);
    EXPECT_TRUE(Collect_Pressable());
    EXPECT_EQ(GM().Gold(), gold + Reward(10000));
    Click(BTN_AD);
    EXPECT_EQ(m_Adverts.Asked.size(), 1u) << "pressable once the reward is paid";
}

TEST_F(HUD_Reward_Test, Advert_Results_This_Screen_Did_Not_Ask_For_Pay_Nothing) {
    m_Adverts.Reward_Loaded = true;
    Build_Stage({.Adverts = true});
    Finish_With(20000, 0);
    const int gold = GM().Gold();
    // An earned result with no request before it. The button has not been pressed, so this screen
    // is waiting for nothing.
    Services().Report_Reward(REWARD_AD_TYPE::SHOP_JEWEL, REWARD_AD_EARNED);
    EXPECT_EQ(GM().Gold(), gold);

    Click(BTN_AD);
    // The wrong type must be ignored without ending the wait, otherwise the right report that
    // follows would pay nothing.
    Services().Report_Reward(REWARD_AD_TYPE::SHOP_GOLD, REWARD_AD_EARNED);
    EXPECT_EQ(GM().Gold(), gold) << "gold-shop results go to other receivers";
    Services().Report_Reward(REWARD_AD_TYPE::SHOP_JEWEL, REWARD_AD_EARNED);
    EXPECT_EQ(GM().Gold(), gold + Reward(20000));
    // The same report again: the first one ended the wait, so the second finds no open request.
    Services().Report_Reward(REWARD_AD_TYPE::SHOP_JEWEL, REWARD_AD_EARNED);
    EXPECT_EQ(GM().Gold(), gold + Reward(20000)) << "one advert pays once";
}

}  // namespace
}  // namespace hud_test
