// The ability table, the selected car's values, prices, buying a car, upgrade rate and items.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "tests/support/case_name.h"

using core_test::Core_Test;
using core_Abilities = Core_Test;
using core_test::Shipped_Tuning;

namespace {

// The tuning's initial rates, with a durability that reaches its floor within the table.
Manager_Tuning Initial_Rates() {
    // The rates, prices and minimums go back to the type's initial values, while the per-car
    // tables (car prices, start levels, level limits, skin prices) stay as shipped, since starting
    // a game still reads them per car.
    Manager_Tuning tuning = Shipped_Tuning();
    tuning.Edit = Edit_Values{};
    // Binding a reference to a member of the returned temporary keeps the whole temporary alive
    // until the end of the function, so the copies below read a live object.
    const Edit_Values& shipped = Shipped_Tuning().Edit;
    tuning.Edit.m_Car_Price = shipped.m_Car_Price;
    tuning.Edit.m_Ability_Lv_Base = shipped.m_Ability_Lv_Base;
    tuning.Edit.m_Ability_Lv_Limit = shipped.m_Ability_Lv_Limit;
    tuning.Edit.m_Skin_Price = shipped.m_Skin_Price;
    tuning.Edit.m_fDurability_Min = 10.0f;
    return tuning;
}

}  // namespace

// Each value is its base plus a fixed step per level: speed at level 9 is 29 + 0.5 * 9 = 33.5 and
// its price is 500 + 300 * 9 = 3200. Durability falls by 1 per level instead, so 10 - 9 = 1 at
// level 9, and from level 10 on it is held at 0.002.
TEST_F(core_Abilities, AbilityTableFollowsTheTuning) {
    Game_MGR& game = Start(Initial_Rates());
    // This has to stop the test on failure, because the rows below index the list up to 99.
    ASSERT_EQ(game.m_Car_Ability_List.size(), 100u);
    struct Row {
        int level;
        std::array<float, 5> value;
        std::array<int, 5> price;
    };
    const Row rows[] = {
        {0, {29.0f, 3.0f, 2.0f, 30.0f, 10.0f}, {500, 400, 300, 200, 100}},
        {9, {33.5f, 7.5f, 2.9f, 34.5f, 1.0f}, {3200, 2650, 2100, 1550, 1000}},
        {10, {34.0f, 8.0f, 3.0f, 35.0f, 0.002f}, {3500, 2900, 2300, 1700, 1100}},  // durability at its floor
        {12, {35.0f, 9.0f, 3.2f, 36.0f, 0.002f}, {4100, 3400, 2700, 2000, 1300}},  // not -2
        {99, {78.5f, 52.5f, 11.9f, 79.5f, 0.002f}, {30200, 25150, 20100, 15050, 10000}},
    };
    for (const Row& row : rows)
        for (int k = 0; k < 5; ++k) {
            EXPECT_FLOAT_EQ(game.m_Car_Ability_List[row.level].m_fAbility[k], row.value[k]) << row.level << "/" << k;
            EXPECT_EQ(game.Get_Ability_Price(row.level, k), row.price[k]) << row.level << "/" << k;
        }
    // Levels run from 0 to 99 and ability types from 0 to 4, so these are one past either end of
    // the levels and one past the last type.
    EXPECT_EQ(game.Get_Ability_Price(100, 0), Game_MGR::PRICE_UNAVAILABLE);
    EXPECT_EQ(game.Get_Ability_Price(-1, 0), Game_MGR::PRICE_UNAVAILABLE);
    EXPECT_EQ(game.Get_Ability_Price(5, 5), Game_MGR::PRICE_UNAVAILABLE);
}

