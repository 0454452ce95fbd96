// The lobby's screens and its back rules, driven by presses on the real scene's controls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game_mgr.h"
#include "engine/render_data.h"
#include "lobby/panel_attend.h"
#include "lobby/panel_fr_bonus.h"
#include "lobby/panel_jewel_shop.h"
#include "lobby/panel_move.h"
#include "lobby/panel_random_card.h"
#include "lobby/panel_reward_alarm.h"
#include "lobby/script_main.h"
#include "lobby_fixture.h"
#include "localisation/tutorial_mgr.h"
#include "race/hud_text.h"

namespace lobby_test {
namespace {

// Walks between the title, the garage, the ready screen, the shops and the prompts by tapping
// scene paths, then reads the main script's current screen, garage view and ready state to see
// where the presses led. Each test loads a lobby of its own, and loops load a new one per case so
// that nothing carries over. Values put in the wallet or the race session by the load callback
// decide which prompts appear and whether the lobby opens on the title or in the garage. Much of
// the checking concerns back and escape: what they close first, what blocks them and which screen
// they return to.
constexpr const char* START = "UI_Main/Panel_Menu/Btn_Start";
constexpr const char* TOP_BACK = "UI_Top/Panel_Title/Btn_Back";
constexpr const char* TUNING = "PP_Carport/Panel_Menu/Btn_Tunning";
constexpr const char* NEXT = "PP_Carport/Panel_Menu/Btn_Next";
constexpr const char* READY_BACK = "PP_Match/Btn_Back";
constexpr const char* ITEM_0 = "PP_Match/Panel_Main/Panel_Items/Item_Row/Slot_0";
constexpr const char* BUY_CLOSE = "PP_Match/Panel_Buy/Btn_Close";

using Screen_Test = Lobby_Test;

// One walk through the screens: the presses, then the screen, the garage view and the ready
// sub-panel state the lobby must end in.
struct Walk {
    // Shown with a failure through SCOPED_TRACE, so it says which walk went wrong.
    const char* name;
    std::vector<std::string> presses;  // "ESC" is the escape key
    PP_TYPE screen;
    CARPORT_STATE view;
    // 0 while the ready screen shows its main panel, 1 while the buying panel is open over it.
    int ready_state;
};

TEST_F(Screen_Test, PressesAndBackLeadWhereThePlayerExpects) {
    // Many rows repeat an earlier one with one more press, so the first failing row points at the
    // press that broke. Item 0 gives ready state 1, its close button brings back 0 on the same
    // screen, and one more back leaves for the garage.
    const Walk walks[] = {
        {"the title opens the garage", {START}, PP_TYPE::CARPORT, CARPORT_STATE::STAND, 0},
        {"back from the garage shows the title", {START, TOP_BACK}, PP_TYPE::TITLE, CARPORT_STATE::STAND, 0},
        {"tuning, then back to the car choice", {START, TUNING, TOP_BACK}, PP_TYPE::CARPORT, CARPORT_STATE::STAND, 0},
        {"escape acts as back in the garage", {START, TUNING, "ESC"}, PP_TYPE::CARPORT, CARPORT_STATE::STAND, 0},
        {"an owned car goes to the ready screen", {START, NEXT}, PP_TYPE::READY, CARPORT_STATE::STAND, 0},
        {"back from ready shows the garage", {START, NEXT, READY_BACK}, PP_TYPE::CARPORT, CARPORT_STATE::STAND, 0},
        {"an item with none held opens the buying panel",
         {START, NEXT, ITEM_0},
         PP_TYPE::READY,
         CARPORT_STATE::STAND,
         1},
        {"its close button is back: it closes only the buying panel",
         {START, NEXT, ITEM_0, BUY_CLOSE},
         PP_TYPE::READY,
         CARPORT_STATE::STAND,
         0},
        {"a second back leaves ready",
         {START, NEXT, ITEM_0, BUY_CLOSE, READY_BACK},
         PP_TYPE::CARPORT,
         CARPORT_STATE::STAND,
         0},
        {"the buying panel covers the start button",
         {START, NEXT, ITEM_0, "PP_Match/Panel_Ready/Btn_Match_Start"},
         PP_TYPE::READY,
         CARPORT_STATE::STAND,
         1},
        {"escape closes the buying panel too", {START, NEXT, ITEM_0, "ESC"}, PP_TYPE::READY, CARPORT_STATE::STAND, 0},
        {"the missions button and back",
         {START, "UI_Top/Btn_Mission", "Panel_Mission/Btn_Back"},
         PP_TYPE::CARPORT,
         CARPORT_STATE::STAND,
         0},
        {"the gold counter opens the gold shop",
         {START, "UI_Top/IMG_BG_Gold"},
         PP_TYPE::GOLD_SHOP,
         CARPORT_STATE::STAND,
         0},
        {"the gold shop without a target closes to the garage",
         {START, "UI_Top/IMG_BG_Gold", "ESC"},
         PP_TYPE::CARPORT,
         CARPORT_STATE::STAND,
         0},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        // Drops what the previous walk logged, so that each walk is judged on its own messages.
        m_Log.clear();
        // With none of item 0 held, pressing its slot opens the buying panel, which several of the
        // walks rely on.
        Load_Lobby([](Game_MGR& game) { game.Set_Item(0, 0); });
        for (const std::string& press : walk.presses) {
            // Lets the last transition finish before the next press, so a walk tests where presses
            // lead and not how they behave halfway through a glide.
            Settle();
            if (press == "ESC")
                Escape();
            else
                Tap(press);
        }
        Settle();
        EXPECT_EQ(main().m_PP_TYPE_Current, walk.screen);
        EXPECT_EQ(main().Carport_State, walk.view);
        EXPECT_EQ(main().m_Ready_State, walk.ready_state);
        EXPECT_EQ(Missing_Report(), "");
    }
}

TEST_F(Screen_Test, EachScreenShowsItsRootsAndHidesTheOthers) {
    Load_Lobby();
    EXPECT_TRUE(Active("UI_Main/Panel_Menu/Btn_MoreGame"));
    EXPECT_FALSE(Active("UI_Top"));
    EXPECT_FALSE(Active("PP_Carport"));
    Tap(START);
    // Checked straight after the tap, without Settle: the panels must switch at once, even if the
    // camera is still moving.
    EXPECT_FALSE(Active("UI_Main"));
    EXPECT_TRUE(Active("UI_Top"));
    EXPECT_TRUE(Active("PP_Carport/Panel_Display"));
    EXPECT_EQ(Text_At("UI_Top/Panel_Title/Text_Title"), "Garage");
    Tap(TUNING);
    EXPECT_FALSE(Active("PP_Carport/Panel_Select"));
    EXPECT_TRUE(Active("PP_Carport/Panel_Ability"));
    EXPECT_TRUE(Active("PP_Carport/Panel_Skin/Skin_Car_0"));
    EXPECT_FALSE(Active("PP_Carport/Panel_Skin/Skin_Car_1")) << "only the car on show has its skins listed";
    EXPECT_FALSE(Active("UI_Top/Btn_Mission"));
    Tap(TOP_BACK);
    // Back from tuning leads to the car choice; from there Next opens the ready screen because the
    // car on show is owned.
    Tap(NEXT);
    EXPECT_TRUE(Active("PP_Match/Panel_Ready/Btn_Match_Start"));
    EXPECT_FALSE(Active("UI_Top"));
    EXPECT_FALSE(Active("PP_Carport"));
}

TEST_F(Screen_Test, BackDoesNothingWhileAnAdvertHoldsTheInput) {
    Load_Lobby();
    Tap(START);
    Tap(TUNING);
    // The input stays held until this token is released, so both ways of going back are tried in
    // between.
    Input_Lock::Token advert = runtime().service<Input_Lock>().Hold();
    Tap(TOP_BACK);
    Escape();
    EXPECT_EQ(main().Carport_State, CARPORT_STATE::TUNNING);
    advert.Release();
    // The same press works once the token is gone, which shows that the hold was what stopped it.
    Tap(TOP_BACK);
    EXPECT_EQ(main().Carport_State, CARPORT_STATE::STAND);
}

TEST_F(Screen_Test, BackDuringABoxOpeningDoesNothing) {
    Load_Lobby();
    Tap(START);
    Tap("UI_Top/Btn_Random_Card");
    ASSERT_EQ(main().m_PP_TYPE_Current, PP_TYPE::RANDOM_CARD);
    // Set by hand, so the test needs neither stars nor a real box. While it is true, both the back
    // button and escape must be ignored.
    main().m_Ctr_Random_Card->m_bIs_Selection = true;
    Tap("Panel_Random_Card/Btn_Back");
    Escape();
    EXPECT_EQ(main().m_PP_TYPE_Current, PP_TYPE::RANDOM_CARD);
    main().m_Ctr_Random_Card->m_bIs_Selection = false;
    Escape();
    EXPECT_EQ(main().m_PP_TYPE_Current, PP_TYPE::CARPORT);
}

TEST_F(Screen_Test, BackInTheGarageClosesAnOpenBonusPanelFirst) {
    // Rewards have to be due for the bonus panel to appear. The attendance popup comes first and
    // must be answered before the start button is pressed.
    Load_Lobby({}, 7, /*Rewards_Due=*/true);
    Tap("Panel_Attend/Button_OK");
    Tap(START);
    ASSERT_TRUE(main().m_PP_FE_Bonus->CHK_Visible());
    // Pressed too early on purpose: the panel must stay, and the lobby must not fall back to the
    // title either.
    Escape();
    EXPECT_TRUE(main().m_PP_FE_Bonus->Get_Visible()) << "back waits for the bonus's animation";
    Run(1.0f);
    Escape();
    EXPECT_FALSE(main().m_PP_FE_Bonus->Get_Visible());
    EXPECT_EQ(main().m_PP_TYPE_Current, PP_TYPE::CARPORT);
    // Shown again by hand, with the touch flag set directly so that the press counts without
    // waiting for the animation.
    main().m_PP_FE_Bonus->Set_Visible(true);
    main().m_PP_FE_Bonus->m_bTouch = true;
    Tap("Panel_FR_Bonus/Btn_Back");  // the panel's own close button is the same back
    EXPECT_FALSE(main().m_PP_FE_Bonus->Get_Visible());
    EXPECT_EQ(main().m_PP_TYPE_Current, PP_TYPE::CARPORT);
    // With the bonus panel closed, back has its usual meaning again and leaves the garage.
    Tap(TOP_BACK);
    EXPECT_EQ(main().m_PP_TYPE_Current, PP_TYPE::TITLE);
}

// A shop reached through the shortage prompt from the ready screen goes back there; the
// target is used up, so the same shop opened later from the garage's counter closes to the
// garage.
TEST_F(Screen_Test, AShopReturnsToTheScreenThatSentItThere_Once) {
    Load_Lobby([](Game_MGR& game) {
        game.Set_Item(0, 0);
        // One below the turbo's price of 20, so buying leads to the shortage prompt.
        game.Jewel(19);
    });
    Tap(START);
    Tap(NEXT);
    Tap(ITEM_0);
    Tap("PP_Match/Panel_Buy/Btn_Buy");  // 19 jewels for a 20-jewel turbo
    // The later taps need the prompt, so the test stops here if it did not come up.
    ASSERT_TRUE(main().m_Ctr_Panel_Move->Get_Visible());
    EXPECT_EQ(main().m_Ctr_Panel_Move->m_GO, Panel_Move::GO_JEWEL_SHOP);
    Tap("Panel_Move/Btn_Yes");
    ASSERT_EQ(main().m_PP_TYPE_Current, PP_TYPE::JEWEL_SHOP);
    Tap("Panel_Jewel_Shop/Btn_Back");
    EXPECT_EQ(main().m_PP_TYPE_Current, PP_TYPE::READY);
    EXPECT_TRUE(Active("PP_Match/Panel_Main")) << "the ready screen's main panel";

    Tap(READY_BACK);
    // The same shop, now opened from the garage. A target left over from the first visit would
    // send the player to the ready screen instead.
    Tap("UI_Top/IMG_BG_Jewel");
    ASSERT_EQ(main().m_PP_TYPE_Current, PP_TYPE::JEWEL_SHOP);
    Tap("Panel_Jewel_Shop/Btn_Back");
    EXPECT_EQ(main().m_PP_TYPE_Current, PP_TYPE::CARPORT);
    // NONE means that no return target is stored; the shop then closes to the garage.
    EXPECT_EQ(main().m_Ctr_Jewel_Shop->m_PP_TYPE, PP_TYPE::NONE);
}

TEST_F(Screen_Test, ThePromptsNoButtonAndBackBothReturnToTheAskingScreen) {
    // Both ways out must end in the same state, each tried from a new lobby.
    for (const char* leave : {"Panel_Move/Btn_No", "ESC"}) {
        SCOPED_TRACE(leave);
        Load_Lobby([](Game_MGR& game) {
            game.Set_Item(0, 0);
            game.Jewel(19);
        });
        Tap(START);
        Tap(NEXT);
        Tap(ITEM_0);
        Tap("PP_Match/Panel_Buy/Btn_Buy");
        ASSERT_EQ(main().m_PP_TYPE_Current, PP_TYPE::MOVE);
        if (std::string(leave) == "ESC")
            Escape();
        else
            Tap(leave);
        EXPECT_EQ(main().m_PP_TYPE_Current, PP_TYPE::READY);
        EXPECT_FALSE(main().m_Ctr_Panel_Move->Get_Visible());
        EXPECT_TRUE(Active("PP_Match/Panel_Main"));
        // Coming back shows the ready screen's main panel; the buying panel that raised the prompt
        // does not reopen.
        EXPECT_FALSE(Active("PP_Match/Panel_Buy"));
    }
}

TEST_F(Screen_Test, TheExitPopupHidesTheShowCarAndNoBringsItBack) {
    Load_Lobby();
    ASSERT_NE(main().m_Car_Show_GO, nullptr);
    Escape();  // on the title, escape asks to quit
    EXPECT_TRUE(Active("PP_Exit/Btn_Yes"));
    // The car's own flag is read here, not the combined state of its parents, so the popup must
    // have switched off the car itself.
    EXPECT_FALSE(main().m_Car_Show_GO->active_self());
    Tap("PP_Exit/Btn_No");
    EXPECT_TRUE(main().m_Car_Show_GO->active_self());
    EXPECT_TRUE(Active("UI_Main"));
    Escape();
    Tap("PP_Exit/Btn_Yes");
    // Confirming only raises a flag on the application, which lets the test go on and read it.
    EXPECT_TRUE(runtime().application().quit_requested);
}

TEST_F(Screen_Test, NextWithACarNotOwnedStaysButFinishesTheTutorialStep) {
    Load_Lobby();
    Tap(START);
    // The step must still be open here, or the change to 1 below would prove nothing.
    ASSERT_EQ(Tutorial_MGR::Instance->Tuto_Btn_Cargo(), 0);
    EXPECT_TRUE(Active("PP_Carport/Panel_Menu/Btn_Next/Tuto_Effect(Clone)"));
    // This car is not owned by the player in this lobby, so Next must refuse to leave the garage.
    Tap("PP_Carport/Panel_Select/Scroll/Car_List/Car_4");
    Tap(NEXT);
    EXPECT_EQ(main().m_PP_TYPE_Current, PP_TYPE::CARPORT);
    // The step counts the press and not its success: it goes from 0 to 1 although the screen
    // stayed the same, and the hint on the button goes with it.
    EXPECT_EQ(Tutorial_MGR::Instance->Tuto_Btn_Cargo(), 1);
    EXPECT_FALSE(Active("PP_Carport/Panel_Menu/Btn_Next/Tuto_Effect(Clone)"));
}

TEST_F(Screen_Test, GlidesEndExactlyOnTheirPoses) {
    Load_Lobby();
    Tap(START);
    Settle();
    Tap(NEXT);
    Settle();
    // A reference to the live transform, so every later read gives the camera's position at that
    // moment.
    const engine::Transform& eye = main().m_Camera_Sub->transform();
    // Compared for equality and not for closeness: a glide has to land on its target pose, since
    // stopping a little short would fail here.
    EXPECT_EQ(eye.position(), main().m_Camera_Sub_Ready_Pos);
    Tap(READY_BACK);
    // The two glides have separate flags: this one for ready to garage, m_IsCamera_Sub_Change for
    // garage to title.
    EXPECT_EQ(main().m_IsCamera_Sub_Change2, 1) << "ready to garage glides";
    Settle();
    EXPECT_EQ(eye.position(), main().m_Camera_Sub_Car_Pos);
    Tap(TOP_BACK);
    EXPECT_EQ(main().m_IsCamera_Sub_Change, 1) << "garage to title glides";
    // A few frames must not be enough to arrive; a camera that jumped to the title would be caught
    // here.
    Tick(5);
    EXPECT_NE(eye.position(), main().m_Camera_Sub_Title_Pos) << "a glide takes frames";
    Settle();
    EXPECT_EQ(eye.position(), main().m_Camera_Sub_Title_Pos);
    EXPECT_EQ(main().m_Camera_Sub_Rol_Curr, main().m_Camera_Sub_Title_Rol);
}

TEST_F(Screen_Test, ThePlayersPictureAnswersAPressWithTheRacesDriven) {
    Load_Lobby([](Game_MGR& game) { game.Play_Count(12); });
    // The notice must be hidden beforehand, so that its appearance can only come from the press.
    ASSERT_FALSE(Active("Text_Notice"));
    Tap("UI_Main/Panel_Profile/IMG_Pic");
    ASSERT_TRUE(Active("Text_Notice"));
    EXPECT_EQ(Text_At("Text_Notice/Text"), Language_Text(text_row::Profile_Races) + "12");
    EXPECT_EQ(main().m_PP_TYPE_Current, PP_TYPE::TITLE) << "the title stays";
}

// --- coming back from a race -------------------------------------------------------------------------

TEST_F(Screen_Test, ARaceRewardShowsOnceInTheGarage) {
    Load_Lobby([](Game_MGR& game) {
        Race_Session& race = game.runtime().service<Race_Session>();
        race.Begin();
        // This value is what opens the lobby in the garage. A session that has only begun still
        // opens on the title, as the test for missing notices below shows.
        race.Scene_Type = 2;
        race.Hand_Over_Reward(1234);
    });
    EXPECT_EQ(main().m_PP_TYPE_Current, PP_TYPE::CARPORT);
    EXPECT_EQ(main().Carport_State, CARPORT_STATE::STAND);
    ASSERT_TRUE(main().m_Panel_Reward_Alarm->Get_Visible());
    EXPECT_EQ(main().m_Panel_Reward_Alarm->m_Type, REWARD_ALARM_TYPE::GOLD);
    EXPECT_EQ(Text_At("Panel_Reward_Alarm/Text_Amount"), "+1234");
    // Showing the notice uses up the handover: the gold is 0, the came-back flag is down and
    // Scene_Type is 1 again, so the same reward cannot be announced twice.
    EXPECT_EQ(runtime().service<Race_Session>().Reward_Gold(), 0);
    EXPECT_FALSE(runtime().service<Race_Session>().Race_Came_Back());
    EXPECT_EQ(runtime().service<Race_Session>().Scene_Type, 1);
    Run(3.0f);
    EXPECT_FALSE(main().m_Panel_Reward_Alarm->Get_Visible()) << "the notice goes by itself";
}

// The lobby comes up straight in the garage: no frame shows the title's camera or a glide from it.
TEST_F(Screen_Test, BackFromARaceTheFirstFrameShowsTheGaragesCamera) {
    Load_Lobby([](Game_MGR& game) {
        Race_Session& race = game.runtime().service<Race_Session>();
        race.Begin();
        race.Scene_Type = 2;
    });
    // Nothing settles between the load and these checks, so the camera must already be in place
    // and not on its way.
    const engine::Transform& eye = main().m_Camera_Sub->transform();
    EXPECT_EQ(eye.position(), main().m_Camera_Sub_Car_Pos);
    EXPECT_EQ(main().m_IsCamera_Sub_Change, 0) << "no glide from the title";
    EXPECT_FALSE(Active("UI_Main"));
    Tap(TOP_BACK);
    EXPECT_EQ(main().m_IsCamera_Sub_Change, 1) << "the garage glides back to the title as usual";
    Settle();
    EXPECT_EQ(eye.position(), main().m_Camera_Sub_Title_Pos);
}

TEST_F(Screen_Test, NoRewardNoticeWithoutARaceOrWithoutGold) {
    // A notice needs both a race that came back and gold to announce. Each case leaves one out:
    // 500 gold without a race, then a race with 0 gold.
    const std::function<void(Game_MGR&)> starts[] = {
        [](Game_MGR& game) {  // not back from a race
            game.runtime().service<Race_Session>().Hand_Over_Reward(500);
        },
        [](Game_MGR& game) {
            game.runtime().service<Race_Session>().Begin();
            game.runtime().service<Race_Session>().Hand_Over_Reward(0);
        },
    };
    for (const auto& start : starts) {
        Load_Lobby(start);
        EXPECT_FALSE(main().m_Panel_Reward_Alarm->Get_Visible());
        // The 500 gold of the first case must not stay behind either, or a later visit could
        // announce it.
        EXPECT_EQ(runtime().service<Race_Session>().Reward_Gold(), 0);
        EXPECT_EQ(main().m_PP_TYPE_Current, PP_TYPE::TITLE);
    }
}

}  // namespace
}  // namespace lobby_test

