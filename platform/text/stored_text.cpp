#include "text/stored_text.h"

#include "text/utf8.h"

#include <cstdio>

namespace text {

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool isInvisible(char32_t c)
{
    return c == 0x20 || c == 0xA0 || c == 0x1680 || c == 0x180E || (c >= 0x2000 && c <= 0x200D) || c == 0x202F ||
           c == 0x205F || c == 0x2060 || c == 0x3000 || c == 0xFEFF;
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
        out.append(s.substr(start, at - start));
        if (!isInvisible(c)) keptEnd = out.size();
    }
    out.resize(keptEnd);
    return out;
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
