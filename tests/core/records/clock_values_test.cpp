/*
 * Checks the conversions between calendar dates, weekdays and clock times and the numbers they are
 * kept as: days from 28 December 1800, which is 0, and hundredths of a second from midnight.
 * Tables of known pairs go through both directions, and a sweep over consecutive days compares the
 * results with std::chrono. Out-of-range input has to give an empty result instead of carrying
 * into the next unit. AddMinutes and DateTimeValueOf then combine a day number with a time.
 */
#include "core/records/clock_values.h"

#include <gtest/gtest.h>

using namespace records;
namespace chr = std::chrono;

TEST(DateValues, CalendarDatesAndWeekdays)
{
    // Days before the start count down from zero: 31 December 1799 is -362 and has to give
    // Tuesday, so a plain C++ remainder, -5 there, cannot serve as the weekday.
    struct Case {
        int year;
        unsigned month, day;
        kf::Long value;
        Weekday::Value weekday;
    } cases[] = {
        {1800, 12, 28, 0, Weekday::Sunday},   {1800, 12, 29, 1, Weekday::Monday},
        {1801, 1, 1, 4, Weekday::Thursday},   {1799, 12, 31, -362, Weekday::Tuesday},
        {1900, 2, 28, 36221, Weekday::Wednesday}, {1900, 3, 1, 36222, Weekday::Thursday},  // 1900 had no leap day
        {1970, 1, 1, 61730, Weekday::Thursday}, {2000, 1, 1, 72687, Weekday::Saturday},
        {2000, 2, 29, 72746, Weekday::Tuesday}, {2000, 3, 1, 72747, Weekday::Wednesday},
        {2024, 2, 29, 81512, Weekday::Thursday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(DateValueOf(c.year, c.month, c.day), c.value);
        EXPECT_EQ(CalendarDateOf(c.value), (CalendarDate{c.year, c.month, c.day}));
        EXPECT_EQ(WeekdayOf(c.value), c.weekday);
    }
}

TEST(DateValues, DatesThatDoNotExistHaveNoValue)
{
    // A century year is a leap year only when 400 divides it: 1900 is refused here, while
    // 2000-02-29 has a value above.
    EXPECT_FALSE(DateValueOf(1900, 2, 29));
    EXPECT_FALSE(DateValueOf(2023, 2, 29));
    EXPECT_FALSE(DateValueOf(2024, 4, 31));
    EXPECT_FALSE(DateValueOf(2024, 13, 1));
    EXPECT_FALSE(DateValueOf(2024, 1, 0));
    EXPECT_FALSE(DateValueOf(0, 1, 1));
    EXPECT_FALSE(DateValueOf(10000, 1, 1));
}

TEST(DateValues, EveryMultipleOfSevenIsASundayAndEveryDayRoundTrips)
{
    for (kf::Long d = -800; d <= 120000; ++d) {
        // The calendar's own weekday, not the day number's remainder.
        chr::weekday wd{SysDaysOf(d)};
        ASSERT_EQ(wd == chr::Sunday, d % 7 == 0) << d;
        ASSERT_EQ(WeekdayOf(d), static_cast<Weekday::Value>(wd.c_encoding())) << d;
        CalendarDate c = CalendarDateOf(d);
        ASSERT_EQ(DateValueOf(c.year, c.month, c.day), d);
    }
}

TEST(TimeValues, ClockTimesInHundredthsFromMidnight)
{
    struct Case {
        // 12:30:15.50 is 45015 seconds, hence 4501500 + 50 = 4501550.
        ClockTime clock;
        kf::Long value;
    } cases[] = {
        {{0, 0, 0, 0}, 0},           {{0, 0, 0, 1}, 1},           {{0, 0, 1, 0}, 100},
        {{0, 1, 0, 0}, 6000},        {{1, 0, 0, 0}, 360000},      {{12, 30, 15, 50}, 4501550},
        {{23, 59, 59, 99}, 8639999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TimeValueOf(c.clock.hours, c.clock.minutes, c.clock.seconds, c.clock.hundredths), c.value);
        EXPECT_EQ(ClockTimeOf(c.value), c.clock);
    }
    EXPECT_EQ(HundredthsPerMinute, 6000);
    EXPECT_EQ(HundredthsPerDay, 24 * 60 * HundredthsPerMinute);

    EXPECT_FALSE(TimeValueOf(24, 0));
    EXPECT_FALSE(TimeValueOf(0, 60));
    EXPECT_FALSE(TimeValueOf(0, 0, 60));
    EXPECT_FALSE(TimeValueOf(0, 0, 0, 100));
    EXPECT_FALSE(TimeValueOf(-1, 0));
    // A day's last value is 8639999, so 8640000 is refused, not wrapped to midnight.
    EXPECT_FALSE(ClockTimeOf(HundredthsPerDay));
    EXPECT_FALSE(ClockTimeOf(-1));
}

TEST(TimeValues, AddingMinutesCarriesOverMidnight)
{
    kf::Long day = *DateValueOf(2024, 2, 28);
    struct Case {
        // 23:50:00.25 is 8580025; 15 minutes add 90000, and the 30025 beyond 8640000 is
        // 00:05:00.25 on the next day.
        DateTimeValue at;
        kf::Long minutes;
        DateTimeValue expected;
    } cases[] = {
        {{day, *TimeValueOf(9, 0)}, 45, {day, *TimeValueOf(9, 45)}},
        {{day, *TimeValueOf(23, 50, 0, 25)}, 15, {day + 1, *TimeValueOf(0, 5, 0, 25)}},
        {{day, *TimeValueOf(0, 5)}, -10, {day - 1, *TimeValueOf(23, 55)}},
        {{day, 0}, 3 * 24 * 60, {day + 3, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(AddMinutes(c.at, c.minutes), c.expected) << c.minutes;
    EXPECT_EQ(CalendarDateOf(day + 1), (CalendarDate{2024, 2, 29}));
}

TEST(TimeValues, WallClockMomentAsDateAndTime)
{
    using namespace std::chrono_literals;
    // 129 ms are 12.9 hundredths; the expected 12 shows that they are cut, not rounded.
    chr::local_time<chr::milliseconds> moment =
        chr::local_days{chr::year{2000} / 1 / 1} + 13h + 5min + 7s + 129ms;
    EXPECT_EQ(DateTimeValueOf(moment), (DateTimeValue{72687, *TimeValueOf(13, 5, 7, 12)}));
}
