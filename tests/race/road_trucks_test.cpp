// The oncoming-truck warning: idle, pending (a truck row was read), shown (the truck exists).
#include <gtest/gtest.h>

#include "anim/animation.h"
#include "race/car_npc.h"
#include "road_fixture.h"

namespace road_test {
namespace {

// A truck in lane slot 0 after 200, and one more truck row in lane slots 2 and 3 after 300.
const std::string Truck_Rows =
    "Name\tDistance\tL0\tL1\tL2\tL3\nTruck\t200\t0\t-1\t-1\t-1\nTrucks\t300\t-1\t-1\t0\t0\nQuiet\t5000\t-1\n";

class race_road_Trucks : public ::testing::Test {
protected:
    Road_Stage stage{{.Unit_Table = Small_Unit_Table, .Spawn_Table = Truck_Rows}};
    Load_MGR& load = stage.load();

    // Reads the first truck row (pending after this).
    void Read_First_Row() {
        stage.Set_Car_Z(1.0f);
        stage.Frames(1);
    }
    int Shown_Markers() {
        int shown = 0;
        for (int lane = 0; lane < NPC_MGR::LINE_TOTAL; ++lane) shown += stage.Marker(lane).active_self();
        return shown;
    }
    anim::Animation& Warning_Animation() {
        return *stage.Truck_Warning().transform().child(0)->object().get<anim::Animation>();
    }
    Car_NPC* Truck() {
        for (Car_NPC* car : stage.Active_Cars())
            if (!car->Get_Forward()) return car;
        return nullptr;
    }
};

TEST_F(race_road_Trucks, PendingThenShownThenIdleWhenTheTruckIsGone) {
    Read_First_Row();
    EXPECT_EQ(load.m_CHK_Truck_Alarm, 1);
    EXPECT_EQ(Game_MGR::Instance->runtime().service<Race_Session>().TRUCK_ALARM, 0);
    EXPECT_FALSE(stage.Truck_Warning().active_self());

    stage.Frames(1);
    EXPECT_EQ(load.m_CHK_Truck_Alarm, 0);
    EXPECT_EQ(Game_MGR::Instance->runtime().service<Race_Session>().TRUCK_ALARM, 1);
    EXPECT_TRUE(stage.Truck_Warning().active_self());
    EXPECT_TRUE(Warning_Animation().is_playing());
    Car_NPC* truck = Truck();
    ASSERT_NE(truck, nullptr);
    engine::SceneObject& marker = stage.Marker(truck->m_Line_Current);
    EXPECT_TRUE(marker.active_self());
    EXPECT_EQ(Shown_Markers(), 1);
    EXPECT_EQ(marker.transform().position().z, 1.0f + 100.0f);
    EXPECT_EQ(marker.transform().position().x, NPC_MGR::Line_Pos[static_cast<std::size_t>(truck->m_Line_Current)]);

    // The car waits within reach of the truck (before the next row): the truck comes towards it,
    // drives past and leaves the road 5 units behind it.
    stage.Set_Car_Z(60.0f);
    stage.Seconds(2.0f);
    EXPECT_EQ(Game_MGR::Instance->runtime().service<Race_Session>().TRUCK_ALARM, 1);
    stage.Seconds(1.5f);
    EXPECT_EQ(Truck(), nullptr);
    EXPECT_EQ(Game_MGR::Instance->runtime().service<Race_Session>().TRUCK_ALARM, 0);
    EXPECT_EQ(Shown_Markers(), 0);
    EXPECT_FALSE(stage.Truck_Warning().active_self()) << "the on-screen warning goes with the truck";
    EXPECT_FALSE(Warning_Animation().is_playing()) << "no more flashing and beeping";
    EXPECT_EQ(stage.game().m_Sound.m_AC_Index[1], 10) << "SE_truckpass on the effects channel";
}

TEST_F(race_road_Trucks, ATruckRowWhileAWarningShowsWaitsForItsEndThenComesAtItsOwnZ) {
    Read_First_Row();
    stage.Frames(1);
    Car_NPC* first = Truck();
    ASSERT_NE(first, nullptr);

    stage.Set_Car_Z(200.5f);  // passes the first truck row's distance: the second truck row comes
    stage.Frames(1);
    EXPECT_EQ(load.m_CHK_Truck_Alarm, 1);
    EXPECT_EQ(load.m_Truck_Alarm_Z, 500.0f);
    stage.Frames(3);
    EXPECT_EQ(stage.Active_Of_Kind(NPC_MGR::TRUCK_MODEL), 1) << "pending while the first warning shows";

    first->Race_Off();
    stage.Frames(1);  // the warning ends
    EXPECT_EQ(Game_MGR::Instance->runtime().service<Race_Session>().TRUCK_ALARM, 0);
    stage.Frames(1);  // the pending trucks come
    EXPECT_EQ(Game_MGR::Instance->runtime().service<Race_Session>().TRUCK_ALARM, 1);
    ASSERT_EQ(stage.Active_Of_Kind(NPC_MGR::TRUCK_MODEL), 2);
    for (Car_NPC* truck : stage.Active_Cars()) EXPECT_EQ(truck->transform().position().z, 500.0f);
    EXPECT_EQ(Shown_Markers(), 2);
}

TEST_F(race_road_Trucks, DuringASuperRushThePendingTruckIsDroppedLanesAndAll) {
    Read_First_Row();
    Game_MGR::Instance->runtime().service<Race_Session>().SUPER_RUSH_DELAY = -1.0f;
    stage.Frames(1);
    EXPECT_EQ(load.m_CHK_Truck_Alarm, 0);
    EXPECT_EQ(Game_MGR::Instance->runtime().service<Race_Session>().TRUCK_ALARM, 0);
    EXPECT_EQ(stage.Active_Of_Kind(NPC_MGR::TRUCK_MODEL), 0);
    EXPECT_FALSE(stage.Truck_Warning().active_self());
    EXPECT_EQ(load.m_CHK_Trucl_Alarm_Line, (std::array<int, 4>{}));

    // The next truck row brings its own two trucks only: the dropped one must not join them
    // (three of four lanes closed at once).
    Game_MGR::Instance->runtime().service<Race_Session>().SUPER_RUSH_DELAY = 0.0f;
    stage.Set_Car_Z(200.5f);
    stage.Frames(2);
    EXPECT_EQ(stage.Active_Of_Kind(NPC_MGR::TRUCK_MODEL), 2);
}

TEST_F(race_road_Trucks, TruckResetCancelsAShownWarningAndAPendingTruck) {
    Read_First_Row();
    stage.Frames(1);
    ASSERT_EQ(Game_MGR::Instance->runtime().service<Race_Session>().TRUCK_ALARM, 1);
    stage.Set_Car_Z(200.5f);
    stage.Frames(1);
    ASSERT_EQ(load.m_CHK_Truck_Alarm, 1);

    load.Truck_Reset();
    EXPECT_EQ(Game_MGR::Instance->runtime().service<Race_Session>().TRUCK_ALARM, 0);
    EXPECT_EQ(load.m_CHK_Truck_Alarm, 0);
    EXPECT_FALSE(stage.Truck_Warning().active_self());
    EXPECT_FALSE(Warning_Animation().is_playing());
    EXPECT_EQ(Shown_Markers(), 0);

    stage.Frames(3);
    EXPECT_EQ(stage.Active_Of_Kind(NPC_MGR::TRUCK_MODEL), 1) << "the cancelled trucks never come";
    EXPECT_EQ(Game_MGR::Instance->runtime().service<Race_Session>().TRUCK_ALARM, 0)
        << "the truck still on the road does not bring the warning back";
}

TEST_F(race_road_Trucks, HittingTheTruckCancelsTheWarningAndItStaysOnTheRoadBlinking) {
    Read_First_Row();
    stage.Frames(1);
    Car_NPC* truck = Truck();
    ASSERT_NE(truck, nullptr);
    stage.Frames(1);  // it has started and found the spawner

    truck->Hit_Player();
    EXPECT_EQ(Game_MGR::Instance->runtime().service<Race_Session>().TRUCK_ALARM, 0);
    EXPECT_FALSE(stage.Truck_Warning().active_self());
    stage.Seconds(1.0f);
    EXPECT_TRUE(truck->object().active_self());
    EXPECT_TRUE(stage.npc().IsNPC_Truck());
    EXPECT_EQ(Game_MGR::Instance->runtime().service<Race_Session>().TRUCK_ALARM, 0);
}

}  // namespace
}  // namespace road_test
