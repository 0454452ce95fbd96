// Leaving the race: the collect button, the rank popup after a new best score, and the
// interstitial advert on every fifth exit.
#include "anim/animation.h"
#include "core/save_codec.h"
#include "hud_fixture.h"
#include "race/ui_main.h"

namespace hud_test {
namespace {

constexpr const char* BTN_REWARD = "UI_Result/Popup/Btn_Reward";
constexpr const char* BTN_RANK = "UI_Rank/Panel_Rank/Btn_Rank";

class HUD_Exit_Test : public HUD_Test {
protected:
    // Ends a race whose whole score is Score: the car is held at distance 0, so the distance and
    // its bonus add nothing.
    void Finish_With(int Score) {
        Go();
        Hold_Car();
        Put_Car(0.0f);
        HUD().m_Score_Sector = Score;
        Finish_Race();
    }
};

TEST_F(HUD_Exit_Test, Collecting_Without_A_New_Best_Saves_And_Goes_To_The_Lobby) {
    // The stored best is far above the 5000 scored here, so the rank popup has no reason to come
    // between the button and the lobby.
    GM().Score_Total(1000000);
    Build_Stage();
    Finish_With(5000);
    // Read after the finish, so it already holds the race's reward. The save written on collecting
    // must carry this same amount.
    const int gold = GM().Gold();
    Sounds();
    Click(BTN_REWARD);
    EXPECT_EQ(m_Scene_Loads, (std::vector<std::string>{"Scene_Main"}));
    EXPECT_EQ(Count(Sounds(), "SE_Get_Reward"), 1);
    engine::Json saved;
    std::string reason;
    ASSERT_TRUE(Decode_Save_Text(*runtime().data_folder().read(Game_MGR::FILE_GAME_DATA), saved, reason));
    // The file holds the gold XORed with the mask, and a second XOR with the same mask gives the
    // plain number back.
    EXPECT_EQ(saved.at("m_Gold").get<int>() ^ Game_MGR::COUNTER_MASK, gold);
    EXPECT_EQ(saved.at("m_Play_Count").get<int>(), 1);
}

// One row of the rank popup test: the state of the ranking client, the score limit it answers
// with, and whether the popup is expected.
struct Rank_Case {
    const char* Name;
    bool Ranking;  // a ranking client with a configuration answer; else offline
    int Limit;
    bool Rank_Popup;
    bool Sent = true;  // the client sent the score
};

class HUD_Exit_Rank_Test : public HUD_Exit_Test, public ::testing::WithParamInterface<Rank_Case> {};

TEST_P(HUD_Exit_Rank_Test, A_New_Best_At_Or_Above_The_Rank_Limit_Shows_The_Rank_Popup_First) {
    const Rank_Case& c = GetParam();
    m_Ranking.Limit = c.Limit;
    m_Ranking.Sends = c.Sent;
    Build_Stage({.Ranking = c.Ranking});
    Finish_With(5000);
    // The popup needs a new best. Without this check, the rows that expect no popup could pass for
    // the wrong reason.
    ASSERT_TRUE(HUD().m_bBest_Score);
    Click(BTN_REWARD);
    // Rows without a popup end here, because the collect button has already gone to the lobby. The
    // others need a second press, on the rank button.
    if (!c.Rank_Popup) {
        EXPECT_EQ(m_Scene_Loads, (std::vector<std::string>{"Scene_Main"}));
        return;
    }
    EXPECT_TRUE(m_Scene_Loads.empty());
    EXPECT_FALSE(Active("UI_Result"));
    EXPECT_TRUE(Shown("UI_Rank"));
    EXPECT_TRUE(Object("UI_Rank/Panel_Rank").get<anim::Animation>()->is_playing());
    // Both sides are booleans: the words "not sent" must be there when the send failed and absent
    // when it worked.
    EXPECT_EQ(Text("UI_Rank/Panel_Rank/Text_Info").find("not sent") != std::string::npos, !c.Sent)
        << "the popup says the score is on the ranking only when it was sent";
    Click(BTN_RANK);
    EXPECT_EQ(m_Scene_Loads, (std::vector<std::string>{"Scene_Main"}));
}

// The score is 5000 in each row. A limit of 5000 still shows the popup and 5001 does not, so the
// limit itself counts as reached. The limit of 0 in "not_sent" keeps the limit out of the way, so
// that the row tests the text alone.
INSTANTIATE_TEST_SUITE_P(Cases, HUD_Exit_Rank_Test,
                         ::testing::Values(Rank_Case{"offline", false, 0, false},
                                           Rank_Case{"not_sent", true, 0, true, false},
                                           Rank_Case{"limit_below", true, 4000, true},
                                           Rank_Case{"limit_equal", true, 5000, true},
                                           Rank_Case{"limit_above", true, 5001, false}),
                         [](const ::testing::TestParamInfo<Rank_Case>& Case) { return std::string(Case.param.Name); });

TEST_F(HUD_Exit_Test, Collect_And_Rank_Buttons_Wait_While_Input_Is_Off) {
    Build_Stage();
    Finish_With(5000);
    // The token keeps input off for as long as it lives, here to the end of the test, so it must
    // stay in a named variable.
    const Input_Lock::Token advert = runtime().service<Input_Lock>().Hold();
    // The handlers are called directly and not through a click, so it is their own check of the
    // input lock that has to hold them back.
    HUD().PP_Get_Reward();
    HUD().Btn_Rank();
    Tick();
    EXPECT_TRUE(m_Scene_Loads.empty());
}

struct Interstitial_Case {
    const char* Name;
    std::vector<bool> Loaded;       // per exit: an interstitial is loaded
    std::vector<std::string> Goes;  // per exit: the scene loaded
};

class HUD_Exit_Interstitial_Test : public HUD_Exit_Test, public ::testing::WithParamInterface<Interstitial_Case> {};

// One stage is left ten times in a row, and each exit adds its scene to m_Scene_Loads, which is
// compared as a whole with the expected list.
TEST_P(HUD_Exit_Interstitial_Test, Every_Fifth_Exit_Shows_A_Loaded_Interstitial) {
    const Interstitial_Case& c = GetParam();
    Build_Stage({.Adverts = true});
    Go();
    for (std::size_t exit = 0; exit < c.Loaded.size(); ++exit) {
        m_Adverts.Interstitial_Loaded = c.Loaded[exit];
        // The exits alternate between the pause menu and Race_Out, so both must feed the same
        // count. The fifth exit (index 4) goes through the pause menu and the tenth (index 9)
        // through Race_Out, so each way meets the advert once.
        if (exit % 2 == 0)
            HUD().PP_Pause_Exit();
        else
            HUD().Race_Out(true);
        Tick();
    }
    EXPECT_EQ(m_Scene_Loads, c.Goes);
}

const std::vector<bool> ALWAYS(10, true);
const std::vector<bool> NEVER(10, false);
// The fifth exit finds nothing loaded and goes to the lobby. Although an advert is loaded from the
// sixth on, the next chance is the tenth: a missed turn is not made up for.
const std::vector<bool> FROM_SIXTH{false, false, false, false, false, true, true, true, true, true};
const std::string M = "Scene_Main";
const std::string A = "Scene_AD";

INSTANTIATE_TEST_SUITE_P(
    Cases, HUD_Exit_Interstitial_Test,
    ::testing::Values(Interstitial_Case{"always_loaded", ALWAYS, {M, M, M, M, A, M, M, M, M, A}},
                      Interstitial_Case{"never_loaded", NEVER, {M, M, M, M, M, M, M, M, M, M}},
                      Interstitial_Case{"missed_fifth_waits_five_more", FROM_SIXTH, {M, M, M, M, M, M, M, M, M, A}}),
    [](const ::testing::TestParamInfo<Interstitial_Case>& Case) { return std::string(Case.param.Name); });

TEST_F(HUD_Exit_Test, The_Interstitial_Count_Restarts_With_The_Application) {
    m_Adverts.Interstitial_Loaded = true;
    Build_Stage({.Adverts = true});
    // Four exits leave the count one short of the advert, so a count that outlived the restart
    // would show it on the very next exit.
    for (int exit = 0; exit < 4; ++exit) HUD().PP_Pause_Exit();
    EXPECT_EQ(runtime().service<Race_Session>().Exit_Count(), 4);
    Start_Managers();
    Build_Stage({.Adverts = true});
    // Drops the four earlier loads, so that the list holds just the exit after the restart.
    m_Scene_Loads.clear();
    HUD().PP_Pause_Exit();
    Tick();
    EXPECT_EQ(m_Scene_Loads, (std::vector<std::string>{"Scene_Main"}));
}

}  // namespace
}  // namespace hud_test
