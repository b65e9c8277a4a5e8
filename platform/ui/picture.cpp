/*
 * Parses a picture string once into kind, width, style and flags, then uses these to turn values
 * into text and typed text into values. format fills the picture's width, show strips that
 * padding, and read goes the other way. Dates and times are handed to the date and time helpers,
 * while numbers pass through scaled integers, so that showing and reading round alike. An invalid
 * picture still works, as plain text.
 */
#include "ui/picture.h"

#include "text/utf8.h"

#include "ui/datetime_picture.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

namespace ui {
namespace {

std::string_view trim(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string_view clipRight(std::string_view s)
{
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Counts by text::length instead of bytes, and leaves text that is already wide enough as it is.
std::string padRight(std::string s, int width)
{
    int len = int(text::length(s));
    if (len < width) s.append(size_t(width - len), ' ');
    return s;
}

// Reads leading digits; false when there are none.
bool readDigits(std::string_view& s, int& out)
{
    // Stops after six digits, so the result can't overflow; a seventh stays in the text for the
    // caller to deal with.
    size_t n = 0;
    out = 0;
    while (n < s.size() && std::isdigit((unsigned char)s[n]) && n < 6) out = out * 10 + (s[n++] - '0');
    s.remove_prefix(n);
    return n > 0;
}

std::int64_t power10(int n)
{
    std::int64_t r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

// x rounded to `places` decimals, half away from zero, as a scaled integer.
std::int64_t scaled(double x, int places)
{
    // For 1.005 at two places this gives just under 100.5; the slack lifts it over the half and
    // the result is 101.
    double s = x * double(power10(places));
    // A hair of slack so that 1.005 (held as 1.00499...) rounds as it was written.
    s += s >= 0 ? 1e-9 * std::max(1.0, std::fabs(s)) : -1e-9 * std::max(1.0, std::fabs(s));
    return std::llround(s);
}

}  // namespace

Picture Picture::parse(std::string_view source)
{
    Picture p;
    p.source_ = std::string(source);
    std::string_view s = trim(source);
    if (!s.empty() && s.front() == '@') s.remove_prefix(1);
    if (s.empty()) return p;

    char kind = char(std::tolower((unsigned char)s.front()));
    s.remove_prefix(1);
    // Marks the picture invalid but keeps its source text and whatever was read so far.
    auto invalid = [&] {
        p.kind_ = Kind::Invalid;
        return p;
    };
    auto takeBlank = [&] {
        if (!s.empty() && (s.front() == 'b' || s.front() == 'B')) {
            p.blankWhenZero_ = true;
            s.remove_prefix(1);
        }
    };

    switch (kind) {
    case 's':
        p.kind_ = Kind::Text;
        if (!readDigits(s, p.width_) || p.width_ == 0) return invalid();
        break;
    case 'n':
        p.kind_ = Kind::Number;
        // The flags come in a fixed order, sign, fill, width, decimals: "n-010.2" allows a minus,
        // fills with zeros and is 10 wide with 2 decimals. A "0" is a fill only when a digit
        // follows, so "n0" is a zero width and invalid.
        if (!s.empty() && s.front() == '-') p.minus_ = true, s.remove_prefix(1);
        if (!s.empty() && s.front() == '_') p.fill_ = '_', s.remove_prefix(1);
        else if (s.size() > 1 && s.front() == '0' && std::isdigit((unsigned char)s[1])) p.fill_ = '0', s.remove_prefix(1);
        if (!readDigits(s, p.width_) || p.width_ == 0) return invalid();
        if (!s.empty() && s.front() == '.') {
            s.remove_prefix(1);
            if (!readDigits(s, p.decimals_)) return invalid();
            // The width must hold at least one digit and the point besides the decimals: "n4.2" is
            // valid, "n3.2" isn't.
            if (p.decimals_ > 9 || p.decimals_ + 2 > p.width_) return invalid();
        }
        takeBlank();
        break;
    case 'd':
        p.kind_ = Kind::Date;
        if (!readDigits(s, p.style_) || !isDateStyle(p.style_)) return invalid();
        p.width_ = dateWidth(p.style_);
        takeBlank();
        break;
    case 't':
        p.kind_ = Kind::Time;
        if (!readDigits(s, p.style_) || !isTimeStyle(p.style_)) return invalid();
        p.width_ = timeWidth(p.style_);
        takeBlank();
        break;
    default:
        return invalid();
    }
    if (!s.empty() && s.front() == '@') s.remove_prefix(1);  // list formats close a picture with '@'
    // Leftover characters make the whole picture invalid.
    if (!s.empty()) return invalid();
    return p;
}

std::string Picture::formatNumber(double x) const
{
    std::int64_t v = scaled(x, decimals_);
    // Tests the rounded value, so 0.001 at two decimals is blank as well.
    if (v == 0 && blankWhenZero_) return std::string(size_t(width_), ' ');
    bool negative = v < 0;
    std::uint64_t a = negative ? std::uint64_t(-v) : std::uint64_t(v);
    std::uint64_t unit = std::uint64_t(power10(decimals_));
    const std::string digits = std::to_string(a / unit);
    std::string fraction;
    if (decimals_ > 0) {
        std::string frac = std::to_string(a % unit);
        // Puts back the zeros lost in the conversion: 3.05 is held as 305, whose remainder 5 must
        // show as ".05".
        fraction = "." + std::string(size_t(decimals_) - frac.size(), '0') + frac;
    }
    const std::string sign = negative ? "-" : "";
    // The width holds the digits: the thousands commas show where they fit and give way where
    // they do not, so "n5" holds 12000 as "12000" and 9999 as "9,999".
    std::string body = digits + fraction;
    // Only the blank fill groups digits. The "_" fill also pads with blanks, but shows no commas.
    if (fill_ == ' ') {
        std::string grouped = digits;
        // Works from the right, so earlier insertions don't move the later places: 1234567 becomes
        // "1234,567", then "1,234,567".
        for (int i = int(grouped.size()) - 3; i > 0; i -= 3) grouped.insert(size_t(i), ",");
        if (int(sign.size() + grouped.size() + fraction.size()) <= width_) body = grouped + fraction;
    }
    const int used = int(sign.size() + body.size());
    // A number that is too wide becomes all "#" instead of losing digits; read looks for that
    // mark.
    if (used > width_) return std::string(size_t(width_), '#');
    // The sign goes before the zeros: -42 in width 6 is "-00042".
    if (fill_ == '0') return sign + std::string(size_t(width_ - used), '0') + body;
    return std::string(size_t(width_ - used), ' ') + sign + body;
}

std::string Picture::format(const Value& v) const
{
    switch (kind_) {
    case Kind::Plain:
    case Kind::Invalid:
        return v.asText();
    case Kind::Text:
        return padRight(std::string(text::prefix(v.asText(), size_t(width_))), width_);
    case Kind::Number:
        return formatNumber(v.asNumber());
    case Kind::Date: {
        long day = std::lround(v.asNumber());
        return padRight(formatDate(style_, day), width_);
    }
    case Kind::Time: {
        long t = std::lround(v.asNumber());
        // Time 0 is midnight, a real time, so it is blank only on request. Date 0 is always blank,
        // as formatDate returns no text for it.
        if (t == 0 && blankWhenZero_) return std::string(size_t(width_), ' ');
        return padRight(formatTime(style_, t), width_);
    }
    }
    return v.asText();
}

std::string Picture::show(const Value& v) const
{
    std::string f = format(v);
    if (kind_ == Kind::Plain || kind_ == Kind::Invalid) return f;
    // Leading blanks of a text are part of the value, so only the right side is stripped.
    if (kind_ == Kind::Text) return std::string(clipRight(f));
    return std::string(trim(f));
}

std::optional<Value> Picture::read(std::string_view typed) const
{
    switch (kind_) {
    case Kind::Plain:
    case Kind::Invalid:
        return Value(typed);
    case Kind::Text: {
        std::string_view t = clipRight(typed);
        // Trailing blanks don't count towards the width.
        if (text::length(t) > size_t(width_)) return std::nullopt;
        return Value(t);
    }
    case Kind::Date: {
        auto d = readDate(style_, typed);
        if (!d) return std::nullopt;
        return Value(*d);
    }
    case Kind::Time: {
        auto t = readTime(typed);
        if (!t) return std::nullopt;
        return Value(*t);
    }
    case Kind::Number:
        break;
    }

    std::string_view s = trim(typed);
    if (s.empty()) return Value(0);
    bool negative = false;
    if (s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    } else if (s.front() == '+') {
        s.remove_prefix(1);
    }
    // Allows blanks between sign and digits; a sign alone is refused.
    s = trim(s);
    if (s.empty()) return std::nullopt;

    std::int64_t whole = 0, frac = 0, fracUnit = 1;
    int wholeDigits = 0;
    bool point = false;
    for (char c : s) {
        if (c == ',' && !point) continue;  // thousands commas may be typed back as shown
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!std::isdigit((unsigned char)c)) return std::nullopt;
        if (!point) {
            // Fifteen digits is a length a double still holds exactly.
            if (++wholeDigits > 15) return std::nullopt;
            whole = whole * 10 + (c - '0');
        } else if (fracUnit < 1000000000000LL) {
            // Digits after the twelfth decimal are checked but no longer added, which keeps both
            // integers in range.
            frac = frac * 10 + (c - '0');
            fracUnit *= 10;
        }
    }
    double x = double(whole) + double(frac) / double(fracUnit);
    std::int64_t v = scaled(x, decimals_);
    // Comes after rounding, so "-0.001" at two decimals reads as 0 even where a minus isn't
    // allowed.
    if (negative && v != 0 && !minus_) return std::nullopt;
    double result = double(negative ? -v : v) / double(power10(decimals_));
    // Formats the result to see whether it fits, so a value that could only show as "#" is
    // refused: "123456" fails for "n5".
    if (formatNumber(result).find('#') != std::string::npos) return std::nullopt;
    return Value(result);
}

}  // namespace ui
