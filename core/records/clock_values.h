// Date and time values as records store them (LONG):
// - a date value is a day number in which every multiple of 7 is a Sunday; day 0 is Sunday
//   28 December 1800;
// - a time value counts hundredths of a second from midnight, so one minute is 6000.
// Pictures (how these show on screen and paper) belong to the UI runtime; this is arithmetic only.
#pragma once

#include "keyedfile/fields.h"

#include <chrono>
#include <optional>
#include <ratio>

namespace records {

struct CalendarDate {
    int year = 0;
    unsigned month = 0;  // 1..12
    unsigned day = 0;    // 1..31
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

struct ClockTime {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
    friend bool operator==(const ClockTime&, const ClockTime&) = default;
};

// A date value and a time value that belong together (RTL:DATEENDED and RTL:ENDTIME).
struct DateTimeValue {
    kf::Long date = 0;
    kf::Long time = 0;
    friend bool operator==(const DateTimeValue&, const DateTimeValue&) = default;
};

namespace Weekday {
enum Value { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };
}  // namespace Weekday

inline constexpr std::chrono::sys_days DateValueZero{std::chrono::year{1800} / std::chrono::December / 28};

using Hundredths = std::chrono::duration<kf::Long, std::centi>;
inline constexpr kf::Long HundredthsPerSecond = 100;
inline constexpr kf::Long HundredthsPerMinute = 6000;
inline constexpr kf::Long HundredthsPerHour = 360000;
inline constexpr kf::Long HundredthsPerDay = 8640000;

// Dates. A calendar date that does not exist (30 February) or lies outside years 1..9999 has
// no value.
std::optional<kf::Long> DateValueOf(int year, unsigned month, unsigned day);
kf::Long DateValueOf(std::chrono::sys_days day);
std::chrono::sys_days SysDaysOf(kf::Long date);
CalendarDate CalendarDateOf(kf::Long date);
Weekday::Value WeekdayOf(kf::Long date);

// Times of day. A clock time outside 00:00:00.00..23:59:59.99 has no value, nor has a time
// value outside one day a clock time.
std::optional<kf::Long> TimeValueOf(int hours, int minutes, int seconds = 0, int hundredths = 0);
std::optional<ClockTime> ClockTimeOf(kf::Long time);

// A wall-clock moment (as the runtime's clock reads it) as date and time values; the part
// below a hundredth of a second is dropped.
template <class Duration>
DateTimeValue DateTimeValueOf(std::chrono::local_time<Duration> moment)
{
    auto day = std::chrono::floor<std::chrono::days>(moment);
    auto sinceMidnight = std::chrono::floor<Hundredths>(moment - day);
    return {DateValueOf(std::chrono::sys_days{day.time_since_epoch()}), sinceMidnight.count()};
}

// at plus a number of minutes (which may be negative), carried over midnight into the date.
DateTimeValue AddMinutes(DateTimeValue at, kf::Long minutes);

}  // namespace records
