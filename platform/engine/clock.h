#pragma once
// The clock service: the one place the game reads the wall clock. Dates (the attendance day)
// and waits that run while the game is closed (the time bonus) are measured against the
// device's local time through it; a test or a scripted run sets the time instead.
//
// A runtime service: runtime.service<engine::Clock>().
#include <optional>

namespace engine {

// A local calendar date and time of day.
struct LocalDateTime {
    int year = 1;
    int month = 1;  // 1 ... 12
    int day = 1;    // 1 ... 31
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Days from 0001-01-01 (day 0) to this date, in the proleptic Gregorian calendar.
    long long day_number() const;
    // Seconds of local time counted from 0001-01-01 00:00:00.
    double calendar_seconds() const;
    // The date and time that many seconds after 0001-01-01 00:00:00 (fractions dropped).
    static LocalDateTime from_calendar_seconds(double seconds);

    bool same_date(const LocalDateTime& other) const {
        return year == other.year && month == other.month && day == other.day;
    }
};

class Clock {
public:
    // The device's local time, or the time set by set_local_time and moved by advance.
    LocalDateTime now() const;
    // now() as seconds of local time from the start of the calendar.
    double now_seconds() const { return now().calendar_seconds(); }
    // The date and time in UTC (the same for every player at once). A set clock reads the
    // same in UTC as in local time.
    LocalDateTime utc_now() const;

    // From now on the clock reads this time (it then stands still unless advanced).
    void set_local_time(const LocalDateTime& time);
    // Moves a set clock by this many seconds (negative: back); a device clock is set first.
    void advance(double seconds);
    // Back to the device's clock.
    void use_device_clock() { set_.reset(); }

private:
    std::optional<double> set_;  // calendar seconds of a set clock
};

}  // namespace engine