namespace lobby_test {
namespace {

TEST_F(Screen_Test, TheMoreGamesButtonsOpenTheirStorePages) {
    Load_Lobby();
    Tap("UI_Main/Panel_Menu/Btn_MoreGame");
    Escape();
    Tap("PP_Exit/Btn_MoreGames");
    // Addresses are recorded in the order of the presses: the title's button first, then the one
    // in the exit popup.
    const std::vector<std::string>& opened = runtime().application().opened_addresses;
    // Stops the test before the two entries are read if either press recorded nothing.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], Game_MGR::ADDRESS_JB) << "no banners configured: the maker's other game";
    EXPECT_EQ(opened[1], Game_MGR::ADDRESS_MOREGAMES);
}

TEST_F(Screen_Test, ALinkThatNothingCanOpenSaysSoAndOneThatOpensSaysNothing) {
    for (const bool browser : {false, true}) {
        SCOPED_TRACE(browser ? "with a browser" : "without a browser");
        // A new lobby for each round, so the notice of the first round cannot be mistaken for one
        // in the second.
        Load_Lobby();
        // Reporting true means that the address was opened. The other round leaves the opener as
        // the lobby set it up, and there the link fails.
        if (browser) runtime().application().address_opener = [](const std::string&) { return true; };
        Tap("UI_Main/Panel_Menu/Btn_MoreGame");
        EXPECT_EQ(Active("Text_Notice"), !browser);
        if (!browser) {
            EXPECT_EQ(Text_At("Text_Notice/Text"), Language_Text(text_row::No_Browser));
        }
    }
}

}  // namespace
}  // namespace lobby_test