TEST_F(core_Abilities, SelectedCarValuesComeFromItsLevels) {
    Game_MGR& game = Start(Initial_Rates());
    game.Select_Car(4);
    // The five levels differ (10 to 14), so a getter that read a neighbouring ability would give a
    // wrong number. Durability at level 14 would be 10 - 14 = -4, hence the floor value below.
    for (int k = 0; k < 5; ++k) game.Set_Ability_Lv(4, k, 10 + k);
    EXPECT_FLOAT_EQ(game.CA_Speed_Max(), 29.0f + 0.5f * 10);
    EXPECT_FLOAT_EQ(game.CA_Accel(), 3.0f + 0.5f * 11);
    EXPECT_FLOAT_EQ(game.CA_Booster_Max(), 2.0f + 0.1f * 12);
    EXPECT_FLOAT_EQ(game.CA_Fuel_Max(), 30.0f + 0.5f * 13);
    EXPECT_FLOAT_EQ(game.CA_Durabiriity(), 0.002f);
    game.Set_Ability_Lv(4, 0, 250);  // a level beyond the table reads as the top level
    EXPECT_FLOAT_EQ(game.CA_Speed_Max(), 29.0f + 0.5f * 99);
}

TEST_F(core_Abilities, AbilityTypesOutsideTheFiveAreIgnored) {
    Game_MGR& game = Start();
    game.Set_Ability_Lv(0, 5, 40);
    game.Set_Ability_Lv(0, -1, 40);
    EXPECT_EQ(game.Get_Ability_Lv(0, 5), 0);
    EXPECT_EQ(game.Get_Ability_Lv(0, -1), 0);
    EXPECT_EQ(game.Car_Stand_Ability(0, 7), 0);
    // The ignored writes must not spill into a real ability either. The check works as long as car
    // 0 does not start with a level of 40.
    for (int k = 0; k < 5; ++k) EXPECT_NE(game.Get_Ability_Lv(0, k), 40);
}

TEST_F(core_Abilities, CarPrices) {
    Game_MGR& game = Start();
    const std::vector<int>& prices = Shipped_Tuning().Edit.m_Car_Price;
    for (int car = 0; car < Game_MGR::CAR_TOTAL; ++car) EXPECT_EQ(game.Car_Price(car), prices[car]);
    // An unknown car gets a price far out of reach rather than 0, so a bad index never looks like
    // a free car.
    EXPECT_EQ(game.Car_Price(9), 99999999);
    EXPECT_EQ(game.Car_Price(-1), 99999999);
}

TEST_F(core_Abilities, BuyingACarOwnsItAtItsStartLevelsAndTakesNothing) {
    Game_MGR& game = Start();
    const int gold = game.Gold();
    // Car 6 must not be owned yet, or the checks after the purchase would prove nothing.
    EXPECT_FALSE(game.IsMyCar(6));
    game.Buy_Car(6);
    EXPECT_TRUE(game.IsMyCar(6));
    const Edit_Ability_Info start = Shipped_Tuning().Edit.m_Ability_Lv_Base[6];
    EXPECT_EQ(game.Get_Ability_Lv(6, 0), start.m_Lv_Max_Speed);
    // Ability types 0, 3 and 4 stand for maximum speed, maximum fuel and durability, in the order
    // of the start-level record.
    EXPECT_EQ(game.Get_Ability_Lv(6, 3), start.m_Lv_Max_Fuel);
    EXPECT_EQ(game.Get_Ability_Lv(6, 4), start.m_Lv_Durability);
    EXPECT_EQ(game.Gold(), gold);
    // The rate counts only levels above the start levels, so a car just bought reads zero although
    // its levels are not.
    EXPECT_EQ(game.Car_Upgrade_Rate(6), "0.0");
    EXPECT_FLOAT_EQ(game.Get_Bonus_Distance(), 10.0f);  // two cars owned
}

// above_start holds the levels added to each of the five start levels, and rate is the exact text
// expected.
struct Upgrade_Case {
    std::array<int, 5> above_start;
    const char* rate;
};

// GoogleTest finds this by argument type and prints a failing case as, for example, +22221 instead
// of raw bytes.
void PrintTo(const Upgrade_Case& c, std::ostream* os) {
    *os << "+" << c.above_start[0] << c.above_start[1] << c.above_start[2] << c.above_start[3] << c.above_start[4];
}

