// The missions panel: progress rows and collecting a level's reward, once per level.
#include <gtest/gtest.h>

#include <string>

#include "core/game_mgr.h"
#include "lobby/panel_mission.h"
#include "lobby/panel_reward_alarm.h"
#include "lobby/script_main.h"
#include "lobby_fixture.h"

namespace lobby_test {
namespace {

// Checks the missions panel through what the player sees and what is paid. A test seeds one
// mission's counter and collected level before the lobby loads, walks to the panel by real
// presses, then compares the row's texts and button with the stored level, gold and jewels. The
// row helper gives the path that both the presses and the lookups share, so a mission's number is
// its row's number.
std::string Row(int mission) { return "Panel_Mission/Mission_List/Mission_" + std::to_string(mission); }

class Mission_Test : public Lobby_Test {
protected:
    // The seeding runs inside the load, so the panel first draws with these values. Purses start
    // at 100 gold and 10 jewels, the base of the sums below. It returns void because ASSERT_EQ
    // needs that.
    void Open_Missions(int mission, int count, int level) {
        Load_Lobby([=](Game_MGR& game) {
            game.Set_Mission_Count(mission, count);
            game.Set_Mission_Lv(mission, level);
            game.Gold(100);
            game.Jewel(10);
        });
        Tap("UI_Main/Panel_Menu/Btn_Start");
        Tap("UI_Top/Btn_Mission");
        ASSERT_EQ(main().m_PP_TYPE_Current, PP_TYPE::MISSION);
    }
};

TEST_F(Mission_Test, ACollectPaysItsLevelOnce) {
    Open_Missions(5, 3, 1);  // skins bought: 3 of level 2's 3
    // Text_At answers with this placeholder when no text shows, so equality here means the label
    // is hidden.
    EXPECT_EQ(Text_At(Row(5) + "/Text_Lv"), "<no text at " + Row(5) + "/Text_Lv>") << "hidden once collectable";
    ASSERT_TRUE(Active(Row(5) + "/Btn_Buy"));
    Tap(Row(5) + "/Btn_Buy");
    EXPECT_EQ(game().Gold(), 1100);
    EXPECT_EQ(game().Get_Mission_Lv(5), 2);
    EXPECT_TRUE(main().m_Panel_Reward_Alarm->Get_Visible());
    EXPECT_EQ(main().m_Panel_Reward_Alarm->m_Amount, 1000);
    EXPECT_FALSE(Active(Row(5) + "/Btn_Buy")) << "level 3 needs 6";
    // Collecting raises the level but leaves the counter alone: still 3, now measured against 6.
    EXPECT_EQ(Text_At(Row(5) + "/Text_State"), "3/6");
    EXPECT_EQ(Text_At(Row(5) + "/Text_Lv"), "[Lv. 3]");
    main().m_Ctr_Panel_Mission->Btn_Get(5);  // a press that slipped through pays nothing
    EXPECT_EQ(game().Gold(), 1100);
    EXPECT_EQ(game().Get_Mission_Lv(5), 2);
}

TEST_F(Mission_Test, ACounterFarAheadPaysOneLevelPerCollect) {
    Open_Missions(8, 1000, 0);  // perfect overtakes: thresholds 100, 300, 600, 1000, 1500
    // A count of 1000 reaches the first four thresholds, so four presses pay and the fifth level,
    // at 1500, stays shut.
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(Active(Row(8) + "/Btn_Buy"));
        Tap(Row(8) + "/Btn_Buy");
        EXPECT_EQ(game().Get_Mission_Lv(8), level + 1);
    }
    EXPECT_EQ(game().Jewel(), 10 + 2 + 3 + 4 + 5);
    EXPECT_FALSE(Active(Row(8) + "/Btn_Buy"));
}

TEST_F(Mission_Test, AFinishedMissionShowsComplete) {
    Open_Missions(0, 99999, 10);
    EXPECT_TRUE(Active(Row(0) + "/Text_Complete"));
    EXPECT_TRUE(Active(Row(0) + "/Slot_Complete"));
    EXPECT_FALSE(Active(Row(0) + "/Btn_Buy"));
    EXPECT_EQ(Text_At(Row(0) + "/Panel_BG/Text_Reward"), "3000");
}

TEST_F(Mission_Test, ThePanelHidesTheShowCarWhileOpen) {
    Open_Missions(0, 0, 0);
    EXPECT_FALSE(main().m_Car_Show_GO->active_self());
    Tap("Panel_Mission/Btn_Back");
    EXPECT_TRUE(main().m_Car_Show_GO->active_self());
}

}  // namespace
}  // namespace lobby_test