namespace lobby_test {
namespace {

// On the title, escape closes whichever popup covers it; with none, it asks to quit.
TEST_F(Screen_Test, EscapeOnTheTitleClosesItsPopups) {
    // Each row pairs a title button with the popup it opens. The exit popup is included because
    // escape opens it as well, and must close it the second time.
    const struct {
        const char* open;
        const char* popup;
    } popups[] = {
        {"UI_Main/Btn_Attend", "Panel_Attend"}, {"UI_Main/Btn_Setting", "PP_Setting"}, {"UI_Main/Btn_Exit", "PP_Exit"}};
    for (const auto& p : popups) {
        SCOPED_TRACE(p.popup);
        Load_Lobby();
        Tap(p.open);
        EXPECT_TRUE(Active(p.popup));
        // The popup hides the title's controls, so closing it has to bring them back as well.
        EXPECT_FALSE(Active("UI_Main"));
        EXPECT_EQ(main().m_PP_TYPE_Current, PP_TYPE::TITLE) << "a popup is no screen of its own";
        Escape();
        EXPECT_FALSE(Active(p.popup));
        EXPECT_TRUE(Active("UI_Main/Panel_Menu/Btn_Start"));
        // Escape on the exit popup counts as no: it closes the question and must not ask the
        // application to quit.
        EXPECT_FALSE(runtime().application().quit_requested);
    }
}

}  // namespace
}  // namespace lobby_test
