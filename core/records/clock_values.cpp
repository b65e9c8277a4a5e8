/*
 * Converts calendar dates and clock times to and from the stored day and hundredth counts, with
 * std::chrono doing the calendar work and DateValueZero anchoring both date directions.
 */
#include "clock_values.h"

namespace records {

namespace chr = std::chrono;

std::optional<kf::Long> DateValueOf(int year, unsigned month, unsigned day)
{
    // Tested before chrono::year is built, because that type cannot hold every int.
    if (year < 1 || year > 9999) return std::nullopt;
    chr::year_month_day ymd{chr::year{year}, chr::month{month}, chr::day{day}};
    if (!ymd.ok()) return std::nullopt;
    return DateValueOf(chr::sys_days{ymd});
}

kf::Long DateValueOf(chr::sys_days day)
{
    return static_cast<kf::Long>((day - DateValueZero).count());
}

chr::sys_days SysDaysOf(kf::Long date)
{
    return DateValueZero + chr::days{date};
}

CalendarDate CalendarDateOf(kf::Long date)
{
    chr::year_month_day ymd{SysDaysOf(date)};
    return {int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day())};
}

Weekday::Value WeekdayOf(kf::Long date)
{
    // Day 0 is a Sunday; the remainder is taken towards minus infinity for dates before it.
    kf::Long r = date % 7;
    // For date -1 the remainder is -1, and adding 7 gives 6, the Saturday before day 0.
    return static_cast<Weekday::Value>(r < 0 ? r + 7 : r);
}

std::optional<kf::Long> TimeValueOf(int hours, int minutes, int seconds, int hundredths)
{
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59 ||
        hundredths < 0 || hundredths > 99)
        return std::nullopt;
    return hours * HundredthsPerHour + minutes * HundredthsPerMinute + seconds * HundredthsPerSecond + hundredths;
}

std::optional<ClockTime> ClockTimeOf(kf::Long time)
{
    // hh_mm_ss splits the absolute value, so a negative time would otherwise pass for a valid one.
    // 372304 gives 1:02:03.04.
    if (time < 0 || time >= HundredthsPerDay) return std::nullopt;
    chr::hh_mm_ss<Hundredths> t{Hundredths{time}};
    return ClockTime{int(t.hours().count()), int(t.minutes().count()), int(t.seconds().count()),
                     int(t.subseconds().count())};
}

DateTimeValue AddMinutes(DateTimeValue at, kf::Long minutes)
{
    long long total = static_cast<long long>(at.time) + static_cast<long long>(minutes) * HundredthsPerMinute;
    long long days = total / HundredthsPerDay;
    long long rest = total % HundredthsPerDay;
    // 1:00 less 90 minutes is 360000 - 540000 = -180000; one borrowed day makes it 8460000, 23:30
    // on the day before.
    if (rest < 0) {
        rest += HundredthsPerDay;
        --days;
    }
    return {static_cast<kf::Long>(at.date + days), static_cast<kf::Long>(rest)};
}

}  // namespace records
