// The two spawn tables: how their text is read, and the rules the shipped tables keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "road_fixture.h"

namespace road_test {
namespace {

using Lines = std::array<int, 4>;

// Checks how table text turns into spawn and unit rows, and then whether the shipped tables keep
// the rules that make the road playable. The reading tests feed short texts to a stage's Load_MGR
// and compare the resulting rows, including defaults and log messages. The shipped tests build a
// stage without table texts and examine the rows it loaded, counting cells by sign: 0 is a truck,
// a positive number names a unit row and -1 is an empty lane. The last test drives the whole
// course to see how many cars of a kind are out at once.
struct Spawn_Case {
    const char* name;
    std::string text;
    std::vector<std::pair<int, Lines>> rows;  // Distance, Line
};

// Runs the real reader on the given text. The name is used again for each text, so this depends on
// a later add replacing the earlier asset.
std::vector<NPC_SPAWN_INFO> Read_Spawn(Road_Stage& stage, const std::string& text) {
    stage.runtime().resources().add("Test_Spawn", std::make_shared<engine::TextAsset>(engine::TextAsset{text}));
    // The stage has already loaded its own table; without this its row could mix with the rows
    // under test.
    stage.load().m_NPC_Spawn_Info.clear();
    stage.load().Read_NPC_Spawn_Info("Test_Spawn");
    return stage.load().m_NPC_Spawn_Info;
}

TEST(race_road_Tables, SpawnRowsAreReadCellByCell) {
    const std::string header = "Name\tDistance\tL0\tL1\tL2\tL3\n";
    const Spawn_Case cases[] = {
        {"every cell", header + "A\t100\t1\t-1\t0\t2\n", {{100, {1, -1, 0, 2}}}},
        {"missing cells keep -1", header + "A\t80\t3\nB\t90\t1\t2\n", {{80, {3, -1, -1, -1}}, {90, {1, 2, -1, -1}}}},
        {"blank and label-less lines are skipped",
         header + "\nA\t50\t1\t1\t1\t1\n\t70\t2\t2\t2\t2\n\nB\t60\t-1\t-1\t-1\t-1\n",
         {{50, {1, 1, 1, 1}}, {60, {-1, -1, -1, -1}}}},
        {"every line-break form",
         "N\tD\tL0\tL1\tL2\tL3\r\nA\t1\t1\n\rB\t2\t2\rC\t3\t3\nD\t4\t4",
         {{1, {1, -1, -1, -1}}, {2, {2, -1, -1, -1}}, {3, {3, -1, -1, -1}}, {4, {4, -1, -1, -1}}}},
        {"quotes are stripped and a quoted tab stays in its cell",
         header + "\"Row\twith a tab\"\t\"120\"\t\"1\"\t2\n",
         {{120, {1, 2, -1, -1}}}},
        {"columns beyond the header are ignored", "N\tD\tL0\nA\t10\t1\t2\t3\n", {{10, {1, -1, -1, -1}}}},
        {"columns beyond the four lanes are ignored", header + "A\t10\t1\t2\t3\t4\t5\t6\n", {{10, {1, 2, 3, 4}}}},
        {"a header alone is an empty table", header, {}},
        {"one line is an empty table", "A\t10\t1\t2\t3\t4", {}},
    };
    Road_Stage stage({.Spawn_Table = Quiet_Spawn_Table});
    for (const Spawn_Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<NPC_SPAWN_INFO> rows = Read_Spawn(stage, c.text);
        // Has to stop the test on a mismatch, since the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].Distance, c.rows[i].first) << "row " << i;
            EXPECT_EQ(rows[i].Line, c.rows[i].second) << "row " << i;
        }
    }
}

TEST(race_road_Tables, UnitRowsHoldModelSpeedAndLineChange) {
    Road_Stage stage({.Unit_Table = "Name\tModel\tSpeed\tLine_Change\nTruck\t7\t30.5\t0\nCar\t2\t10\t4\n\n",
                      .Spawn_Table = Quiet_Spawn_Table});
    const std::vector<NPC_UNIT_INFO>& units = stage.load().m_NPC_Unit_Info;
    // The blank line at the end must not become a third unit.
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].Model, 7);
    EXPECT_FLOAT_EQ(units[0].fSpeed, 30.5f);
    EXPECT_EQ(units[0].Line_Change, 0);
    EXPECT_EQ(units[1].Model, 2);
    EXPECT_EQ(units[1].Line_Change, 4);
}

