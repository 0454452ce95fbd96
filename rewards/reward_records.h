#pragma once
// The small save files of the lobby's rewards, each written with the game's save codec.
#include "engine/record.h"

// "AD.json": the local date of the last attendance collection and the next day slot (0 ... 6).
struct Atten_Data {
    int m_Year = 0;
    int m_Month = 0;
    int m_Day = 0;
    int m_Day_Index = 0;
};
DASH_RECORD(Atten_Data, m_Year, m_Month, m_Day, m_Day_Index)

// "FBD.json": per car, 1 once that car's first-race bonus was paid.
struct First_Race_Data {
    int m_Car_0 = 0, m_Car_1 = 0, m_Car_2 = 0, m_Car_3 = 0, m_Car_4 = 0, m_Car_5 = 0, m_Car_6 = 0, m_Car_7 = 0,
        m_Car_8 = 0;
    // Car 0 ... 8's field; car 0's for any other index.
    int& Car(int Car_Index);
    int Car(int Car_Index) const { return const_cast<First_Race_Data&>(*this).Car(Car_Index); }
};
DASH_RECORD(First_Race_Data, m_Car_0, m_Car_1, m_Car_2, m_Car_3, m_Car_4, m_Car_5, m_Car_6, m_Car_7, m_Car_8)

// "SC.json": the next reward of the star-card cycle (0 ... 3).
struct Star_Card_Data {
    int m_Select_Index = 0;
};
DASH_RECORD(Star_Card_Data, m_Select_Index)

// "TB.json": the moment (local calendar seconds) from which the next time bonus can be
// collected, and the next reward of its cycle (0 ... 3).
struct Time_Bonus_Data {
    double m_Seconds = 0.0;
    int m_Bonus = 0;
};
DASH_RECORD(Time_Bonus_Data, m_Seconds, m_Bonus)

// "REW.json": how often the review prompt's condition was evaluated; 1 once it was shown.
struct Review_Data {
    int m_Review_CHK = 0;
    int m_Review_Done = 0;
};
DASH_RECORD(Review_Data, m_Review_CHK, m_Review_Done)
