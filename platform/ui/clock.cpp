/*
 * Reads the computer's local date and time in the units the pictures use, and turns the test
 * clock's day. Each SystemClock call takes its own reading, so a date and time fetched around
 * midnight may not belong together.
 */
#include "ui/clock.h"

#include "ui/datetime_picture.h"

#include <chrono>
#include <ctime>

namespace ui {

namespace {
std::tm localNow(long& hundredths)
{
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    hundredths = long(ms / 10);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}
}  // namespace

long SystemClock::today() const
{
    long h;
    std::tm tm = localNow(h);
    return dayNumber(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

long SystemClock::timeOfDay() const
{
    long h;
    std::tm tm = localNow(h);
    return ui::timeOfDay(tm.tm_hour, tm.tm_min, tm.tm_sec, int(h));
}

void TestClock::advance(long hundredths)
{
    time_ += hundredths;
    // Runs once per midnight crossed: from time 0, 48 hours add two days.
    while (time_ >= kHundredthsPerDay) {
        time_ -= kHundredthsPerDay;
        ++today_;
    }
}

}  // namespace ui
