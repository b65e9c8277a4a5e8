/*
 * Turns a day number and a time of day into the wording of the status bar. FillFrameClock reads
 * both from the clock and hands each text to its own zone of the frame.
 */
#include "core/app/status_clock.h"

#include "keyedfile/fields.h"
#include "ui/datetime_picture.h"

#include <array>
#include <cstdio>

namespace core {

namespace {

// Indexed by the weekday, 0 = Sunday; nine characters each, clipped when shown.
constexpr std::array<const char*, 7> kWeekdayNames{
    "Sunday   ", "Monday   ", "Tuesday  ", "Wednesday", "Thursday ", "Friday   ", "Saturday ",
};

constexpr int kLongDateStyle = 4;  // "February 10, 2024"

}  // namespace

std::string FrameDateText(long day)
{
    // Clipping drops the name's padding, so the comma follows it directly.
    return std::string(kf::clip(kWeekdayNames[size_t(ui::weekday(day))])) + ", " + ui::formatDate(kLongDateStyle, day);
}

std::string FrameTimeText(long time)
{
    const ui::ClockTime t = ui::clockTime(time);
    // Hours 0 and 12 both show as 12: 0:05 gives "12:05 AM", 13:07 gives "1:07 PM".
    const int hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d %s", hour, t.minute, t.hour < 12 ? "AM" : "PM");
    return text;
}

void FillFrameClock(ui::Window& frame, const ui::Clock& clock)
{
    frame.setStatus(DateZone, FrameDateText(clock.today()));
    frame.setStatus(TimeZone, FrameTimeText(clock.timeOfDay()));
}

}  // namespace core
