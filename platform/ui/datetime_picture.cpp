/*
 * Converts between calendar dates and day numbers, and between clock times and hundredths of a
 * second, then writes and reads both as text. The writers go from number to fields to string; the
 * readers split the typed text into integers, check them and go back through dayNumber or
 * timeOfDay. Reading a date ends in dateOf, which is where impossible dates are refused. Nothing
 * here keeps state, so calls may come in any order.
 */
#include "ui/datetime_picture.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <vector>

namespace ui {
namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr long daysFromCivil(long y, long m, long d)
{
    // Counts years from March, so January and February belong to the year before and a leap day
    // falls at the very end of its year.
    y -= m <= 2;
    // Rounds down for negative years too, as plain division would round towards zero: year -1
    // belongs to era -1, not 0.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: for
    // May, 308 / 5 = 61, which is March's 31 plus April's 30.
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil: it finds the 400-year era, the year in it, then the day and month
// of a year that starts in March.
CivilDate civilFromDays(long z)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // Takes out the leap days before dividing by 365, which keeps the year of the era within
    // 0..399 even on the era's last day.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long y = yoe + era * 400;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    const long m = mp + (mp < 10 ? 3 : -9);
    // Months 1 and 2 closed the March-based year, so they get the next calendar year.
    return {int(y + (m <= 2)), int(m), int(d)};
}

// Subtracting this moves day 0 from 1970 to 28 December 1800, which makes 1 January 1801 day 4.
constexpr long kDayZero = daysFromCivil(1800, 12, 28);

constexpr std::array<std::string_view, 12> kMonths = {"January", "February", "March",     "April",
                                                      "May",     "June",     "July",      "August",
                                                      "September", "October", "November", "December"};

std::string two(int n)
{
    char b[8];
    // The remainder drops the century, so a full year can be passed in: 2024 gives "24".
    std::snprintf(b, sizeof b, "%02d", n % 100);
    return b;
}

std::string four(int n)
{
    char b[8];
    std::snprintf(b, sizeof b, "%04d", n);
    return b;
}

std::string shortMonth(int m) { return std::string(kMonths[m - 1].substr(0, 3)); }

std::string trimmed(std::string_view s)
{
    while (!s.empty() && std::isspace((unsigned char)s.front())) s.remove_prefix(1);
    while (!s.empty() && std::isspace((unsigned char)s.back())) s.remove_suffix(1);
    return std::string(s);
}

bool allDigits(std::string_view s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit((unsigned char)c)) return false;
    return true;
}

