// Game_MGR: the ability table, values of the selected car, prices, buying cars, items, bonuses.
#include <algorithm>

#include <fmt/format.h>

#include "core/edit_mgr.h"
#include "core/game_mgr.h"

namespace {

// Get_Ability_Lv, Set_Ability_Lv, Get_Ability_Price and Car_Stand_Ability ask this before they
// cast the type to an unsigned index; without it, -1 would become a huge index.
bool Is_Ability(int Ability_Type) { return Ability_Type >= 0 && Ability_Type < ABILITY_TYPE_TOTAL; }

// The smallest fuel loss a crash costs, however durable the car.
constexpr float Durability_Floor = 0.002f;

}  // namespace

// Prices and values both grow in a straight line from a minimum: with a minimum of 100 and a rate
// of 50, level 3 costs 250. The table has to be built before Get_Ability_Price runs, because that
// method indexes it without a size check.
void Game_MGR::Build_Ability_Table(const Edit_MGR& edit) {
    m_Car_Ability_List.assign(ABILITY_GRADE_TOTAL, Car_Ability{});
    for (int i = 0; i < ABILITY_GRADE_TOTAL; ++i) {
        Car_Ability& level = m_Car_Ability_List[static_cast<std::size_t>(i)];
        // The position in this list is the Ability_Type: speed, acceleration, booster, fuel,
        // durability. m_fAbility below keeps the same order, and so must any new entry.
        level.m_Price = {edit.m_Price_Max_Speed_Min + i * edit.m_Price_Max_Speed_Rate,
                         edit.m_Price_Price_Acceleration_Min + i * edit.m_Price_Acceleration_Rate,
                         edit.m_Price_Max_Booster_Min + i * edit.m_Price_Max_Booster_Rate,
                         edit.m_Price_Max_Fuel_Min + i * edit.m_Price_Max_Fuel_Rate,
                         edit.m_Price_Durability_Min + i * edit.m_Price_Durability_Rate};
        const float x = static_cast<float>(i);
        level.m_fAbility[0] = edit.m_fMax_Speed_Min + edit.m_fMax_Speed_Rate * x;
        level.m_fAbility[1] = edit.m_fAcceleration_Min + edit.m_fAcceleration_Rate * x;
        level.m_fAbility[2] = edit.m_fMax_Booster_Min + edit.m_fMax_Booster_Rate * x;
        level.m_fAbility[3] = edit.m_fMax_Fuel_Min + edit.m_fMax_Fuel_Rate * x;
        // Durability is the fuel a crash costs: higher levels lose less, never nothing.
        level.m_fAbility[4] = std::max(edit.m_fDurability_Min - edit.m_fDurability_Rate * x, Durability_Floor);
    }
}

// A level outside the table reads the nearest row: -1 gives row 0, and anything past the end gives
// the last row. Before the table is built, at() throws.
const Car_Ability& Game_MGR::Ability_Level(int Lv) const {
    return m_Car_Ability_List.at(static_cast<std::size_t>(std::clamp(Lv, 0, ABILITY_GRADE_TOTAL - 1)));
}

float Game_MGR::Selected_Ability(int Ability_Type) const {
    return Ability_Level(Get_Ability_Lv(Select_Car(), Ability_Type)).m_fAbility[static_cast<std::size_t>(Ability_Type)];
}

// An unknown ability reads as level 0. An unknown car reads car 0, through the fallback in
// Get_CSI.
int Game_MGR::Get_Ability_Lv(int Car_Index, int Ability_Type) const {
    if (!Is_Ability(Ability_Type)) return 0;
    return Get_CSI(Car_Index).*Car_Save_Info::Ability_Fields[static_cast<std::size_t>(Ability_Type)];
}

// Lv is stored as given, without a check against the car's limit; the limits are applied when Load
// runs Check_Game_Data_Ranges. The file changes only at the next save.
void Game_MGR::Set_Ability_Lv(int Car_Index, int Ability_Type, int Lv) {
    if (!Is_Ability(Ability_Type)) return;
    Get_CSI(Car_Index).*Car_Save_Info::Ability_Fields[static_cast<std::size_t>(Ability_Type)] = Lv;
}

// Unlike Ability_Level this does not clamp: a level equal to ABILITY_GRADE_TOTAL has no price, so
// the last row's price is not offered again.
int Game_MGR::Get_Ability_Price(int Lv, int Ability) const {
    if (Lv < 0 || Lv >= ABILITY_GRADE_TOTAL || !Is_Ability(Ability)) return PRICE_UNAVAILABLE;
    return m_Car_Ability_List[static_cast<std::size_t>(Lv)].m_Price[static_cast<std::size_t>(Ability)];
}

int Game_MGR::Car_Stand_Ability(int Car_Index, int Ability_Index) const {
    if (!Is_Ability(Ability_Index)) return 0;
    return Get_Car_Info(Car_Index).m_Ability[static_cast<std::size_t>(Ability_Index)];
}

int Game_MGR::Car_Price(int Index) const {
    if (Index < 0 || Index >= CAR_TOTAL) return PRICE_UNAVAILABLE;
    return m_Car_Info_List.at(static_cast<std::size_t>(Index)).m_Price;
}

// Puts every ability at the car's start level, so a call for a car already owned would drop its
// upgrades. Takes no payment and does not save.
void Game_MGR::Buy_Car(int Index) {
    Get_CSI(Index).m_My = 1;
    for (int k = 0; k < ABILITY_TYPE_TOTAL; ++k) Set_Ability_Lv(Index, k, Car_Stand_Ability(Index, k));
}

std::string Game_MGR::Car_Upgrade_Rate(int Car_Index) const {
    // 45 levels above the start levels in total count as a fully upgraded car.
    int sum = 0;
    for (int k = 0; k < ABILITY_TYPE_TOTAL; ++k) {
        const int level = Get_Ability_Lv(Car_Index, k);
        // Level 0 is left out, since subtracting the start level from it would pull the sum below
        // zero.
        if (level != 0) sum += level - Car_Stand_Ability(Car_Index, k);
    }
    // A sum of 9 gives "20.0" and 45 gives "100.0"; the result is not capped, so a larger sum
    // shows more than 100.
    return fmt::format("{:.1f}", static_cast<float>(sum) / 45.0f * 100.0f);
}

float Game_MGR::Get_Item_Ability(int Index) const {
    if (Index < 0 || Index >= ITEM_TOTAL) return 0.0f;
    return m_fItem_Ability[static_cast<std::size_t>(Index)];
}

int Game_MGR::Get_Item_Select(int Index) const {
    if (Index < 0 || Index >= ITEM_TOTAL) return 0;
    return m_Item_Select_List[static_cast<std::size_t>(Index)];
}

// A negative value is stored as 0, and an unknown item is ignored.
void Game_MGR::Set_Item_Select(int Index, int Valuse) {
    if (Index < 0 || Index >= ITEM_TOTAL) return;
    m_Item_Select_List[static_cast<std::size_t>(Index)] = std::max(Valuse, 0);
}

float Game_MGR::Get_Bonus_Distance() const {
    int owned = 0;
    for (int car = 0; car < CAR_TOTAL; ++car)
        if (IsMyCar(car)) ++owned;
    return Get_Bonus_Rate_Buy_Car() * static_cast<float>(owned);
}
