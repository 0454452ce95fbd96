/*
 * Converts between calendar dates and seconds counted from 0001-01-01, and tells the time from the
 * system clock or from a set time. Until set_ holds a value, now and utc_now read the system clock
 * on each call. Once set_local_time or advance has filled it, both return that same value, with no
 * zone offset between them, and it stays put while real time passes.
 */
#include "engine/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

namespace {

constexpr long long kSecondsPerDay = 24 * 60 * 60;

// Days of date y-m-d after 0001-01-01.
long long days_since_calendar_start(int y, int m, int d) {
    using namespace std::chrono;
    // A day past the month's end carries over: 30 February 2023 counts as 2 March.
    const sys_days date{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}};
    const sys_days start{year{1} / January / day{1}};
    return (date - start).count();
}

}  // namespace

long long LocalDateTime::day_number() const { return days_since_calendar_start(year, month, day); }

double LocalDateTime::calendar_seconds() const {
    // For example, 0001-01-02 01:00:00 is 86400 + 3600 = 90000.
    return static_cast<double>(day_number() * kSecondsPerDay + hour * 3600LL + minute * 60LL + second);
}

LocalDateTime LocalDateTime::from_calendar_seconds(double seconds) {
    namespace chr = std::chrono;
    const auto whole = static_cast<long long>(std::floor(seconds));
    long long days = whole / kSecondsPerDay;
    long long rest = whole % kSecondsPerDay;
    // Division truncates toward zero, so -1 second gives day 0 and rest -1; the correction makes
    // it day -1 and 86399, which is 23:59:59 of the day before.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    const chr::year_month_day date{chr::sys_days{chr::year{1} / chr::January / chr::day{1}} + chr::days{days}};
    LocalDateTime t;
    t.year = static_cast<int>(date.year());
    t.month = static_cast<int>(static_cast<unsigned>(date.month()));
    t.day = static_cast<int>(static_cast<unsigned>(date.day()));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

LocalDateTime Clock::now() const {
    if (set_) return LocalDateTime::from_calendar_seconds(*set_);
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour,        local.tm_min,     local.tm_sec};
}

LocalDateTime Clock::utc_now() const {
    if (set_) return LocalDateTime::from_calendar_seconds(*set_);
    const std::time_t seconds = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return LocalDateTime{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec};
}

void Clock::set_local_time(const LocalDateTime& time) { set_ = time.calendar_seconds(); }

void Clock::advance(double seconds) {
    // Without a set time, the first advance starts from now_seconds() and thereby detaches the
    // clock from the system's.
    if (!set_) set_ = now_seconds();
    *set_ += seconds;
}

}  // namespace engine
