// Dates and times as the system keeps them, and their pictures.
//
// A date is a day number: day 0 is Sunday 28 December 1800, so (day mod 7) is the weekday
// with 0 for Sunday, and 0 also stands for "no date". A time of day counts hundredths of a
// second from midnight (one minute = 6000).
//
// Date pictures (style k of "@dk"):            Time pictures (style k of "@tk"):
//   1 mm/dd/yy      7 dd mmm yy                  1 hh:mm      (24-hour)   "14:30"
//   2 mm/dd/yyyy    8 dd mmm yyyy                2 hhmm                   "1430"
//   3 mmm d, yyyy   9 yy/mm/dd                   3 h:mmAM/PM              "2:30PM"
//   4 mmmm d, yyyy 10 yyyy/mm/dd                 4 hh:mm:ss               "14:30:00"
//   5 dd/mm/yy     11 yymmdd                     5 hhmmss                 "143000"
//   6 dd/mm/yyyy   12 yyyymmdd                   6 h:mm:ssAM/PM           "2:30:00PM"
// Reading typed text is lenient about the form (a time may be typed "1430", "14:30" or
// "2:30 pm" whatever the style) but strict about the value: 25:00 or 31/02 is refused.
// Everything here is pure; the record layer keeps its own stored date and time helpers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ui {

constexpr long kHundredthsPerMinute = 6000;
constexpr long kHundredthsPerHour = 60 * kHundredthsPerMinute;
constexpr long kHundredthsPerDay = 24 * kHundredthsPerHour;

struct CivilDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// The day number of a calendar date (not checked; see isRealDate).
long dayNumber(int year, int month, int day);
CivilDate civilDate(long dayNumber);
bool isRealDate(int year, int month, int day);
// 0 = Sunday .. 6 = Saturday, also for negative day numbers.
int weekday(long dayNumber);
// "January".."December"; "" outside 1..12.
std::string_view monthName(int month);

long timeOfDay(int hour, int minute, int second = 0, int hundredths = 0);
struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};
ClockTime clockTime(long time);

bool isDateStyle(int style);
bool isTimeStyle(int style);
// Widest text a style produces.
int dateWidth(int style);
int timeWidth(int style);

// Day 0 shows as "".
std::string formatDate(int style, long day);
std::string formatTime(int style, long time);
// Blank text reads as 0; text that is not a real date or time gives nullopt.
std::optional<long> readDate(int style, std::string_view typed);
std::optional<long> readTime(std::string_view typed);

}  // namespace ui