TEST(race_road_Tables, ACellThatIsNoNumberIsReportedAndKeepsItsInitialValue) {
    Road_Stage stage({.Spawn_Table = Quiet_Spawn_Table});
    const std::vector<NPC_SPAWN_INFO> rows = Read_Spawn(stage, "N\tD\tL0\tL1\tL2\tL3\nA\tfar\t1\tx\t2\t3\n");
    ASSERT_EQ(rows.size(), 1u);
    // A bad cell spoils only itself: Distance stays 0 and the second lane stays -1, while the
    // cells after them are still read.
    EXPECT_EQ(rows[0].Distance, 0);
    EXPECT_EQ(rows[0].Line, (Lines{1, -1, 2, 3}));
    EXPECT_TRUE(stage.Logged("\"far\" is not a number"));
    EXPECT_TRUE(stage.Logged("\"x\" is not a number"));
}

TEST(race_road_Tables, AMissingTableIsReportedAsMissing) {
    Road_Stage stage({.Spawn_Table = Quiet_Spawn_Table});
    stage.load().Read_NPC_Unit_Info("No_Such_Table");
    EXPECT_TRUE(stage.Logged("missing: Load_MGR: table No_Such_Table"));
}

// --- the tables the game ships -------------------------------------------------------------

class race_road_Shipped_Tables : public ::testing::Test {
protected:
    Road_Stage stage;
    // References into the loaded lists, so they have to be declared after stage, whose constructor
    // fills them.
    const std::vector<NPC_UNIT_INFO>& units = stage.load().m_NPC_Unit_Info;
    const std::vector<NPC_SPAWN_INFO>& rows = stage.load().m_NPC_Spawn_Info;

    // Adds the test's true or false as 1 or 0. A row of 0, 1, -1, 0 has two trucks and one car;
    // the -1 passes neither test.
    static int Count(const NPC_SPAWN_INFO& row, bool (*test)(int)) {
        int n = 0;
        for (int cell : row.Line) n += test(cell);
        return n;
    }
    static bool Is_Truck(int cell) { return cell == 0; }
    static bool Is_Car(int cell) { return cell > 0; }
};

TEST_F(race_road_Shipped_Tables, UnitsCoverTheEightKindsAndTheThreeBehaviours) {
    std::set<int> models;
    std::set<int> behaviours;
    for (const NPC_UNIT_INFO& unit : units) {
        EXPECT_GE(unit.Model, 0);
        EXPECT_LT(unit.Model, Game_MGR::NPC_TOTAL);
        models.insert(unit.Model);
        // Values from 2 upwards are all lane changers that differ in delay, so 3 and 4 both count
        // as behaviour 2.
        behaviours.insert(std::min(unit.Line_Change, 2));
    }
    // With each model already checked to be in range, this many different values means that no
    // kind is left out.
    EXPECT_EQ(models.size(), static_cast<std::size_t>(Game_MGR::NPC_TOTAL));
    EXPECT_EQ(behaviours, (std::set<int>{0, 1, 2}));
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units[0].Model, NPC_MGR::TRUCK_MODEL);  // row 0 documents what a 0 cell makes
}

TEST_F(race_road_Shipped_Tables, EveryCarCellNamesAPlainForwardUnit) {
    // There must be rows before the loop; this also keeps the subtraction that finds the loop's
    // first row from going below zero.
    ASSERT_GT(rows.size(), static_cast<std::size_t>(Load_MGR::LOOP_ROWS));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int cell : rows[r].Line) {
            if (cell <= 0) continue;
            ASSERT_LT(cell, static_cast<int>(units.size())) << "row " << r;
            // The truck rules below look for 0 cells only, so a truck model behind a positive
            // number would escape them.
            EXPECT_NE(units[static_cast<std::size_t>(cell)].Model, NPC_MGR::TRUCK_MODEL) << "row " << r;
        }
}

TEST_F(race_road_Shipped_Tables, EveryRowLeavesALaneOpen) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Cars and trucks are limited separately because a row with a truck cell ignores its car
        // cells.
        EXPECT_LE(Count(rows[r], Is_Car), 3) << "row " << r;
        EXPECT_LE(Count(rows[r], Is_Truck), 2) << "row " << r;
    }
}