class Upgrade_Rate : public Core_Test, public ::testing::WithParamInterface<Upgrade_Case> {};

TEST_P(Upgrade_Rate, IsTheShareOf45LevelsWithOneDecimal) {
    Game_MGR& game = Start();
    game.Buy_Car(3);
    // Car_Stand_Ability gives the start level, so the case's numbers are true gains whatever the
    // shipped start levels are.
    for (int k = 0; k < 5; ++k) game.Set_Ability_Lv(3, k, game.Car_Stand_Ability(3, k) + GetParam().above_start[k]);
    EXPECT_EQ(game.Car_Upgrade_Rate(3), GetParam().rate);
}

// Two cases reach nine levels, one spread over all abilities and one in a single ability. Both
// must read "20.0", as only the sum counts.
INSTANTIATE_TEST_SUITE_P(core, Upgrade_Rate,
                         ::testing::Values(Upgrade_Case{{0, 0, 0, 0, 0}, "0.0"}, Upgrade_Case{{1, 0, 0, 0, 0}, "2.2"},
                                           Upgrade_Case{{2, 2, 2, 2, 1}, "20.0"}, Upgrade_Case{{9, 0, 0, 0, 0}, "20.0"},
                                           Upgrade_Case{{3, 3, 3, 3, 3}, "33.3"},
                                           Upgrade_Case{{9, 9, 9, 9, 9}, "100.0"}),
                         [](const auto& test) {
                             // Test names must be unique and made of letters and digits, so the
                             // levels name the case; the rate has a dot and "20.0" occurs twice.
                             const auto& c = test.param;
                             return test_support::case_name("Levels", test_support::list_name(c.above_start));
                         });

// A car that is not owned reads level 0 instead of its start level, and its rate is zero rather
// than a share below zero.
TEST_F(core_Abilities, ANotOwnedCarHasNoUpgradeRate) {
    Game_MGR& game = Start();
    EXPECT_EQ(game.Get_Ability_Lv(2, 0), 0);
    EXPECT_EQ(game.Car_Upgrade_Rate(2), "0.0");
}

TEST_F(core_Abilities, ItemChoiceAndEffects) {
    Game_MGR& game = Start(Initial_Rates());
    // A negative choice reads back as 0, not as the number passed in.
    game.Set_Item_Select(1, -3);
    EXPECT_EQ(game.Get_Item_Select(1), 0);
    game.Set_Item_Select(2, 1);
    game.Set_Item_Select(9, 1);  // no such item
    EXPECT_EQ(game.Get_Item_Select(2), 1);
    EXPECT_EQ(game.Get_Item_Select(9), 0);
    game.Reset_Item_Select();
    EXPECT_EQ(game.Get_Item_Select(2), 0);
    // The extra parentheses keep the commas of the array types from splitting the macro's
    // arguments. The arrays compare exactly, without a float tolerance.
    EXPECT_EQ((std::array<float, 4>{game.Get_Item_Ability(0), game.Get_Item_Ability(1), game.Get_Item_Ability(2),
                                    game.Get_Item_Ability(3)}),
              (std::array<float, 4>{4.0f, 2.0f, 0.1f, 2.0f}));
    EXPECT_EQ(game.Get_Item_Ability(4), 0.0f);
}

// The bonus is 5 for each owned car: 5 for the first car alone and 9 * 5 = 45 for all nine. Buying
// an owned car again adds nothing.
TEST_F(core_Abilities, DistanceBonusCountsOwnedCars) {
    Game_MGR& game = Start();
    EXPECT_FLOAT_EQ(game.Get_Bonus_Distance(), 5.0f);
    for (int car = 1; car < Game_MGR::CAR_TOTAL; ++car) game.Buy_Car(car);
    EXPECT_FLOAT_EQ(game.Get_Bonus_Distance(), 45.0f);
    game.Buy_Car(12);  // lands on car 0, already owned
    EXPECT_FLOAT_EQ(game.Get_Bonus_Distance(), 45.0f);
}
