// The clock service: calendar seconds counted from 0001-01-01, a set clock that stands still
// and moves only when advanced, and the way back to the device clock.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/clock.h"

using engine::LocalDateTime;

TEST(engine_Clock, CalendarSecondsCountFromTheStartOfTheCalendar) {
    EXPECT_EQ(LocalDateTime{}.calendar_seconds(), 0.0);
    // 0001-01-02 and the first day of 2001 (730 485 days later, with its leap days).
    EXPECT_EQ((LocalDateTime{1, 1, 2}).day_number(), 1);
    EXPECT_EQ((LocalDateTime{2001, 1, 1}).day_number(), 730485);
    EXPECT_EQ((LocalDateTime{2024, 3, 1}).day_number() - (LocalDateTime{2024, 2, 28}).day_number(), 2) << "leap year";
    for (const LocalDateTime t : {LocalDateTime{2026, 12, 25, 10, 0, 0}, LocalDateTime{2024, 2, 29, 23, 59, 59},
                                  LocalDateTime{1999, 12, 31, 0, 0, 1}}) {
        const LocalDateTime back = LocalDateTime::from_calendar_seconds(t.calendar_seconds());
        EXPECT_TRUE(back.same_date(t));
        EXPECT_EQ(back.calendar_seconds(), t.calendar_seconds());
    }
}

TEST(engine_Clock, ASetClockStandsStillAndMovesWhenAdvanced) {
    engine::Clock clock;
    clock.set_local_time({2026, 12, 31, 23, 0, 0});
    EXPECT_EQ(clock.now().hour, 23);
    clock.advance(3600.0);
    const LocalDateTime new_year = clock.now();
    EXPECT_EQ(new_year.year, 2027);
    EXPECT_EQ(new_year.month, 1);
    EXPECT_EQ(new_year.day, 1);
    EXPECT_EQ(new_year.hour, 0);
    clock.advance(-7200.0);
    EXPECT_EQ(clock.now().day, 31);

    clock.use_device_clock();
    std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    EXPECT_EQ(clock.now().year, local.tm_year + 1900);
}
