#include "text/fallback_choice.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <vector>

namespace text {
namespace {

// A letter as words are typed with: a modifier letter (ˆ, ˜) marks a letter and is none itself,
// and a ligature (ﬁ, ﬂ) is a form type sets, not one people type.
bool isLetter(char32_t c)
{
    switch (u_charType(UChar32(c))) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_OTHER_LETTER: return u_getIntPropertyValue(UChar32(c), UCHAR_DECOMPOSITION_TYPE) != U_DT_COMPAT;
    default: return false;
    }
}
bool isSmall(char32_t c) { return u_charType(UChar32(c)) == U_LOWERCASE_LETTER; }
bool isCapital(char32_t c)
{
    const auto type = u_charType(UChar32(c));
    return type == U_UPPERCASE_LETTER || type == U_TITLECASE_LETTER;
}
// What no name or text is written with: controls (the five bytes Windows-1252 leaves undefined
// read as C1 controls), private characters (Mac OS Roman's Apple logo), unassigned ones.
bool isImpossible(char32_t c)
{
    const auto type = u_charType(UChar32(c));
    return type == U_CONTROL_CHAR || type == U_PRIVATE_USE_CHAR || type == U_UNASSIGNED;
}

constexpr long kImpossible = -10;
constexpr long kOddInWord = -3;  // a symbol between letters, or a capital inside a small word
constexpr long kInsideWord = 3;  // a letter between letters (an apostrophe too: O’Brien)
constexpr long kAtWordEdge = 2;  // a letter beside one

// What the reading gives at `i` is worth, beside what it gives around it (0 beyond either end).
long worth(const std::vector<char32_t>& chars, std::size_t i)
{
    const char32_t c = chars[i];
    const char32_t before = i > 0 ? chars[i - 1] : 0, after = i + 1 < chars.size() ? chars[i + 1] : 0;
    const bool letterBefore = isLetter(before), letterAfter = isLetter(after);
    if (isImpossible(c)) return kImpossible;
    if (isLetter(c)) {
        // Capitals start a word or fill it; a capital after a small letter, or a small letter
        // before a capital, is a word no one writes.
        if ((isCapital(c) && (isSmall(before) || (letterBefore && isSmall(after)))) || (isSmall(c) && isCapital(after)))
            return kOddInWord;
        if (letterBefore && letterAfter) return kInsideWord;
        if (letterBefore || letterAfter) return kAtWordEdge;
        return 0;
    }
    if (letterBefore && letterAfter) return c == 0x2019 ? kInsideWord : kOddInWord;
    return 0;  // a quote, a dash or a sign beside blanks or digits: either reading may be right
}

long score(std::string_view bytes, const std::string& decoded)
{
    std::vector<char32_t> chars;
    chars.reserve(bytes.size());
    for (std::size_t at = 0; at < decoded.size();) chars.push_back(next(decoded, at));
    long total = 0;
    // One character per byte in either encoding.
    for (std::size_t i = 0; i < bytes.size() && i < chars.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) total += worth(chars, i);
    return total;
}

}  // namespace

std::optional<Fallback> FallbackScore::favoured() const
{
    if (windows1252 == macRoman || std::max(windows1252, macRoman) < 0) return std::nullopt;
    return windows1252 > macRoman ? Fallback::Windows1252 : Fallback::MacRoman;
}

FallbackScore scoreFallbacks(std::string_view bytes)
{
    return {score(bytes, fromWindows1252(bytes)), score(bytes, fromMacRoman(bytes))};
}

const char* fallbackName(Fallback fallback) { return fallback == Fallback::MacRoman ? "Mac OS Roman" : "Windows-1252"; }

}  // namespace text
