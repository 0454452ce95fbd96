// Booster, fuel and super-rush items: drop slots per sector, recycling, the rush item.
#include <gtest/gtest.h>

#include <algorithm>

#include "road_fixture.h"

namespace road_test {
namespace {

// Checks where boosters and fuel are dropped, when missed ones are recycled and how the rush item
// is placed. The tests move the parked car or hide an item, run frames or ask for a drop, then
// compare z positions in pool order, with hidden items left out. Boosters and fuel take slots from
// one shared cursor (sector and index), so the order of drops decides the expected numbers. Four
// slots split a sector into five equal gaps: 1000 / 5 = 200.
std::vector<float> Active_Z(const std::vector<engine::SceneObject*>& items) {
    std::vector<float> z;
    for (const engine::SceneObject* item : items)
        if (item->active_self()) z.push_back(item->transform().position().z);
    return z;
}

// Drop total 4 and a first sector of 1000 (the second 1100): slots every 200 in sector 1,
// every 220 in sector 2 (from 1000).
class race_road_Items : public ::testing::Test {
protected:
    Road_Stage stage{
        {.Spawn_Table = Quiet_Spawn_Table, .Drop_Total = 4, .Station_Distance = 1000, .Station_Increase = 100}};
    // Bound from stage, so it has to stay declared after it.
    Load_MGR& load = stage.load();
};

TEST_F(race_road_Items, TheSixStartItemsFillSectorOneAndTheFirstTwoSlotsOfSectorTwo) {
    EXPECT_EQ(Active_Z(load.m_Item_Booster), (std::vector<float>{200.0f, 600.0f, 1220.0f}));
    EXPECT_EQ(Active_Z(load.m_Item_Fuel), (std::vector<float>{400.0f, 800.0f, 1440.0f}));
    for (const auto* pool : {&load.m_Item_Booster, &load.m_Item_Fuel})
        for (const engine::SceneObject* item : *pool) {
            const engine::Vec3 p = item->transform().position();
            EXPECT_GE(p.x, -4.0f);
            EXPECT_LE(p.x, 4.0f);
            EXPECT_EQ(p.y, 0.0f);
        }
    // Six drops use the four slots of sector 1 and two of sector 2, so the cursor rests on index
    // 2, which is 1000 + 3 * 220 = 1660.
    EXPECT_EQ(load.m_Item_Drop_Sector, 2);
    EXPECT_EQ(load.m_Item_Drop_Index, 2);
    EXPECT_FALSE(load.m_Item_SuperRush->active_self());
}

struct Missed_Case {
    float car_z;
    bool recycled;
};

TEST(race_road_Items_Missed, AnItemMoreThanTenUnitsBehindTheCarIsDroppedAgainAhead) {
    // The limit itself still counts as reachable: 210 - 200 is exactly 10 and the booster stays,
    // while 10.5 moves it.
    const Missed_Case cases[] = {{209.0f, false}, {210.0f, false}, {210.5f, true}, {300.0f, true}};
    for (const Missed_Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "car at " << c.car_z << ", booster at 200");
        // A new stage for each case, because a recycled item moves the slot cursor and would shift
        // the next case's numbers.
        Road_Stage stage({.Spawn_Table = Quiet_Spawn_Table, .Drop_Total = 4});
        stage.Set_Car_Z(c.car_z);
        stage.Frames(1);
        const float first = stage.load().m_Item_Booster[0]->transform().position().z;
        EXPECT_EQ(first, c.recycled ? 1660.0f : 200.0f) << "the next free slot is sector 2's third";
        EXPECT_TRUE(stage.load().m_Item_Booster[0]->active_self());
        EXPECT_EQ(Active_Z(stage.load().m_Item_Fuel), (std::vector<float>{400.0f, 800.0f, 1440.0f}));
    }
}

TEST_F(race_road_Items, MissedBoostersGoFirstThenMissedFuel) {
    stage.Set_Car_Z(450.0f);  // booster 200 and fuel 400 are behind
    stage.Frames(1);
    // The item is moved within its pool entry, so the first booster now has the largest z: pool
    // order is not road order.
    EXPECT_EQ(Active_Z(load.m_Item_Booster), (std::vector<float>{1660.0f, 600.0f, 1220.0f}));
    EXPECT_EQ(Active_Z(load.m_Item_Fuel), (std::vector<float>{1880.0f, 800.0f, 1440.0f}));
    stage.Frames(1);
    EXPECT_EQ(Active_Z(load.m_Item_Booster), (std::vector<float>{1660.0f, 600.0f, 1220.0f}))
        << "nothing more is behind";
}

TEST_F(race_road_Items, ACollectedItemIsDroppedAtTheNextSlotAndSectorsFollowEachOther) {
    // Collecting hides the item, then asks for the next one (as the player car does).
    std::vector<float> drops;
    for (int i = 0; i < 5; ++i) {
        // The other two fuel items are still on the road, so this one is the only free item and
        // must be the one that Fuel_Add places.
        load.m_Item_Fuel[0]->set_active(false);
        load.Fuel_Add();
        drops.push_back(load.m_Item_Fuel[0]->transform().position().z);
    }
    // Sector 2 slots 2 and 3 (1660, 1880), then sector 3 (start 2100, length 1200, every 240).
    EXPECT_EQ(drops, (std::vector<float>{1660.0f, 1880.0f, 2340.0f, 2580.0f, 2820.0f}));
}

TEST_F(race_road_Items, WithNoFreeItemTheSlotIsStillUsedUp) {
    load.Booster_Add();  // all three boosters are on the road: slot 1660 goes unused
    EXPECT_EQ(Active_Z(load.m_Item_Booster), (std::vector<float>{200.0f, 600.0f, 1220.0f}));
    EXPECT_EQ(load.m_Item_Drop_Index, 3);
    // Frees the booster at 600; it takes 1880, the last slot of sector 2, since 1660 was spent by
    // the call above.
    load.m_Item_Booster[1]->set_active(false);
    load.Booster_Add();
    EXPECT_EQ(Active_Z(load.m_Item_Booster), (std::vector<float>{200.0f, 1880.0f, 1220.0f}));
}

TEST_F(race_road_Items, TheSuperRushItemIsPlacedAboutHalfTheTimeAroundTheSectorsMiddle) {
    engine::SceneObject& rush = *load.m_Item_SuperRush;
    int placed = 0;
    float lowest = 1e9f, highest = -1e9f;
    constexpr int Tries = 2000;
    for (int i = 0; i < Tries; ++i) {
        // Hidden before each try, so that an item left over from an earlier success is not counted
        // as placed again.
        rush.set_active(false);
        load.SuperRush_Add(5000.0f);
        if (!rush.active_self()) continue;
        ++placed;
        const engine::Vec3 p = rush.transform().position();
        EXPECT_GE(p.x, -4.0f);
        EXPECT_LE(p.x, 4.0f);
        EXPECT_EQ(p.y, 0.0f);
        lowest = std::min(lowest, p.z);
        highest = std::max(highest, p.z);
    }
    // For an even chance over 2000 tries the standard deviation is about 22, so the limits of 900
    // and 1100 lie more than four deviations from 1000.
    EXPECT_GT(placed, Tries * 45 / 100);
    EXPECT_LT(placed, Tries * 55 / 100);
    EXPECT_GE(lowest, 4750.0f);
    EXPECT_LE(highest, 5250.0f);
    EXPECT_LT(lowest, 4800.0f) << "the whole range is used";
    EXPECT_GT(highest, 5200.0f);
}

}  // namespace
}  // namespace road_test