TEST_F(race_road_Shipped_Tables, TrucksComeAfterAnEmptyRowWithRoomToReact) {
    // Cars of the rows before the empty one are behind the player when the truck appears;
    // the truck row's long distance is the warning time.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (Count(rows[r], Is_Truck) == 0) continue;
        SCOPED_TRACE(testing::Message() << "truck row " << r);
        // Row 0 has no row before it, and r - 1 on an unsigned zero would wrap to a huge index.
        ASSERT_GT(r, 0u);
        EXPECT_EQ(Count(rows[r - 1], Is_Car) + Count(rows[r - 1], Is_Truck), 0);
        EXPECT_GE(rows[r - 1].Distance, 50);
        // The row is read when the car passes the previous mark and its trucks stand one Distance
        // further: with a mark at 1000 and a Distance of 200, they appear at 1200.
        EXPECT_GE(rows[r].Distance, 200);
    }
}

TEST_F(race_road_Shipped_Tables, RowsWithCarsAreFarEnoughApartNotToSpawnIntoEachOther) {
    // Cars vary by [-30, 30) around their row's distance and are six units long.
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (Count(rows[r], Is_Car) > 0) {
            // At 70 the nearest centres are 70 - 30 - 30 = 10 apart, which leaves four units
            // between two cars of length six.
            EXPECT_GE(rows[r].Distance, 70) << "row " << r;
        }
}

TEST_F(race_road_Shipped_Tables, TheFirstMinuteHasNoTrucksNoWeaversAndAtMostTwoCarsARow) {
    // About a minute at the slowest car's top speed.
    float z = 0.0f;
    for (std::size_t r = 0; r < rows.size() && z < 1800.0f; ++r) {
        // Added before the checks, so the row that crosses 1800 is still held to the rules.
        z += static_cast<float>(rows[r].Distance);
        SCOPED_TRACE(testing::Message() << "row " << r << " at " << z);
        EXPECT_EQ(Count(rows[r], Is_Truck), 0);
        EXPECT_LE(Count(rows[r], Is_Car), 2);
        for (int cell : rows[r].Line)
            if (cell > 0) {
                EXPECT_NE(units[static_cast<std::size_t>(cell)].Line_Change, 1);
            }
    }
}

TEST_F(race_road_Shipped_Tables, TheLoopHoldsTrucksWeaversAndLaneChangers) {
    int trucks = 0;
    std::set<int> behaviours;
    for (std::size_t r = rows.size() - Load_MGR::LOOP_ROWS; r < rows.size(); ++r) {
        // Counts rows that hold trucks, not single trucks, so one row with two of them is not
        // enough.
        trucks += Count(rows[r], Is_Truck) > 0;
        for (int cell : rows[r].Line)
            if (cell > 0) behaviours.insert(std::min(units[static_cast<std::size_t>(cell)].Line_Change, 2));
    }
    EXPECT_GE(trucks, 2);
    EXPECT_EQ(behaviours, (std::set<int>{0, 1, 2}));
}

TEST(race_road_Shipped_Tables_Drive, ThePoolOfSixCarsAKindIsNeverUsedUp) {
    // The whole ramp and two rounds of the loop at the slowest and the fastest top speed; a kind
    // whose six cars are all on the road would silently drop the next car of a row.
    for (float speed : {29.0f, 60.0f}) {
        SCOPED_TRACE(testing::Message() << speed << " units/s");
        Road_Stage stage;
        // Both lengths are written out by hand and have to follow any change to the shipped
        // distances, or the drive no longer covers two full rounds.
        const float end = 6485.0f + 2.0f * 3060.0f;
        std::array<int, Game_MGR::NPC_TOTAL> most{};
        while (stage.car().transform().position().z < end) {
            // One physics step at a time, so that a short peak between two samples is not missed.
            stage.Drive(speed, 0.02f);
            for (int kind = 0; kind < Game_MGR::NPC_TOTAL; ++kind)
                most[static_cast<std::size_t>(kind)] =
                    std::max(most[static_cast<std::size_t>(kind)], stage.Active_Of_Kind(kind));
        }
        // The peak has to stay below six, because at six a full pool and a dropped car could not
        // be told apart.
        for (int kind = 0; kind < Game_MGR::NPC_TOTAL; ++kind)
            EXPECT_LT(most[static_cast<std::size_t>(kind)], 6) << "kind " << kind;
        // After the last row the index returns to a row above 0, so a 0 here would mean that the
        // drive read no rows and the peaks prove nothing.
        EXPECT_GT(stage.load().m_Spawn_Distance_Index, 0);
    }
}

}  // namespace
}  // namespace road_test
