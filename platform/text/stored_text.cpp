#include "text/stored_text.h"

#include "text/utf8.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace text {
namespace {

// Characters that draw as an empty cell though Unicode's tables, in some of their versions, call
// them neither white space nor default-ignorable: the Braille blank (a cell without dots, a
// symbol) and the Hangul fillers (default-ignorable only in the later versions).
constexpr std::array<char32_t, 5> blankLooking = {0x115F, 0x1160, 0x2800, 0x3164, 0xFFA0};

// A variation selector, a tag or the grapheme joiner changes the character before it: after one
// that shows, it is part of that character. ZWJ and ZWNJ join to the next: at an end, nothing.
bool extendsThePrevious(char32_t c)
{
    return u_hasBinaryProperty(UChar32(c), UCHAR_GRAPHEME_EXTEND) &&
           !u_hasBinaryProperty(UChar32(c), UCHAR_JOIN_CONTROL);
}

}  // namespace

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F || c == 0x2028 ||
           c == 0x2029 || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool isInvisible(char32_t c)
{
    return u_hasBinaryProperty(UChar32(c), UCHAR_WHITE_SPACE) ||
           u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
           std::find(blankLooking.begin(), blankLooking.end(), c) != blankLooking.end();
}

std::string trimInvisible(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    std::size_t keptEnd = 0;  // out's size after its last character that shows
    for (std::size_t at = 0; at < s.size();) {
        const std::size_t start = at;
        const char32_t c = next(s, at);
        if (c == 0xFEFF || (out.empty() && isInvisible(c))) continue;
        const bool extendsKept = out.size() == keptEnd && keptEnd > 0 && extendsThePrevious(c);
        out.append(s.substr(start, at - start));
        if (!isInvisible(c) || extendsKept) keptEnd = out.size();
    }
    out.resize(keptEnd);
    return out;
}

std::string storedText(std::string_view s)
{
    std::string kept = trimInvisible(s);
    for (std::size_t at = 0; at < kept.size();) {
        const char32_t c = next(kept, at);
        switch (u_charType(UChar32(c))) {
        case U_NON_SPACING_MARK:
        case U_ENCLOSING_MARK:
        case U_COMBINING_SPACING_MARK:
        case U_PRIVATE_USE_CHAR: continue;
        default:
            if (!isInvisible(c)) return kept;
        }
    }
    return {};
}

std::string withoutByteOrderMarks(std::string_view s)
{
    std::string out(s);
    for (std::size_t at; (at = out.find("\xEF\xBB\xBF")) != std::string::npos;) out.erase(at, 3);
    return out;
}

std::optional<CharacterAt> firstControl(std::string_view s, std::u32string_view allowed)
{
    std::size_t number = 0;
    for (std::size_t at = 0; at < s.size();) {
        const char32_t c = next(s, at);
        ++number;
        if (isControl(c) && allowed.find(c) == std::u32string_view::npos) return CharacterAt{c, number};
    }
    return std::nullopt;
}

std::string codePointName(char32_t c)
{
    char out[16];
    std::snprintf(out, sizeof out, "U+%04X", unsigned(c));
    return out;
}

}  // namespace text