std::optional<int> number(std::string_view s)
{
    // Nine digits always fit an int, so the conversion below can't overflow.
    if (!allDigits(s) || s.size() > 9) return std::nullopt;
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// A month named by at least its first three letters, in any case.
std::optional<int> monthFromName(std::string_view s)
{
    // Three letters are the fewest that tell all months apart, as in "Jun" and "Jul". Longer
    // beginnings such as "Sept" match as well.
    if (s.size() < 3) return std::nullopt;
    for (int m = 1; m <= 12; ++m) {
        std::string_view full = kMonths[m - 1];
        if (s.size() > full.size()) continue;
        bool same = true;
        for (size_t i = 0; i < s.size(); ++i)
            if (std::tolower((unsigned char)s[i]) != std::tolower((unsigned char)full[i])) same = false;
        if (same) return m;
    }
    return std::nullopt;
}

// Splits typed date text into its parts at blanks, commas, slashes, dashes and dots.
std::vector<std::string> dateParts(std::string_view s)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (c == ' ' || c == ',' || c == '/' || c == '-' || c == '.') {
            // Empty parts are dropped, so a comma followed by a blank counts as one break: "Mar 5,
            // 2024" gives "Mar", "5" and "2024".
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// A two-digit year means 1950..2049.
int fullYear(int y, size_t typedDigits) { return typedDigits <= 2 ? (y < 50 ? 2000 + y : 1900 + y) : y; }

std::optional<long> dateOf(int y, int m, int d)
{
    // With 1801 as the first year, no typed date can come out as 0, the number that stands for no
    // date.
    if (y < 1801 || !isRealDate(y, m, d)) return std::nullopt;
    return dayNumber(y, m, d);
}

enum class Order { MDY, DMY, YMD };

Order orderOf(int style)
{
    switch (style) {
    case 5: case 6: case 7: case 8: return Order::DMY;
    case 9: case 10: case 11: case 12: return Order::YMD;
    default: return Order::MDY;
    }
}

}  // namespace

long dayNumber(int year, int month, int day) { return daysFromCivil(year, month, day) - kDayZero; }

CivilDate civilDate(long day) { return civilFromDays(day + kDayZero); }

bool isRealDate(int year, int month, int day)
{
    // Must come before the table lookup, which a month outside 1..12 would take out of bounds.
    if (month < 1 || month > 12 || day < 1) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= last;
}

// The remainder of a negative number is negative in C++, so 7 is added: day -1 gives -1, then 6, a
// Saturday.
int weekday(long day) { return int(((day % 7) + 7) % 7); }

std::string_view monthName(int month) { return month >= 1 && month <= 12 ? kMonths[month - 1] : ""; }

long timeOfDay(int hour, int minute, int second, int hundredths)
{
    // For example, 14:30 is 14 * 360000 + 30 * 6000 = 5220000.
    return hour * kHundredthsPerHour + minute * kHundredthsPerMinute + second * 100L + hundredths;
}

ClockTime clockTime(long t)
{
    // Brings any value into one day: -100 becomes 8639900, which is 23:59:59.
    t %= kHundredthsPerDay;
    if (t < 0) t += kHundredthsPerDay;
    return {int(t / kHundredthsPerHour), int(t / kHundredthsPerMinute % 60), int(t / 100 % 60), int(t % 100)};
}

bool isDateStyle(int style) { return style >= 1 && style <= 12; }
bool isTimeStyle(int style) { return style >= 1 && style <= 6; }

int dateWidth(int style)
{
    // Indexed by style, with entry 0 as a filler. Style 4 needs 18 for a text such as "September
    // 30, 2024".
    static constexpr int kWidths[] = {0, 8, 10, 12, 18, 8, 10, 9, 11, 8, 10, 6, 8};
    return isDateStyle(style) ? kWidths[style] : 0;
}

int timeWidth(int style)
{
    static constexpr int kWidths[] = {0, 5, 4, 7, 8, 6, 10};
    return isTimeStyle(style) ? kWidths[style] : 0;
}

std::string formatDate(int style, long day)
{
    if (day == 0 || !isDateStyle(style)) return "";
    CivilDate c = civilDate(day);
    const std::string mm = two(c.month), dd = two(c.day), yy = two(c.year), yyyy = four(c.year);
    switch (style) {
    case 1: return mm + "/" + dd + "/" + yy;
    case 2: return mm + "/" + dd + "/" + yyyy;
    case 3: return shortMonth(c.month) + " " + std::to_string(c.day) + ", " + yyyy;
    case 4: return std::string(monthName(c.month)) + " " + std::to_string(c.day) + ", " + yyyy;
    case 5: return dd + "/" + mm + "/" + yy;
    case 6: return dd + "/" + mm + "/" + yyyy;
    case 7: return dd + " " + shortMonth(c.month) + " " + yy;
    case 8: return dd + " " + shortMonth(c.month) + " " + yyyy;
    case 9: return yy + "/" + mm + "/" + dd;
    case 10: return yyyy + "/" + mm + "/" + dd;
    case 11: return yy + mm + dd;
    // Only style 12 gets here, since the check at the top has turned away numbers outside 1..12.
    default: return yyyy + mm + dd;
    }
}

std::optional<long> readDate(int style, std::string_view typed)
{
    std::string s = trimmed(typed);
    // Blank text is tested before the style, so it reads as 0 even for an unknown style.
    if (s.empty()) return 0;
    if (!isDateStyle(style)) return std::nullopt;

    if (allDigits(s)) {
        // Compact digits: yymmdd / yyyymmdd for the compact styles, else in the style's order.
        if (s.size() != 6 && s.size() != 8) return std::nullopt;
        // The year takes what month and day leave over: 2 digits of 6, or 4 of 8.
        size_t yd = s.size() - 4;
        Order o = orderOf(style);
        int a, b, y;
        if (o == Order::YMD) {
            y = *number(std::string_view(s).substr(0, yd));
            a = *number(std::string_view(s).substr(yd, 2));
            b = *number(std::string_view(s).substr(yd + 2, 2));
            return dateOf(fullYear(y, yd), a, b);
        }
        // In style 1, "030524" gives 3, 5 and 24, hence 5 March 2024; in style 5 the same digits
        // give 3 May.
        a = *number(std::string_view(s).substr(0, 2));
        b = *number(std::string_view(s).substr(2, 2));
        y = *number(std::string_view(s).substr(4));
        return o == Order::MDY ? dateOf(fullYear(y, yd), a, b) : dateOf(fullYear(y, yd), b, a);
    }

    // A named month settles which part is which, so the style's order matters only when all three
    // parts are numbers.
    std::vector<std::string> p = dateParts(s);
    if (p.size() != 3) return std::nullopt;
    // A month written by name may stand first (mmm d, yyyy) or second (d mmm yyyy).
    if (auto m = monthFromName(p[0])) {
        auto d = number(p[1]);
        auto y = number(p[2]);
        if (!d || !y) return std::nullopt;
        return dateOf(fullYear(*y, p[2].size()), *m, *d);
    }
    if (auto m = monthFromName(p[1])) {
        auto d = number(p[0]);
        auto y = number(p[2]);
        if (!d || !y) return std::nullopt;
        return dateOf(fullYear(*y, p[2].size()), *m, *d);
    }
    auto a = number(p[0]), b = number(p[1]), c = number(p[2]);
    if (!a || !b || !c) return std::nullopt;
    switch (orderOf(style)) {
    case Order::MDY: return dateOf(fullYear(*c, p[2].size()), *a, *b);
    case Order::DMY: return dateOf(fullYear(*c, p[2].size()), *b, *a);
    default: return dateOf(fullYear(*a, p[0].size()), *b, *c);
    }
}

std::string formatTime(int style, long time)
{
    if (!isTimeStyle(style)) return "";
    ClockTime c = clockTime(time);
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    int h12 = c.hour % 12 == 0 ? 12 : c.hour % 12;
    const char* half = c.hour < 12 ? "AM" : "PM";
    switch (style) {
    case 1: return two(c.hour) + ":" + two(c.minute);
    case 2: return two(c.hour) + two(c.minute);
    case 3: return std::to_string(h12) + ":" + two(c.minute) + half;
    case 4: return two(c.hour) + ":" + two(c.minute) + ":" + two(c.second);
    case 5: return two(c.hour) + two(c.minute) + two(c.second);
    default: return std::to_string(h12) + ":" + two(c.minute) + ":" + two(c.second) + half;
    }
}

std::optional<long> readTime(std::string_view typed)
{
    std::string s = trimmed(typed);
    if (s.empty()) return 0;
    for (char& c : s) c = char(std::toupper((unsigned char)c));

    // An AM/PM mark ("PM", "P.M.", "P") at the end, with or without a blank before it.
    static constexpr struct {
        std::string_view mark;
        int half;  // 1 AM, 2 PM
    } kMarks[] = {{"A.M.", 1}, {"P.M.", 2}, {"AM", 1}, {"PM", 2}, {"A", 1}, {"P", 2}};
    int half = 0;
    for (const auto& k : kMarks) {
        // No mark is the ending of another, so at most one can match.
        if (s.size() >= k.mark.size() && s.compare(s.size() - k.mark.size(), k.mark.size(), k.mark) == 0) {
            s.erase(s.size() - k.mark.size());
            half = k.half;
            break;
        }
    }
    // Removes the blank left before the mark, as in "2:30 PM"; the digit checks below would refuse
    // it.
    s = trimmed(s);

    int h = 0, m = 0, sec = 0;
    if (s.find(':') != std::string::npos) {
        std::vector<std::string> p;
        std::string cur;
        for (char c : s) {
            if (c == ':') {
                p.push_back(cur);
                cur.clear();
            } else {
                cur += c;
            }
        }
        p.push_back(cur);
        if (p.size() < 2 || p.size() > 3) return std::nullopt;
        auto hh = number(p[0]), mm = number(p[1]);
        // The hour may have one digit but minutes need two, so "2:30" reads and "2:5" doesn't. A
        // missing part, as in "14:", is refused by number().
        if (!hh || !mm || p[1].size() != 2) return std::nullopt;
        h = *hh, m = *mm;
        if (p.size() == 3) {
            auto ss = number(p[2]);
            if (!ss || p[2].size() != 2) return std::nullopt;
            sec = *ss;
        }
    } else {
        if (!allDigits(s)) return std::nullopt;
        // This is empty for more than nine digits, but it is used only for lengths 1 to 6.
        auto v = number(s);
        switch (s.size()) {
        case 1: case 2: h = *v; break;
        case 3: case 4: h = *v / 100, m = *v % 100; break;
        // "143000" splits into 14, 1430 % 100 = 30 and 0.
        case 5: case 6: h = *v / 10000, m = *v / 100 % 100, sec = *v % 100; break;
        default: return std::nullopt;
        }
    }
    if (half != 0) {
        if (h < 1 || h > 12) return std::nullopt;
        // 12 counts as 0 before the half day is added: 12 AM is hour 0, 12 PM is 12 and 2 PM is
        // 14.
        h = h % 12 + (half == 2 ? 12 : 0);
    }
    if (h > 23 || m > 59 || sec > 59) return std::nullopt;
    return timeOfDay(h, m, sec);
}

}  // namespace ui
