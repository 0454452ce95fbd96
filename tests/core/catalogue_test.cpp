// Catalogue look-ups, index fallbacks, sector geometry and the race log.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "tests/support/case_name.h"

using core_test::Core_Test;
using core_Catalogue = Core_Test;

// Addresses are compared, not contents, so a fallback must return the stored record itself;
// writing through the reference then changes the game's data. Car and skin look-ups fall back to
// record 0, mission look-ups to record 15.
TEST_F(core_Catalogue, IndicesOutsideTheRecordsFallBackToAFixedEntry) {
    Game_MGR& game = Start();
    EXPECT_EQ(&game.Get_CSI(9), &game.m_GD.m_CSI_0);
    EXPECT_EQ(&game.Get_CSI(-1), &game.m_GD.m_CSI_0);
    // The last index before the fallback range still reaches its own record, as does mission 14
    // below.
    EXPECT_EQ(&game.Get_CSI(8), &game.m_GD.m_CSI_8);
    EXPECT_EQ(&game.Get_Car_Skin_Data(9), &game.m_CSD.m_SSI_0);
    EXPECT_EQ(&game.Get_Mission_Data(20), &game.m_MD.Mission_Sub_Data_15);
    EXPECT_EQ(&game.Get_Mission_Data(-1), &game.m_MD.Mission_Sub_Data_15);
    EXPECT_EQ(&game.Get_Mission_Data(14), &game.m_MD.Mission_Sub_Data_14);

    game.Set_Item(0, 10);
    game.Set_Item(2, 12);
    game.Set_Item(7, 13);  // every other index is item 3
    EXPECT_EQ(game.m_GD.m_Item_0_Count, 10);
    EXPECT_EQ(game.m_GD.m_Item_2_Count, 12);
    EXPECT_EQ(game.m_GD.m_Item_3_Count, 13);
    // Reading follows the same fallback as writing, so index -5 gives the 13 that was stored
    // through index 7.
    EXPECT_EQ(game.Get_Item(-5), 13);

    // Skin levels have the indices 0 to 7. Index 8 reads 0 and drops what is written to it, while
    // 7 is the last one that stores.
    EXPECT_EQ(game.Get_Car_Skin_Data(0).Get_Skin_Lv(8), 0);
    game.Get_Car_Skin_Data(0).Set_Skin_Lv(8, 5);  // ignored
    game.Get_Car_Skin_Data(0).Set_Skin_Lv(7, 5);
    EXPECT_EQ(game.m_CSD.m_SSI_0.m_Skin_Lv_7, 5);
}

struct Sector_Case {
    int sector;
    float start;
    float length;
};

void PrintTo(const Sector_Case& c, std::ostream* os) { *os << "sector " << c.sector; }

class Sectors : public Core_Test, public ::testing::WithParamInterface<Sector_Case> {};

// Sector n is 1000 + 100 * (n - 1) long and starts where the sectors before it end. Sector 10
// therefore starts at 9 * 1000 + 100 * (0 + 1 + ... + 8) = 12600 and is 1900 long.
TEST_P(Sectors, StartAndLength) {
    Manager_Tuning tuning = core_test::Shipped_Tuning();
    tuning.Edit.m_Station_Stand_Distance = 1000;
    tuning.Edit.m_Station_Increase_Distance = 100;
    Game_MGR& game = Start(tuning);
    EXPECT_FLOAT_EQ(game.Get_Sector_Start_Pos(GetParam().sector), GetParam().start);
    EXPECT_FLOAT_EQ(game.Get_Sector_Distande(GetParam().sector), GetParam().length);
}

// Sector 0 lies before the first real one: the length formula still applies and gives 1000 - 100 =
// 900, while its start stays at 0, the same as sector 1.
INSTANTIATE_TEST_SUITE_P(core, Sectors,
                         ::testing::Values(Sector_Case{0, 0.0f, 900.0f}, Sector_Case{1, 0.0f, 1000.0f},
                                           Sector_Case{2, 1000.0f, 1100.0f}, Sector_Case{3, 2100.0f, 1200.0f},
                                           Sector_Case{10, 12600.0f, 1900.0f}),
                         [](const auto& test) {
                             const auto& c = test.param;
                             return test_support::case_name("Sector", c.sector);
                         });

// Items 0 to 3 appear as T, N, S and F in item order, not in the order they were set, with commas
// only between letters. Clearing an item removes its letter together with the comma.
TEST_F(core_Catalogue, ItemsUsedInTheRaceAsLetters) {
    Game_MGR& game = Start();
    EXPECT_EQ(game.Get_LOG_Item_Select(), "");
    game.Set_LOG_Item_Select(0, 1);
    game.Set_LOG_Item_Select(3, 1);
    EXPECT_EQ(game.Get_LOG_Item_Select(), "T,F");
    game.Set_LOG_Item_Select(1, 1);
    game.Set_LOG_Item_Select(2, 1);
    EXPECT_EQ(game.Get_LOG_Item_Select(), "T,N,S,F");
    game.Set_LOG_Item_Select(0, 0);
    game.Set_LOG_Item_Select(4, 1);  // no such item
    EXPECT_EQ(game.Get_LOG_Item_Select(), "N,S,F");
}

TEST_F(core_Catalogue, CarTemplatesAndNames) {
    Game_MGR& game = Start();
    // Cars outside 0 to 8 get a template path of their own, different from that of car 0.
    const std::pair<int, const char*> files[] = {{0, "Prefabs/SportCar03_A_U"},
                                                 {5, "Prefabs/SportCar10_A"},
                                                 {8, "Prefabs/SportCar05_A"},
                                                 {9, "Prefabs/Car03Paint_A"},
                                                 {-1, "Prefabs/Car03Paint_A"}};
    for (const auto& [car, file] : files) EXPECT_EQ(game.Get_Car_File(car, 3), file) << car;
    EXPECT_EQ(game.Get_Car_GO(0, 0), nullptr);  // no such template registered
    // The same call gives an object once a template is registered under the path that car 0
    // resolves to. Car 0 uses this path for both second arguments tried here, 3 and 0.
    runtime().resources().add_template("Prefabs/SportCar03_A_U",
                                       [](engine::Runtime& r) { return &r.create_object("Car"); });
    EXPECT_NE(game.Get_Car_GO(0, 0), nullptr);

    EXPECT_EQ(game.Get_Name(7), "SP-X / HYPER CAR");
    EXPECT_EQ(game.Get_Name_Simple(2), "UQZ550");
    EXPECT_EQ(game.Get_Name(12), "QZ300 / MUSCLE CAR");
    // The camera position and aim belong to the selected car, so the selection has to come first.
    game.Select_Car(5);
    EXPECT_EQ(game.CI_Camera_Pos(), engine::Vec3(0.0f, 2.7f, 2.8f));
    EXPECT_EQ(game.CI_Camera_Aim(), engine::Vec3(0.0f, -1.0f, 5.0f));
}

TEST_F(core_Catalogue, LogPlatformAndVersion) {
    Game_MGR& game = Start();
    // Version and platform are set after the manager has started and are still seen, so they are
    // read at each call and not kept from the start. A platform other than the two named below
    // gives an empty text.
    runtime().application().version = "2.3.4";
    EXPECT_EQ(game.LOG_Ver(), "2.3.4");
    EXPECT_EQ(game.LOG_OS(), "");
    runtime().application().platform = "android";
    EXPECT_EQ(game.LOG_OS(), "A");
    runtime().application().platform = "ios";
    EXPECT_EQ(game.LOG_OS(), "I");
}
