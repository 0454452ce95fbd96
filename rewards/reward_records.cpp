/*
 * Maps a car index to its separately named save field through a table of member pointers.
 */
#include "rewards/reward_records.h"

#include <array>

int& First_Race_Data::Car(int Car_Index) {
    static constexpr std::array<int First_Race_Data::*, 9> fields{
        &First_Race_Data::m_Car_0, &First_Race_Data::m_Car_1, &First_Race_Data::m_Car_2,
        &First_Race_Data::m_Car_3, &First_Race_Data::m_Car_4, &First_Race_Data::m_Car_5,
        &First_Race_Data::m_Car_6, &First_Race_Data::m_Car_7, &First_Race_Data::m_Car_8};
    // Tested as an int before the cast: -1 as a size_t would be a huge index, while here it gives
    // entry 0.
    const bool known = Car_Index >= 0 && Car_Index < static_cast<int>(fields.size());
    return this->*fields[known ? static_cast<std::size_t>(Car_Index) : 0];
}
