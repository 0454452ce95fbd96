// Buying in the garage: cars for gold, skins for gold, jewels or an advert, upgrades with their
// limits, and the buy celebration's tap rules.
#include <gtest/gtest.h>

#include <string>

#include "core/game_mgr.h"
#include "engine/render_data.h"
#include "lobby/panel_ability_ctr.h"
#include "lobby/panel_move.h"
#include "lobby/script_main.h"
#include "lobby_fixture.h"
#include "race/hud_text.h"
#include "race/race_services.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/layout.h"

namespace lobby_test {
namespace {

// These paths leave out the Canvas root. Direct calls to runtime().find have to put it in front.
constexpr const char* START = "UI_Main/Panel_Menu/Btn_Start";
constexpr const char* TUNING = "PP_Carport/Panel_Menu/Btn_Tunning";
constexpr const char* BUY_CAR = "PP_Carport/Panel_Menu/Group_Buy/Btn_Buy_Car";
constexpr const char* BUY_SKIN = "PP_Carport/Panel_Skin/Btn_Buy_Skin";

std::string Car(int car) { return "PP_Carport/Panel_Select/Scroll/Car_List/Car_" + std::to_string(car); }
std::string Skin(int car, int skin) {
    return "PP_Carport/Panel_Skin/Skin_Car_" + std::to_string(car) + "/Skin_List/Skin_" + std::to_string(skin);
}
std::string Upgrade(const char* row) { return std::string("PP_Carport/Panel_Ability/Row_") + row + "/Btn_Upgrade"; }

// Adverts that either cannot be shown or are shown and wait for the test to report the result.
class Test_Adverts final : public Race_Adverts {
public:
    // Off by default, so a test that leaves it alone gets the case of no advert to show.
    bool can_show = false;
    int shown = 0;
    bool Is_Loaded() const override { return can_show; }
    // Counts just the adverts that were accepted, whatever the reward type. Returning true
    // promises a result later, and nothing here sends it: the test must report it itself.
    bool UserChoseToWatchAd(REWARD_AD_TYPE) override {
        if (can_show) ++shown;
        return can_show;
    }
    bool Is_Loaded_Interstitial() const override { return false; }
    void Banner_Hide() override {}
};

// Brings the lobby to the garage with a chosen balance, so that a test can set the gold or jewels
// to exactly a price or one below it.
class Buying_Test : public Lobby_Test {
protected:
    // The garage on car `car` (owned when `owned`), with this much gold and jewels.
    void Open_Garage(int car, bool owned, int gold, int jewel) {
        // The callback copies the arguments and sets up ownership and balances on the game data.
        // Loops over cases call this again for each case, which gives each one its own balance.
        Load_Lobby([=](Game_MGR& game) {
            if (owned) game.Buy_Car(car);
            game.Gold(gold);
            game.Jewel(jewel);
        });
        // The car list belongs to the garage, so the change of view has to settle before a car in
        // it is tapped.
        Tap(START);
        Settle();
        Tap(Car(car));
    }
    // The celebration from its start to the moment it waits for a tap.
    void Celebration_To_Tap() {
        // The limit of 600 frames turns a celebration that never asks for a tap into a failure
        // instead of an endless loop. The assertion ends just this helper, and the calling test
        // goes on after it.
        for (int frame = 0; frame < 600 && !main().m_bBuy_Action_Touch; ++frame) Tick();
        ASSERT_TRUE(main().m_bBuy_Action_Touch);
    }
};

// One gold below the price of 30000. The prompt must point to the gold shop and remember the
// garage as the place it was opened from, while gold, ownership and the celebration stay
// untouched.
TEST_F(Buying_Test, ACarWithTooLittleGoldOffersTheGoldShopAndChargesNothing) {
    Open_Garage(1, false, 29999, 40);
    Tap(BUY_CAR);
    EXPECT_TRUE(main().m_Ctr_Panel_Move->Get_Visible());
    EXPECT_EQ(main().m_Ctr_Panel_Move->m_GO, Panel_Move::GO_GOLD_SHOP);
    EXPECT_EQ(main().m_Ctr_Panel_Move->m_PP_TYPE, PP_TYPE::CARPORT);
    EXPECT_EQ(game().Gold(), 29999);
    EXPECT_FALSE(game().IsMyCar(1));
    EXPECT_FALSE(main().m_bBuy_Action);
    EXPECT_EQ(Text_At("Panel_Move/IMG_Panel/Text_Message"), "Not enough Gold!\nGo to the Gold Shop?");
}

TEST_F(Buying_Test, ACarWithExactlyEnoughGoldLeavesNoneAndCelebrates) {
    Open_Garage(1, false, 30000, 40);
    // Looking at car 1 in the garage leaves car 0 selected. The selection moves to car 1 with the
    // purchase, as checked after the tap.
    EXPECT_EQ(game().Select_Car(), 0) << "a car not owned is only on show";
    EXPECT_EQ(Text_At("PP_Carport/Panel_Menu/Group_Buy/Text_Price"), "30000");
    EXPECT_TRUE(Active("PP_Carport/IMG_Lock"));
    Tap(BUY_CAR);
    // 30000 - 30000 = 0: a balance equal to the price is enough.
    EXPECT_EQ(game().Gold(), 0);
    EXPECT_TRUE(game().IsMyCar(1));
    EXPECT_EQ(game().Select_Car(), 1);
    EXPECT_TRUE(main().m_bBuy_Action);
    EXPECT_FALSE(Active("UI_Top")) << "the celebration hides the top bar";
    EXPECT_FALSE(Active("PP_Carport/Panel_Select/Scroll/Car_List/Car_1/Lock"));
    Celebration_To_Tap();
    // The name and bonus are read once the celebration waits for its tap, when its panel is up.
    EXPECT_EQ(Text_At("Panel_Buy_Car/Text_Name"), game().Get_Name(1));
    EXPECT_EQ(Text_At("Panel_Buy_Car/Text_Bonus_Rate"), "Distance Bonus\n+5%");
}

// Three taps on the same panel: two come too early and must change nothing, and the third comes
// once m_bBuy_Action_Touch is set. State 1 stands for the part up to that tap, state 0 for the way
// back.
TEST_F(Buying_Test, OnlyATapAfterTheFlashEndsTheCelebration) {
    Open_Garage(1, false, 30000, 40);
    Tap(BUY_CAR);
    Tap("Panel_Buy_Car");  // while the camera swings out
    EXPECT_TRUE(main().m_bBuy_Action);
    EXPECT_EQ(main().m_Buy_Action.s_Buy_Action_State, 1);
    // Ticks until the white panel exists, so that the next tap falls within the flash rather than
    // at a guessed frame.
    for (int frame = 0; frame < 600 && !runtime().find("Canvas/Panel_Buy_Car/Panel_White"); ++frame) Tick();
    Tap("Panel_Buy_Car");  // while the screen is white
    EXPECT_EQ(main().m_Buy_Action.s_Buy_Action_State, 1);
    Celebration_To_Tap();
    Tap("Panel_Buy_Car");
    EXPECT_EQ(main().m_Buy_Action.s_Buy_Action_State, 0) << "the camera swings back";
    EXPECT_FALSE(Active("Panel_Buy_Car"));
    Settle();
    // Checked after Settle because the way back takes frames of its own: the state is already 0
    // while the camera is still moving.
    EXPECT_FALSE(main().m_bBuy_Action);
    EXPECT_TRUE(Active("UI_Top"));
    EXPECT_TRUE(Active("PP_Carport"));
    // An exact comparison: the camera must end on the stored position itself, not merely close to
    // it, or repeated purchases could let it drift.
    EXPECT_EQ(main().m_Camera_Sub->transform().position(), main().m_Camera_Sub_Car_Pos);
    EXPECT_EQ(Text_At("UI_Top/IMG_BG_Gold/Text_Value"), "0");
}

// One purchase attempt, with the balances before and after. Both currencies are listed so that a
// charge to the wrong one shows up.
struct Skin_Case {
    const char* name;
    int car, skin, gold, jewel;
    bool bought;
    int gold_after, jewel_after;
    SHOP_OFFER shop_offered;  // NONE: no prompt
};

TEST_F(Buying_Test, SkinsCostGoldOrJewelsAndTooLittleOffersTheShop) {
    // Car 1 costs 30000: its skin 1 costs 6000 gold, skin 3 40 jewels.
    const Skin_Case cases[] = {
        {"skin 1 with exactly its gold", 1, 1, 6000, 5, true, 0, 5, SHOP_OFFER::NONE},
        {"skin 1 one gold short", 1, 1, 5999, 500, false, 5999, 500, Panel_Move::GO_GOLD_SHOP},
        {"skin 3 with exactly its jewels", 1, 3, 100, 40, true, 100, 0, SHOP_OFFER::NONE},
        {"skin 3 one jewel short", 1, 3, 99999, 39, false, 99999, 39, Panel_Move::GO_JEWEL_SHOP},
    };
    // The two cases that fall short hold plenty of the other currency (500 jewels, 99999 gold), so
    // paying with the wrong one would be noticed. The garage is opened afresh for each case.
    for (const Skin_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open_Garage(c.car, true, c.gold, c.jewel);
        Tap(TUNING);
        Tap(Skin(c.car, c.skin));
        EXPECT_TRUE(Active(BUY_SKIN)) << "a skin not owned can be bought";
        // Read after the garage is set up, so the difference counts this purchase alone.
        const int skins_before = game().Get_Mission_Count(5);
        Tap(BUY_SKIN);
        EXPECT_EQ(game().Get_Skin(c.car, c.skin) == 1, c.bought);
        EXPECT_EQ(game().Gold(), c.gold_after);
        EXPECT_EQ(game().Jewel(), c.jewel_after);
        EXPECT_EQ(game().Get_Mission_Count(5), skins_before + (c.bought ? 1 : 0));
        EXPECT_EQ(main().m_bBuy_Action, c.bought);
        EXPECT_EQ(main().m_Ctr_Panel_Move->Get_Visible(), c.shop_offered != SHOP_OFFER::NONE);
        if (c.shop_offered != SHOP_OFFER::NONE) {
            EXPECT_EQ(main().m_Ctr_Panel_Move->m_GO, c.shop_offered);
        }
        if (c.bought) {
            // A bought skin is put on at once, without a further tap.
            EXPECT_EQ(game().Get_Select_Skin(c.car), c.skin);
        }
    }
}

// In the tuning view the lock of a skin not owned stands clear of every upgrade button.
TEST_F(Buying_Test, ALockedSkinsLockLeavesTheUpgradeButtonsFree) {
    // With the car owned and plenty of gold, the upgrade rows are in normal use while the skin on
    // show is locked.
    Open_Garage(1, true, 999999, 999);
    Tap(TUNING);
    Settle();
    Tap(Skin(1, 1));
    Settle();
    ASSERT_TRUE(Active("PP_Carport/IMG_Lock"));
    const ui::ScreenRect lock = ui::layout_of(*runtime().find("Canvas/PP_Carport/IMG_Lock")).screen_rect();
    int buttons = 0;
    for (const auto& object : runtime().objects()) {
        // Buttons that are hidden cannot be covered, so they are left out of both the check and
        // the count.
        if (object->name() != "Btn_Upgrade" || !object->active_in_hierarchy()) continue;
        ++buttons;
        const ui::ScreenRect button = ui::layout_of(*object).screen_rect();
        // Two rectangles are apart when one ends before the other begins on at least one axis.
        // Edges that touch count as apart: a lock ending at x = 100 clears a button starting at
        // 100.
        const bool apart = lock.max.x <= button.min.x || button.max.x <= lock.min.x || lock.max.y <= button.min.y ||
                           button.max.y <= lock.min.y;
        EXPECT_TRUE(apart) << object->transform().parent()->object().name();
    }
    // Without this count the loop would also pass if it found no button at all, for example after
    // a rename.
    EXPECT_EQ(buttons, 5);
}

TEST_F(Buying_Test, TheFirstAndTheBoxOnlySkinsCannotBeBoughtWithTheButton) {
    Open_Garage(1, true, 999999, 999);
    Tap(TUNING);
    Tap(Skin(1, 4));
    ASSERT_TRUE(Active(BUY_SKIN));
    // The button for skin 4 is shown but switched off, with the name of the box in place of a
    // price.
    EXPECT_FALSE(runtime().find("Canvas/" + std::string(BUY_SKIN))->get<ui::Button>()->interactable());
    EXPECT_EQ(Text_At(std::string(BUY_SKIN) + "/Text_Price"), "Star Box");
    // Calls the handler directly, past the button that is switched off. The handler must refuse by
    // itself, as the skin count here and the gold at the end confirm.
    main().Btn_PP_Buy_Skin();
    EXPECT_EQ(game().Get_Skin(1, 4), 0);
    Tap(Skin(1, 0));
    EXPECT_FALSE(Active(BUY_SKIN)) << "an owned skin has no buy button";
    EXPECT_EQ(game().Gold(), 999999);
}

// Skins 1 and 2 of car 0 come by advert: an advert watched to the end grants the skin, costs
// nothing and counts for the skins mission (counter 5) like a bought skin.
TEST_F(Buying_Test, AnAdvertSkinCountsForTheSkinsMissionAndCostsNothing) {
    Test_Adverts adverts;
    adverts.can_show = true;
    Open_Garage(0, true, 5000, 40);
    Race_Services& services = runtime().service<Race_Services>();
    Race_Adverts* const run_adverts = services.Adverts;
    // The service holds a plain pointer to an object on this test's stack. The former adverts must
    // be put back before the test returns, or the pointer would outlive its object.
    services.Adverts = &adverts;
    Tap(TUNING);
    Tap(Skin(0, 1));
    const int skins_before = game().Get_Mission_Count(5);
    Tap(BUY_SKIN);
    ASSERT_EQ(adverts.shown, 1);
    // Plays the part of the finished advert. A result of 1 means it was watched to the end, and
    // that alone grants the skin.
    main().Reward_AD_Result(1);
    EXPECT_EQ(game().Get_Skin(0, 1), 1);
    EXPECT_EQ(game().Get_Mission_Count(5), skins_before + 1);
    EXPECT_EQ(game().Gold(), 5000);
    EXPECT_EQ(game().Jewel(), 40);
    services.Adverts = run_adverts;
}

TEST_F(Buying_Test, AnAdvertSkinThatCannotBeShownReleasesTheInputAndSaysSo) {
    Test_Adverts adverts;
    // No skin is charged or granted here: can_show stays false, so the request is turned down on
    // the spot.
    Open_Garage(0, true, 5000, 40);
    Race_Services& services = runtime().service<Race_Services>();
    Race_Adverts* const run_adverts = services.Adverts;
    services.Adverts = &adverts;
    Tap(TUNING);
    Tap(Skin(0, 1));
    Tap(BUY_SKIN);
    EXPECT_TRUE(runtime().service<Input_Lock>().Open()) << "no advert, so no result will come to open the lock";
    EXPECT_TRUE(Active("Text_Notice"));
    EXPECT_EQ(Text_At("Text_Notice/Text"), Language_Text(text_row::Ad_Unavailable));
    EXPECT_EQ(game().Get_Skin(0, 1), 0);
    EXPECT_TRUE(Active(BUY_SKIN)) << "it can be tried again";
    // The notice goes away by itself within these 2.5 seconds.
    Run(2.5f);
    EXPECT_FALSE(Active("Text_Notice"));
    services.Adverts = run_adverts;
}

TEST_F(Buying_Test, AnAdvertSkinIsGrantedOnlyWhenTheAdvertPays) {
    // -1 stands for an advert that does not pay and 1 for one that does. Both must open the input
    // lock again.
    for (int result : {-1, 1}) {
        SCOPED_TRACE(result);
        Test_Adverts adverts;
        adverts.can_show = true;
        Open_Garage(0, true, 5000, 40);
        Race_Services& services = runtime().service<Race_Services>();
        Race_Adverts* const run_adverts = services.Adverts;
        services.Adverts = &adverts;
        Tap(TUNING);
        Tap(Skin(0, 2));
        Tap(BUY_SKIN);
        EXPECT_EQ(adverts.shown, 1);
        EXPECT_FALSE(runtime().service<Input_Lock>().Open()) << "locked while the advert runs";
        // The result goes through the service this time, under the type SHOP_JEWEL, and a frame
        // runs before its effects are checked.
        services.Report_Reward(REWARD_AD_TYPE::SHOP_JEWEL, result);
        Tick();
        EXPECT_TRUE(runtime().service<Input_Lock>().Open());
        EXPECT_EQ(game().Get_Skin(0, 2), result == 1 ? 1 : 0);
        EXPECT_EQ(main().m_bBuy_Action, result == 1);
        EXPECT_EQ(game().Gold(), 5000) << "the advert route charges nothing";
        // The run with -1 is the telling one: the skin is still not owned, and a late success must
        // not grant it. After a result of 1 the skin is already there.
        services.Report_Reward(REWARD_AD_TYPE::SHOP_JEWEL, 1);  // a later result is not this skin's
        EXPECT_EQ(game().Get_Skin(0, 2), result == 1 ? 1 : 0);
        services.Adverts = run_adverts;
    }
}

TEST_F(Buying_Test, UpgradesFollowTheGoldAndStopAtTheLimit) {
    // Car 0: every ability from level 0 to its limit 9; the booster's next level costs 500.
    Open_Garage(0, true, 500, 40);
    // Set before the tuning view opens, so that the panel is drawn with this row already at its
    // limit.
    game().Set_Ability_Lv(0, 0, 9);  // speed at its limit
    Tap(TUNING);
    Panel_Ability_Ctr& panel = *main().m_PAC;
    const Upgrade_Info& speed = panel.Upgrade_List[0];
    // A row at its limit is switched off, loses its coin and fades to half opacity.
    EXPECT_FALSE(speed.m_Btn->interactable());
    EXPECT_FALSE(speed.m_IMG_Coin->active_self());
    EXPECT_FLOAT_EQ(speed.m_Btn->get<ui::Image>()->color.a, 0.5f);
    // Ties the 500 gold given above to the price in the game's data. If the price changed, the
    // test would stop here instead of failing on the button states below.
    ASSERT_EQ(game().Get_Ability_Price(1, 2), 500);
    EXPECT_TRUE(panel.Upgrade_List[2].m_Btn->interactable()) << "exactly affordable";
    EXPECT_FALSE(panel.Upgrade_List[0].m_Btn->interactable());

    Tap(Upgrade("BOOSTER"));
    EXPECT_EQ(game().Gold(), 0);
    EXPECT_EQ(game().Get_Ability_Lv(0, 2), 1);
    EXPECT_EQ(game().Get_Mission_Count(4), 1);
    // The level on screen counts from one: the stored level 1 reads as 2.
    EXPECT_EQ(Text_At("PP_Carport/Panel_Ability/Row_BOOSTER/Text_Lv"), "Lv. 2");
    for (const Upgrade_Info& row : panel.Upgrade_List) EXPECT_FALSE(row.m_Btn->interactable()) << "no gold left";

    main().Refresh_Gold();
    // Gold is written straight to the game data, so the refresh after it is what brings the rows
    // up to date. Row 1 comes back on, while row 0 stays off because of its limit.
    game().Gold(1000000);
    main().Refresh_Gold();
    EXPECT_FALSE(speed.m_Btn->interactable()) << "a row at its limit stays off whatever the gold";
    EXPECT_TRUE(panel.Upgrade_List[1].m_Btn->interactable());
}

TEST_F(Buying_Test, AnUpgradeShortOfGoldOffersTheGoldShopAndComesBackToTuning) {
    Open_Garage(0, true, 499, 40);
    Tap(TUNING);
    // At 499 gold the row's button is off, so the handler is called directly. It must check the
    // price itself and open the prompt instead of charging.
    main().m_PAC->Btn_Upgrade(2);  // the booster's 500
    EXPECT_EQ(game().Gold(), 499);
    EXPECT_EQ(game().Get_Ability_Lv(0, 2), 0);
    ASSERT_TRUE(main().m_Ctr_Panel_Move->Get_Visible());
    // The prompt keeps the garage's view as well as the shop to go to, which lets the way back
    // lead to tuning.
    EXPECT_EQ(main().m_Ctr_Panel_Move->m_CARPORT_STATE, CARPORT_STATE::TUNNING);
    EXPECT_EQ(main().m_Ctr_Panel_Move->m_GO, Panel_Move::GO_GOLD_SHOP);
}

TEST_F(Buying_Test, ACarNotOwnedCannotBeUpgraded) {
    // Gold is plentiful, so a row that is switched off here can be put down to the missing car and
    // not to the price.
    Open_Garage(3, false, 999999, 40);
    Tap(TUNING);
    for (const Upgrade_Info& row : main().m_PAC->Upgrade_List) EXPECT_FALSE(row.m_Btn->interactable());
    // Gold coming in redraws the panel: the rows of the car on show stay unusable.
    runtime().service<Wallet>().Pay(Currency::Gold, 1000);
    main().Refresh_Gold();
    for (const Upgrade_Info& row : main().m_PAC->Upgrade_List)
        EXPECT_FALSE(row.m_Btn->interactable()) << "after a gold refresh";
    // A press that reaches the panel anyway spends nothing and levels nothing.
    const int level = game().Get_Ability_Lv(3, 2);
    // Goes past the disabled button to show that the handler checks ownership too. The balance,
    // the level and the wallet's own tally of gold spent must all agree that nothing happened.
    main().m_PAC->Btn_Upgrade(2);
    EXPECT_EQ(game().Gold(), 999999 + 1000);
    EXPECT_EQ(game().Get_Ability_Lv(3, 2), level);
    EXPECT_EQ(runtime().service<Wallet>().Spent(Currency::Gold), 0);
    // The prompt is for a lack of gold, so being refused for ownership must not open it.
    EXPECT_FALSE(main().m_Ctr_Panel_Move->Get_Visible()) << "nothing was short";
    Tap(Skin(3, 1));
    EXPECT_TRUE(Active(BUY_SKIN)) << "a skin not owned can be bought, whoever owns the car";
}

}  // namespace
}  // namespace lobby_test
