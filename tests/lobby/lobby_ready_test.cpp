// The ready screen: switching held items on and off, buying three of an item, the explanation
// or tip, and the race start.
#include <gtest/gtest.h>

#include <string>

#include "core/game_mgr.h"
#include "lobby/panel_move.h"
#include "lobby/script_main.h"
#include "lobby_fixture.h"
#include "services/loading_scene_manager.h"

namespace lobby_test {
namespace {

// Takes the ready screen from entry to race start. A press on a slot depends on the stock: a held
// item switches on or off and shows its information, while one with none held opens the buy panel,
// which adds three for gold or jewels or else prompts for a shop. Tests seed stock and purses
// before the lobby loads, then compare the screen with the stored counts and selections. The last
// test follows the start button through the loading scene to the stage.
std::string Slot(int item) { return "PP_Match/Panel_Main/Panel_Items/Item_Row/Slot_" + std::to_string(item); }
constexpr const char* INFO = "PP_Match/Panel_Main/Panel_Explain/GO_Item_Info";
constexpr const char* TIP = "PP_Match/Panel_Main/Panel_Explain/GO_Game_Tip";
constexpr const char* BUY = "PP_Match/Panel_Buy/Btn_Buy";

class Ready_Test : public Lobby_Test {
protected:
    // Only turbo (item 0) and fuel (item 3) vary; items 1 and 2 are set to zero so their slots
    // lead to the buy panel. The screen is reached by way of the garage, as in play.
    void Open_Ready(int turbo, int fuel, int gold, int jewel) {
        Load_Lobby([=](Game_MGR& game) {
            game.Set_Item(0, turbo);
            game.Set_Item(1, 0);
            game.Set_Item(2, 0);
            game.Set_Item(3, fuel);
            game.Gold(gold);
            game.Jewel(jewel);
        });
        Tap("UI_Main/Panel_Menu/Btn_Start");
        Tap("PP_Carport/Panel_Menu/Btn_Next");
        ASSERT_EQ(main().m_PP_TYPE_Current, PP_TYPE::READY);
    }
};

TEST_F(Ready_Test, EnteringStartsWithEveryItemOffAndATip) {
    Open_Ready(2, 0, 5000, 40);
    for (int item = 0; item < Game_MGR::ITEM_TOTAL; ++item) {
        EXPECT_EQ(game().Get_Item_Select(item), 0);
        EXPECT_FALSE(Active(Slot(item) + "/Slot_Select"));
    }
    EXPECT_TRUE(Active(Slot(0) + "/Text_Count"));
    EXPECT_EQ(Text_At(Slot(0) + "/Text_Count"), "2");
    EXPECT_TRUE(Active(Slot(1) + "/IMG_Pluse")) << "none held: the sign that more can be bought";
    EXPECT_TRUE(Active(TIP));
    EXPECT_FALSE(Active(INFO));
    EXPECT_EQ(Text_At(std::string(TIP) + "/Text_Name"), "Tip");
    EXPECT_FALSE(Text_At(std::string(TIP) + "/Text_Explain").empty());
}

TEST_F(Ready_Test, AHeldItemTogglesAndTheInfoFollows) {
    Open_Ready(2, 0, 5000, 40);
    Tap(Slot(0));
    EXPECT_EQ(game().Get_Item_Select(0), 1);
    EXPECT_TRUE(Active(Slot(0) + "/Slot_Select"));
    EXPECT_TRUE(Active(INFO));
    EXPECT_EQ(Text_At(std::string(INFO) + "/Text_Name"), "Turbo");
    // Selecting is only a mark; the count of 2 is untouched by it.
    EXPECT_EQ(game().Get_Item(0), 2) << "switching on spends nothing";
    Tap(Slot(0));
    EXPECT_EQ(game().Get_Item_Select(0), 0);
    EXPECT_FALSE(Active(Slot(0) + "/Slot_Select"));
    EXPECT_TRUE(Active(TIP));
}

// One purchase attempt: the purse before, whether it goes through, and the purse expected after. A
// refused attempt must leave both currencies as they were.
struct Item_Buy {
    const char* name;
    int item, gold, jewel;
    bool bought;
    int gold_after, jewel_after;
    SHOP_OFFER shop_offered;  // NONE: no prompt
};

TEST_F(Ready_Test, BuyingAddsThreeAndLeavesTheItemOff) {
    // The rows sit on the edge of each price. Twenty jewels buy and leave 0, 19 do not, even
    // beside 99999 gold; 9500 gold buys and 9499 does not, even beside 999 jewels. One currency
    // never stands in for the other, and the prompt names the shop of the one that is short.
    const Item_Buy cases[] = {
        {"nitro with exactly 20 jewels", 1, 100, 20, true, 100, 0, SHOP_OFFER::NONE},
        {"turbo with 19 jewels", 0, 99999, 19, false, 99999, 19, Panel_Move::GO_JEWEL_SHOP},
        {"max speed with exactly 9500 gold", 2, 9500, 0, true, 0, 0, SHOP_OFFER::NONE},
        {"fuel with 9499 gold", 3, 9499, 999, false, 9499, 999, Panel_Move::GO_GOLD_SHOP},
    };
    for (const Item_Buy& c : cases) {
        SCOPED_TRACE(c.name);
        // Loads the lobby again for each row, so stock, purse and any open prompt from the
        // previous row are gone.
        Open_Ready(0, 0, c.gold, c.jewel);
        Tap(Slot(c.item));
        ASSERT_TRUE(Active(BUY));
        EXPECT_EQ(Text_At("PP_Match/Panel_Buy/Text_Count"), "+3");
        Tap(BUY);
        EXPECT_EQ(game().Get_Item(c.item), c.bought ? 3 : 0);
        // A bought item still has to be switched on by a separate press.
        EXPECT_EQ(game().Get_Item_Select(c.item), 0);
        EXPECT_EQ(game().Gold(), c.gold_after);
        EXPECT_EQ(game().Jewel(), c.jewel_after);
        EXPECT_EQ(main().m_Ready_State, 0);
        EXPECT_EQ(main().m_Ctr_Panel_Move->Get_Visible(), c.shop_offered != SHOP_OFFER::NONE);
        if (c.shop_offered != SHOP_OFFER::NONE) {
            EXPECT_EQ(main().m_Ctr_Panel_Move->m_GO, c.shop_offered);
            // The prompt also records the screen it was raised from.
            EXPECT_EQ(main().m_Ctr_Panel_Move->m_PP_TYPE, PP_TYPE::READY);
        } else {
            EXPECT_EQ(Text_At(Slot(c.item) + "/Text_Count"), "3");
            EXPECT_TRUE(Active("PP_Match/Panel_Main"));
        }
    }
}

TEST_F(Ready_Test, TheNitroShowsItsStrengthAsAPlayerReadsIt) {
    Open_Ready(0, 0, 5000, 40);
    const float a = game().Get_Item_Ability(1);
    Tap(Slot(1));
    // The ability is a fraction added to the normal 100 percent: 0.5 would read 150%. The cast
    // drops decimals, so the expected text must use the same float arithmetic as the screen.
    EXPECT_EQ(Text_At("PP_Match/Panel_Buy/Text_Value"), std::to_string(static_cast<int>(100.0f * a + 100.0f)) + "%");
}

TEST_F(Ready_Test, TheStartButtonLoadsTheChosenStageForASingleRace) {
    Open_Ready(1, 0, 5000, 40);
    // Set to another mode first, so finding NORMAL at the end shows that the way into the race
    // changed it and that it was not merely the default.
    runtime().service<Race_Session>().Set_Mode(GAME_MODE::BATTLE);
    Tap(Slot(0));
    Tap("PP_Match/Panel_Ready/Btn_Match_Start");
    EXPECT_EQ(runtime().scene_name(), LoadingSceneManager::SCENE_LOADING);
    EXPECT_EQ(LoadingSceneManager::nextScene, "Stage_Beach");
    // The loading scene takes a number of frames, so the loop waits for the stage but gives up
    // after 600; the check after it then reports a load that never finished.
    for (int frame = 0; frame < 600 && runtime().scene_name() != "Stage_Beach"; ++frame) Tick();
    EXPECT_EQ(runtime().scene_name(), "Stage_Beach");
    EXPECT_EQ(runtime().service<Race_Session>().Mode(), GAME_MODE::NORMAL);
    EXPECT_EQ(game().m_Select_Stage, 0);
}

}  // namespace
}  // namespace lobby_test
