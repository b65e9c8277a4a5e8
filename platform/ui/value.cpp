/*
 * Converts a Value to text or to a number, whichever of the two it holds.
 */
#include "ui/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace ui {

std::string Value::asText() const
{
    if (!isNumber_) return text_;
    // Staying below 1e15 keeps the cast within long long; 3.0 gives "3", while 12.5 goes on to
    // snprintf.
    if (std::nearbyint(number_) == number_ && std::fabs(number_) < 1e15) {
        return std::to_string((long long)number_);
    }
    char b[64];
    std::snprintf(b, sizeof b, "%.10g", number_);
    return b;
}

double Value::asNumber() const
{
    if (isNumber_) return number_;
    std::string_view s = text_;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    double x = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), x);
    // The whole text must be used up: " 12 " gives 12, "12x" gives 0.
    return ec == std::errc() && end == s.data() + s.size() ? x : 0;
}

bool Value::isBlankOrZero() const
{
    if (isNumber_) return number_ == 0;
    return text_.find_first_not_of(' ') == std::string::npos;
}

}  // namespace ui
