/*
 * Does the text, number and byte work behind the record fields and layouts. Decimals pass through
 * as scaled integers: scaleDouble and parseScaled bring a double or a text into that form and
 * refuse what does not fit, and scaledText writes it out again. Layout finds its columns and
 * groups by name, and appendLE and readLE turn integers into bytes and back.
 */
#include "fields.h"
#include "layout.h"
#include "text/letter_case.h"

#include <cmath>
#include <limits>

namespace kf {

std::string_view clip(std::string_view s)
{
    std::size_t end = s.size();
    while (end > 0 && s[end - 1] == ' ') --end;
    return s.substr(0, end);
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    a = clip(a);
    b = clip(b);
    if (a.size() != b.size()) return false;
    // ASCII letters alone, as SQLite's NOCASE: std::tolower would follow the locale.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::string upper(std::string_view s) { return text::upper(s); }

// Rounds halves away from zero: 0.125 with 2 places becomes 12.5 and then 13. The range is checked
// while the value is still a double, because casting one too large for the integer is undefined.
std::optional<std::int64_t> scaleDouble(double x, int places, std::int64_t limit)
{
    if (!std::isfinite(x)) return std::nullopt;
    double scaled = std::round(x * double(detail::pow10(places)));
    if (!(std::fabs(scaled) < double(limit))) return std::nullopt;
    return static_cast<std::int64_t>(scaled);
}

std::optional<std::int64_t> parseScaled(std::string_view text, int places, std::int64_t limit)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    text = clip(text);
    // A blank text reads as zero, but a sign or a point alone is refused below for want of a
    // digit.
    if (text.empty()) return std::int64_t{0};
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    int decimals = -1;
    bool anyDigit = false;
    for (char c : text) {
        if (c == '.') {
            if (decimals >= 0) return std::nullopt;
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        if (decimals >= 0 && ++decimals > places) return std::nullopt;
        value = value * 10 + (c - '0');
        anyDigit = true;
        if (value >= limit * 10) return std::nullopt;
    }
    if (!anyDigit) return std::nullopt;
    // Fills up the places not written: "-12.5" with 2 places has gathered 125 and one decimal, and
    // becomes 1250 before the sign is put back.
    for (int i = decimals < 0 ? 0 : decimals; i < places; ++i) value *= 10;
    if (value >= limit) return std::nullopt;
    return negative ? -value : value;
}

std::string scaledText(std::int64_t scaled, int places)
{
    bool negative = scaled < 0;
    // Adding 1 before the negation keeps the lowest 64-bit value from overflowing.
    std::uint64_t mag = negative ? std::uint64_t(-(scaled + 1)) + 1 : std::uint64_t(scaled);
    std::string digits = std::to_string(mag);
    if (places > 0) {
        // Keeps a digit before the point: 5 with 2 places is padded to "005" and gives "0.05".
        if (digits.size() <= std::size_t(places)) digits.insert(0, std::size_t(places) + 1 - digits.size(), '0');
        digits.insert(digits.size() - std::size_t(places), ".");
    }
    return negative ? "-" + digits : digits;
}

int Layout::columnIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == name) return static_cast<int>(i);
    return -1;
}

const Group* Layout::group(std::string_view name) const
{
    for (const Group& g : groups)
        if (g.name == name) return &g;
    return nullptr;
}

std::string Layout::signature() const
{
    std::string s;
    for (const Column& c : columns) {
        if (!s.empty()) s += ";";
        s += c.name + ":" + c.signature;
    }
    return s;
}

namespace detail {

void appendLE(std::string& out, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Bytes past the end of the input count as zero. With 2 bytes, FE FF gives 0xFFFE, whose set top
// bit fills the rest, so the result cast to a signed type is -2.
std::uint64_t readLE(std::span<const unsigned char> in, std::size_t at, int bytes)
{
    std::uint64_t v = 0;
    for (int i = 0; i < bytes && at + std::size_t(i) < in.size(); ++i)
        v |= std::uint64_t(in[at + std::size_t(i)]) << (8 * i);
    // Sign-extend so SHORT, LONG and scaled decimals come back negative.
    if (bytes < 8 && (v >> (8 * bytes - 1)) & 1) v |= ~std::uint64_t{0} << (8 * bytes);
    return v;
}

}  // namespace detail
}  // namespace kf
