// Traffic rows: one row each time the car passes the current spawn distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "race/car_npc.h"
#include "road_fixture.h"

namespace road_test {
namespace {

// Checks how spawn rows become traffic as the car moves along the road. Each test writes a small
// table with this helper, which adds the header and a label, so a row string starts at its
// Distance; then it sets the car's z and runs frames. A row is read once the car is past the
// current spawn distance, and its own Distance is then added to that mark, which is where its cars
// are placed. Car cells spawn in the same frame, while truck cells only set the alarm fields and
// spawn in the following one.
std::string Spawn_Table(const std::vector<std::string>& rows) {
    std::string text = "Name\tDistance\tL0\tL1\tL2\tL3\n";
    for (std::size_t i = 0; i < rows.size(); ++i) text += "R" + std::to_string(i) + "\t" + rows[i] + "\n";
    return text;
}

TEST(race_road_Spawner, TheFirstRowComesAsSoonAsTheCarPassesZeroAndPlacesItsCarsAhead) {
    Road_Stage stage({.Unit_Table = Small_Unit_Table, .Spawn_Table = Spawn_Table({"120\t1\t1\t-1\t1"})});
    stage.Frames(3);
    EXPECT_TRUE(stage.Active_Cars().empty()) << "the car stands at z = 0";

    // The mark starts at 0 and has to be passed, not just reached, so half a unit is enough to
    // read the first row.
    stage.Set_Car_Z(0.5f);
    stage.Frames(1);
    const std::vector<Car_NPC*> cars = stage.Active_Cars();
    ASSERT_EQ(cars.size(), 3u);
    std::set<int> lanes;
    for (const Car_NPC* car : cars) {
        const engine::Vec3 p = car->transform().position();
        EXPECT_EQ(car->m_Car_Index, 1);
        // Cars are scattered by up to 30 units around the new mark: 0 + 120 gives the range from
        // 90 up to, but not including, 150.
        EXPECT_GE(p.z, 120.0f - 30.0f);
        EXPECT_LT(p.z, 120.0f + 30.0f);
        // The lane is taken from the car itself, since the shuffle decides which lane a cell ends
        // up in.
        EXPECT_EQ(p.x, NPC_MGR::Line_Pos[static_cast<std::size_t>(car->m_Line_Current)]);
        lanes.insert(car->m_Line_Current);
    }
    EXPECT_EQ(lanes.size(), 3u) << "each lane slot goes to its own lane";
    EXPECT_EQ(stage.load().m_fNPC_On_Distance, 120.0f);
}

TEST(race_road_Spawner, ARowOfNegativeCellsAdvancesTheDistanceAndPlacesNothing) {
    Road_Stage stage(
        {.Unit_Table = Small_Unit_Table, .Spawn_Table = Spawn_Table({"100\t-1\t-1\t-1\t-1", "50\t1\t-1\t-1\t-1"})});
    stage.Set_Car_Z(1.0f);
    stage.Frames(1);
    EXPECT_TRUE(stage.Active_Cars().empty());
    EXPECT_EQ(stage.load().m_fNPC_On_Distance, 100.0f);
    EXPECT_EQ(stage.load().m_Spawn_Distance_Index, 1);

    stage.Frames(1);
    EXPECT_TRUE(stage.Active_Cars().empty()) << "the next row waits for the car to pass 100";
    stage.Set_Car_Z(100.5f);
    stage.Frames(1);
    EXPECT_EQ(stage.Active_Cars().size(), 1u);
    // Distances are gaps between rows, not places on the road: 100 + 50 = 150.
    EXPECT_EQ(stage.load().m_fNPC_On_Distance, 150.0f);
}

TEST(race_road_Spawner, AtMostOneRowIsSpawnedPerFrame) {
    Road_Stage stage({.Unit_Table = Small_Unit_Table, .Spawn_Table = Spawn_Table({"10\t-1", "10\t-1", "10\t-1"})});
    // Far past the marks of all three rows, so only the limit per frame can hold the later ones
    // back.
    stage.Set_Car_Z(1000.0f);
    for (int frame = 1; frame <= 3; ++frame) {
        stage.Frames(1);
        EXPECT_EQ(stage.load().m_fNPC_On_Distance, 10.0f * static_cast<float>(frame));
    }
}

TEST(race_road_Spawner, ARowWithATruckCellMakesOnlyItsTrucksTogetherAFrameLater) {
    Road_Stage stage({.Unit_Table = Small_Unit_Table, .Spawn_Table = Spawn_Table({"200\t0\t1\t0\t3", "5000\t-1"})});
    stage.Set_Car_Z(1.0f);
    stage.Frames(1);
    EXPECT_TRUE(stage.Active_Cars().empty()) << "the row's other cells are ignored";
    EXPECT_EQ(stage.load().m_CHK_Truck_Alarm, 1);
    EXPECT_EQ(stage.load().m_Truck_Alarm_Z, 200.0f);
    // The flags follow the cells, not the lanes: cells 0 and 2 hold a 0. The car cells 1 and 3
    // leave no trace.
    EXPECT_EQ(stage.load().m_CHK_Trucl_Alarm_Line, (std::array<int, 4>{1, 0, 1, 0}));

    stage.Frames(1);
    const std::vector<Car_NPC*> trucks = stage.Active_Cars();
    ASSERT_EQ(trucks.size(), 2u);
    // Only a difference can be expected here, because the cells do not fix the lanes.
    EXPECT_NE(trucks[0]->m_Line_Current, trucks[1]->m_Line_Current);
    for (const Car_NPC* truck : trucks) {
        EXPECT_EQ(truck->m_Car_Index, NPC_MGR::TRUCK_MODEL);
        EXPECT_FALSE(truck->Get_Forward());
        EXPECT_EQ(truck->transform().position().z, 200.0f) << "trucks come exactly at the row's distance";
        EXPECT_NEAR(truck->transform().forward().z, -1.0f, 1e-5f);
    }
    // Cleared once the trucks exist; flags left set would add these trucks to those of a later
    // truck row.
    EXPECT_EQ(stage.load().m_CHK_Trucl_Alarm_Line, (std::array<int, 4>{}));
}

// One unit row of Small_Unit_Table and the values that its car must hold right after spawning.
struct Unit_Case {
    const char* name;
    int unit;
    int kind;
    int rate;
    int delay;            // both delays after Set_Line_Chage
    int car_line_change;  // the lane-change mode as spawned
    float steer_speed;
    bool hazard_lights;
};

TEST(race_road_Spawner, ACellMakesACarOfItsUnitsKindWithItsLaneChangeBehaviour) {
    const Unit_Case cases[] = {
        {"never changes lane", 1, 1, 0, 0, 0, 15.0f, false},
        {"weaving car", 2, 2, 10, 0, 1, 5.0f, true},
        {"lane changer after 3 s", 3, 3, 10, 3, 3, 15.0f, false},
    };
    for (const Unit_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Road_Stage stage({.Unit_Table = Small_Unit_Table,
                          .Spawn_Table = Spawn_Table({"100\t" + std::to_string(c.unit) + "\t-1\t-1\t-1"})});
        stage.Set_Car_Z(1.0f);
        stage.Frames(1);
        const std::vector<Car_NPC*> cars = stage.Active_Cars();
        ASSERT_EQ(cars.size(), 1u);
        const Car_NPC& car = *cars[0];
        EXPECT_EQ(car.m_Car_Index, c.kind);
        EXPECT_EQ(car.m_Line_Change_Rate, c.rate);
        EXPECT_EQ(car.m_Line_Change_Delay_Min, c.delay);
        EXPECT_EQ(car.m_Line_Change_Delay_Max, c.delay);
        EXPECT_EQ(car.m_Car_Line_Change, c.car_line_change);
        EXPECT_EQ(car.m_Steer_Speed, c.steer_speed);
        EXPECT_EQ(car.routine_running("NPC_Light_Both"), c.hazard_lights);
    }
}

struct Wrap_Case {
    int rows;
    int wraps_to;
};

TEST(race_road_Spawner, AfterTheLastRowTheLast34RowsRepeat) {
    // The index goes back to rows - 34, but not below 0: 40 rows give 6, and 10 rows start again
    // from the top.
    const Wrap_Case cases[] = {{40, 6}, {35, 1}, {34, 0}, {10, 0}, {1, 0}};
    for (const Wrap_Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows");
        Road_Stage stage(
            {.Unit_Table = Small_Unit_Table,
             .Spawn_Table = Spawn_Table(std::vector<std::string>(static_cast<std::size_t>(c.rows), "10\t-1"))});
        // Beyond any mark these tables can reach (41 * 10 = 410 at most), so each frame reads
        // exactly one row and frames count rows.
        stage.Set_Car_Z(1.0e6f);
        stage.Frames(c.rows - 1);
        EXPECT_EQ(stage.load().m_Spawn_Distance_Index, c.rows - 1);
        stage.Frames(1);
        EXPECT_EQ(stage.load().m_Spawn_Distance_Index, c.wraps_to);
        stage.Frames(1);
        // With a single row, the row just read is again the last one, so the index returns to 0
        // instead of moving to 1.
        EXPECT_EQ(stage.load().m_Spawn_Distance_Index, c.rows == 1 ? 0 : c.wraps_to + 1);
        // Wrapping resets the index only. The mark keeps growing, so repeated rows land further
        // along the road.
        EXPECT_EQ(stage.load().m_fNPC_On_Distance, 10.0f * static_cast<float>(c.rows + 1));
    }
}

TEST(race_road_Spawner, TheLaneShuffleIsAPermutationEveryFrame) {
    Road_Stage stage({.Spawn_Table = Quiet_Spawn_Table});
    std::set<std::array<int, 4>> seen;
    for (int frame = 0; frame < 200; ++frame) {
        stage.Frames(1);
        std::array<int, 4> lanes = stage.load().m_Line_Random;
        // Stored before the sort below, which would make all orders look the same.
        seen.insert(lanes);
        std::sort(lanes.begin(), lanes.end());
        ASSERT_EQ(lanes, (std::array<int, 4>{0, 1, 2, 3}));
    }
    // Four lanes have 24 orders, and 200 fair shuffles would show nearly all of them, so more than
    // 12 is an easy limit.
    EXPECT_GT(seen.size(), 12u) << "the shuffle varies";
}

TEST(race_road_Spawner, ACellNamingNoUnitRowIsReportedAndSkipped) {
    // The unit table has rows 0 to 3, so 9 names none; the valid cell beside it must still make
    // its car.
    Road_Stage stage({.Unit_Table = Small_Unit_Table, .Spawn_Table = Spawn_Table({"100\t9\t1\t-1\t-1"})});
    stage.Set_Car_Z(1.0f);
    stage.Frames(1);
    EXPECT_EQ(stage.Active_Cars().size(), 1u);
    EXPECT_TRUE(stage.Logged("names unit row 9"));
}

}  // namespace
}  // namespace road_test
