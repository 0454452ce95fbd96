// The lobby scene against the lobby components: every name they look up is there. Every
// lobby lookup that finds nothing logs "===>> [TAG] missing: ..."; this test walks every screen
// of the real scene and fails on any such line, and on any scene reference left empty.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/game_mgr.h"
#include "lobby/go_star_card.h"
#include "lobby/panel_ability_ctr.h"
#include "lobby/panel_attend.h"
#include "lobby/panel_fr_bonus.h"
#include "lobby/panel_gold_shop.h"
#include "lobby/panel_jewel_shop.h"
#include "lobby/panel_mission.h"
#include "lobby/panel_move.h"
#include "lobby/panel_random_card.h"
#include "lobby/panel_review.h"
#include "lobby/panel_reward_alarm.h"
#include "lobby/panel_setting.h"
#include "lobby/script_main.h"
#include "lobby/ui_top.h"
#include "lobby_fixture.h"
#include "tests/support/found_fields.h"

namespace lobby_test {
namespace {

using test_support::Found;
using test_support::Not_Found;

using Contract_Test = Lobby_Test;

// Plays through the lobby as one continuous session and reads the log of failed lookups at the
// end. A lookup made only when a screen opens or a purchase goes through would escape a test that
// merely loads the scene.
TEST_F(Contract_Test, EveryScreenFindsEveryNameItLooksUp) {
    // Gold and jewels to pay for the car, the upgrade, the skin and the item on the way. Item 1
    // starts at none so that the walk can buy it, and mission 0 has progress before its button is
    // pressed.
    Load_Lobby([](Game_MGR& game) {
        game.Gold(1000000);
        game.Jewel(1000);
        game.Set_Item(1, 0);
        game.Set_Mission_Count(0, 100);
    });
    // The order matters, since each press relies on the screen left by the one before. Panels are
    // closed with their Btn_Back before the next one opens, car 2 is bought before its fuel
    // upgrade and skin 3, and each Panel_Buy_Car press ends the celebration of the purchase above
    // it.
    const char* walk[] = {
        "UI_Main/Btn_Attend",
        "Panel_Attend/Btn_Back",
        "UI_Main/Btn_Setting",
        "PP_Setting/Btn_Back",
        "UI_Main/Btn_Exit",
        "PP_Exit/Btn_No",
        "UI_Main/Panel_Menu/Btn_Start",
        "PP_Carport/Panel_Select/Scroll/Car_List/Car_2",
        "PP_Carport/Panel_Menu/Btn_Tunning",
        "PP_Carport/Panel_Skin/Skin_Car_2/Skin_List/Skin_1",
        "UI_Top/Panel_Title/Btn_Back",
        "PP_Carport/Panel_Menu/Group_Buy/Btn_Buy_Car",
        "Panel_Buy_Car",
        "PP_Carport/Panel_Menu/Btn_Tunning",
        "PP_Carport/Panel_Ability/Row_FUEL/Btn_Upgrade",
        "PP_Carport/Panel_Skin/Skin_Car_2/Skin_List/Skin_3",
        "PP_Carport/Panel_Skin/Btn_Buy_Skin",
        "Panel_Buy_Car",
        "UI_Top/Panel_Title/Btn_Back",
        "UI_Top/Btn_Mission",
        "Panel_Mission/Mission_List/Mission_0/Btn_Buy",
        "Panel_Mission/Btn_Back",
        "UI_Top/Btn_Random_Card",
        "Panel_Random_Card/Btn_Back",
        "UI_Top/IMG_BG_Gold",
        "Panel_Gold_Shop/Btn_Back",
        "UI_Top/IMG_BG_Jewel",
        "Panel_Jewel_Shop/Btn_Back",
        "UI_Top/Btn_Star",
        "GO_Star_Card",
        "PP_Carport/Panel_Menu/Btn_Next",
        "PP_Match/Panel_Main/Panel_Items/Item_Row/Slot_1",
        "PP_Match/Panel_Buy/Btn_Buy",
        "PP_Match/Panel_Main/Panel_Items/Item_Row/Slot_1",
    };
    for (const char* press : walk) {
        // Names the press in any failure, as all steps share the same lines.
        SCOPED_TRACE(press);
        Settle();
        // After a car or skin purchase the celebration ignores taps until its touch flag is set,
        // so wait for that. With no celebration running the loop ends at once, and 600 frames is
        // the most it waits.
        for (int frame = 0; frame < 600 && main().m_bBuy_Action && !main().m_bBuy_Action_Touch; ++frame) Tick();
        Tap(press);
    }
    Settle();
    // Shows that the walk got where it was going. Presses that opened nothing would cause no
    // failed lookups either, and the empty report below would then prove little.
    EXPECT_EQ(main().m_PP_TYPE_Current, PP_TYPE::READY);
    EXPECT_TRUE(game().IsMyCar(2)) << "the walk bought a car";
    EXPECT_EQ(game().Get_Skin(2, 3), 1) << "and a skin";
    EXPECT_EQ(Missing_Report(), "") << "names the lobby looked up and did not find";
}

// Checks the references themselves straight after loading, without a walk. The names of empty
// fields are compared with an empty string, so a failure prints which ones they are.
TEST_F(Contract_Test, TheComponentsHoldEveryPartTheyLookedFor) {
    Script_Main& sm = Load_Lobby();
    EXPECT_EQ(Not_Found({FIELD(sm, m_Canvas),
                         FIELD(sm, m_PP_UI_Main),
                         FIELD(sm, m_PP_UI_Top),
                         FIELD(sm, m_PP_Setting),
                         FIELD(sm, m_PP_Exit),
                         FIELD(sm, m_PP_Carport),
                         FIELD(sm, m_PP_Match),
                         FIELD(sm, m_Ctr_Attend),
                         FIELD(sm, m_Ctr_Panel_Mission),
                         FIELD(sm, m_Ctr_Random_Card),
                         FIELD(sm, m_Ctr_Jewel_Shop),
                         FIELD(sm, m_Ctr_Gold_Shop),
                         FIELD(sm, m_Ctr_Panel_Move),
                         FIELD(sm, m_Ctr_Setting),
                         FIELD(sm, m_PP_FE_Bonus),
                         FIELD(sm, m_Panel_Review),
                         FIELD(sm, m_Panel_Reward_Alarm),
                         FIELD(sm, m_PAC),
                         FIELD(sm, m_CS_Star_Card),
                         FIELD(sm, m_IMG_Pic),
                         FIELD(sm, m_IMG_ad_Btn),
                         FIELD(sm, m_Car_Show),
                         FIELD(sm, m_Camera_Sub),
                         FIELD(sm, m_PT_Car_Upgrade),
                         FIELD(sm, m_Txt_Car_Name),
                         FIELD(sm, m_Txt_Skin_Title),
                         FIELD(sm, m_Txt_Match_Title),
                         FIELD(sm, m_TxT_Item_Buy_Gold),
                         FIELD(sm, m_TxT_Item_Buy_Jewel),
                         FIELD(sm, m_Dropdown),
                         FIELD(sm, m_GO_Notice),
                         FIELD(sm, m_Txt_Notice),
                         FIELD(sm, m_TF_Carport_Menu),
                         FIELD(sm, m_TF_Carport_Select),
                         FIELD(sm, m_TF_Carport_Ability),
                         FIELD(sm, m_TF_Carport_Skin),
                         FIELD(sm, m_TF_Carport_Display),
                         FIELD(sm, m_TF_Carport_Bonus_Info),
                         FIELD(sm, m_TF_Carport_Rank),
                         FIELD(sm, m_TF_Car_Lock),
                         FIELD(sm, m_TF_Select_Car),
                         FIELD(sm, m_TF_Car_List),
                         FIELD(sm, m_GO_Panel_Buy_Car),
                         FIELD(sm, m_TF_Panel_Attend_Reward),
                         FIELD(sm, m_UI_Top),
                         FIELD(sm, m_UI_Gold),
                         FIELD(sm, m_UI_Jewel),
                         FIELD(sm, m_Car_Show_GO)}),
              "")
        << "Script_Main";
    // The skin markers are an array with one entry per car, so they are checked by index instead
    // of by field name.
    for (int car = 0; car < Game_MGR::CAR_TOTAL; ++car)
        EXPECT_NE(sm.m_TF_Select_Skin[static_cast<std::size_t>(car)], nullptr) << "skin marker of car " << car;
    // Exactly one entry per car: a surplus row in the scene fails as well as a missing one.
    EXPECT_EQ(sm.m_TF_Car_List->transform().child_count(), Game_MGR::CAR_TOTAL);
    // An ASSERT, because the loop below would pass without checking anything if the list were
    // empty.
    ASSERT_EQ(sm.m_PAC->Upgrade_List.size(), 5u);
    for (const Upgrade_Info& row : sm.m_PAC->Upgrade_List)
        EXPECT_TRUE(row.m_IMG_Coin && row.m_TXT_Lv && row.m_TXT_Price && row.m_Btn && row.m_SLD);
    EXPECT_NE(sm.m_PAC->m_GO_Lv_Effect, nullptr);
    // The scene's mission rows have to match the number of missions the game defines, so adding a
    // mission means adding a row.
    EXPECT_EQ(sm.m_Ctr_Panel_Mission->m_TF_List->transform().child_count(), game().Get_Mission_Total());
    const UI_Top& top = *sm.m_UI_Top;
    EXPECT_EQ(Not_Found({FIELD(top, m_SM), FIELD(top, m_Btn), FIELD(top, m_GO_Btn_Star), FIELD(top, m_GO_Btn_Mission),
                         FIELD(top, m_GO_Btn_Random_Box)}),
              "")
        << "UI_Top";
    // Each panel reaches the lobby through m_SM, which must be this very Script_Main and not
    // merely set. The list's type is spelled out because the panels have different classes, from
    // which a braced list could not deduce a common one.
    for (const Lobby_Panel* panel : std::initializer_list<const Lobby_Panel*>{
             sm.m_Ctr_Attend, sm.m_Ctr_Panel_Mission, sm.m_Ctr_Random_Card, sm.m_Ctr_Jewel_Shop, sm.m_Ctr_Gold_Shop,
             sm.m_Ctr_Panel_Move, sm.m_Ctr_Setting, sm.m_PP_FE_Bonus, sm.m_Panel_Review, sm.m_Panel_Reward_Alarm,
             sm.m_CS_Star_Card})
        EXPECT_EQ(panel->m_SM, &sm) << panel->object().name();
    // Here the report covers the lookups made while loading, before any screen is opened by a tap.
    EXPECT_EQ(Missing_Report(), "");
}

}  // namespace
}  // namespace lobby_test
