#include "text/fallback_choice.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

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
// A combining mark: Windows-1258's tone marks, which belong to the letter before them.
bool isMark(char32_t c) { return u_charType(UChar32(c)) == U_NON_SPACING_MARK; }
bool isWordCharacter(char32_t c) { return isLetter(c) || isMark(c); }
bool isSmall(char32_t c) { return u_charType(UChar32(c)) == U_LOWERCASE_LETTER; }
bool isCapital(char32_t c)
{
    const auto type = u_charType(UChar32(c));
    return type == U_UPPERCASE_LETTER || type == U_TITLECASE_LETTER;
}
// What no name or text is written with: controls (the bytes an encoding leaves undefined read
// as C1 controls), private characters (Mac OS Roman's Apple logo), unassigned ones.
bool isImpossible(char32_t c)
{
    const auto type = u_charType(UChar32(c));
    return type == U_CONTROL_CHAR || type == U_PRIVATE_USE_CHAR || type == U_UNASSIGNED;
}

// A letter no name is written with: the phonetic alphabet's (ʃ, ɖ), which UTF-8 makes of a
// Mac's no-break space and É or of Windows' É and dash.
bool isPhonetic(char32_t c) { return ublock_getCode(UChar32(c)) == UBLOCK_IPA_EXTENSIONS; }
// Letters of two scripts side by side ("LՃcuyer", "Ωmega"): a word is written in one.
bool mixesScripts(char32_t a, char32_t b)
{
    if (!isLetter(a) || !isLetter(b)) return false;
    UErrorCode e = U_ZERO_ERROR;
    const UScriptCode sa = uscript_getScript(UChar32(a), &e), sb = uscript_getScript(UChar32(b), &e);
    return U_SUCCESS(e) && sa > USCRIPT_INHERITED && sb > USCRIPT_INHERITED && sa != sb;
}

// Vietnamese writes ă only before a final consonant (c, m, n, p, t) and ơ before i or one of
// them: the Windows-1258 reading of a Portuguese ã or õ ("João", "Camões") breaks that rule.
bool misplacedVietnameseVowel(char32_t c, char32_t after)
{
    const char32_t a = char32_t(u_tolower(UChar32(after)));
    const bool final = a == U'c' || a == U'm' || a == U'n' || a == U'p' || a == U't';
    if (c == U'ă' || c == U'Ă') return !final;
    if (c == U'ơ' || c == U'Ơ') return isLetter(after) && !final && a != U'i';
    return false;
}

constexpr long kImpossible = -10;
constexpr long kOddInWord = -3;  // a symbol between letters, a capital inside a small word
constexpr long kInsideWord = 3;  // a letter between letters (an apostrophe too: O’Brien)
constexpr long kAtWordEdge = 2;  // a letter beside one

// The character after i, its tone marks passed over.
char32_t afterMarks(const std::u32string& chars, std::size_t i)
{
    std::size_t j = i + 1;
    while (j < chars.size() && isMark(chars[j])) ++j;
    return j < chars.size() ? chars[j] : 0;
}

// What the reading gives at `i` is worth, beside what it gives around it (0 beyond either end).
long worth(const std::u32string& chars, std::size_t i)
{
    const char32_t c = chars[i];
    const char32_t before = i > 0 ? chars[i - 1] : 0, after = i + 1 < chars.size() ? chars[i + 1] : 0;
    const bool letterBefore = isWordCharacter(before), letterAfter = isWordCharacter(after);
    if (isImpossible(c)) return kImpossible;
    // A mark on no letter tells nothing: a name of it alone is none, and is refused as such.
    if (isMark(c)) return letterBefore ? kInsideWord : 0;
    if (isLetter(c)) {
        if (isPhonetic(c) || mixesScripts(before, c) || mixesScripts(c, after)) return kOddInWord;
        // Capitals start a word or fill it; a capital after a small letter, or a small letter
        // before a capital, is a word no one writes.
        if ((isCapital(c) && (isSmall(before) || (letterBefore && isSmall(after)))) || (isSmall(c) && isCapital(after)))
            return kOddInWord;
        if (misplacedVietnameseVowel(c, afterMarks(chars, i))) return kOddInWord;
        if (letterBefore && letterAfter) return kInsideWord;
        if (letterBefore || letterAfter) return kAtWordEdge;
        return 0;
    }
    // A space between words (the no-break space a Mac types with Option-Space), what shows
    // nothing (a byte-order mark where files were joined), a dash between the parts of a name.
    if (u_isUWhiteSpace(UChar32(c)) || u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
        u_charType(UChar32(c)) == U_DASH_PUNCTUATION)
        return 0;
    if (letterBefore && letterAfter) return c == 0x2019 ? kInsideWord : kOddInWord;
    return 0;  // a quote, a dash or a sign beside blanks or digits: either reading may be right
}

struct LineReading {
    std::u32string chars;  // one per byte, or per UTF-8 sequence
    long score = 0;
    bool possible = true;  // no control or private character
    bool odd = false;      // a character worth less than nothing
};

LineReading readLine(std::string_view bytes, Fallback fallback)
{
    LineReading r{fallbackCharacters(bytes, fallback)};
    // What a character is worth counts once for each of its bytes, so a UTF-8 reading of two
    // bytes weighs as much as the two characters a single-byte reading makes of them.
    std::size_t at = 0;
    for (std::size_t i = 0; i < r.chars.size() && at < bytes.size(); ++i) {
        const std::size_t start = at;
        if (fallback == Fallback::Utf8) next(bytes, at);
        else ++at;
        if (r.chars[i] < 0x80) continue;
        // A private character written in UTF-8 was meant (a font's own sign): what it is
        // worth in a name the stored text decides. Made of one byte, it is Mac OS Roman's logo.
        const bool meant = fallback == Fallback::Utf8 && u_charType(UChar32(r.chars[i])) == U_PRIVATE_USE_CHAR;
        const long w = meant ? 0 : worth(r.chars, i);
        r.score += w * long(at - start);
        if (w < 0) r.odd = true;
        if (!meant && isImpossible(r.chars[i])) r.possible = false;
    }
    return r;
}

struct Reading {
    Fallback fallback;
    std::vector<LineReading> lines;
    long score = 0;
    bool possible = true;

    bool sameText(const Reading& other) const
    {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].chars != other.lines[i].chars) return false;
        return true;
    }
    // The bytes rule this reading out beside `best`: it scores lower and reads no line better.
    bool ruledOutBy(const Reading& best) const
    {
        if (score >= best.score) return false;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].score > best.lines[i].score) return false;
        return true;
    }
};

}  // namespace

FallbackJudgement judgeFallbacks(const std::vector<std::string_view>& lines, bool utf8)
{
    std::vector<Fallback> candidates(std::begin(AllFallbacks), std::end(AllFallbacks));
    if (utf8) candidates.insert(candidates.begin(), Fallback::Utf8);
    std::vector<Reading> readings;
    for (const Fallback f : candidates) {
        Reading r{f, {}};
        bool odd = false;
        for (std::string_view line : lines) {
            r.lines.push_back(readLine(line, f));
            r.score += r.lines.back().score;
            r.possible = r.possible && r.lines.back().possible;
            odd = odd || r.lines.back().odd;
        }
        // Text that is valid UTF-8 throughout is seldom anything else: it reads as UTF-8 unless
        // a character of that reading is one no text holds there.
        if (f == Fallback::Utf8 && r.possible && !odd) return {Fallback::Utf8, {}};
        // One reading for each text: the first encoding that gives it.
        if (std::none_of(readings.begin(), readings.end(), [&](const Reading& o) { return o.sameText(r); }))
            readings.push_back(std::move(r));
    }
    // A reading with a character no text holds is none, while another reading has none.
    if (std::any_of(readings.begin(), readings.end(), [](const Reading& r) { return r.possible; }))
        std::erase_if(readings, [](const Reading& r) { return !r.possible; });
    std::stable_sort(readings.begin(), readings.end(), [](const Reading& a, const Reading& b) { return a.score > b.score; });

    const Reading& best = readings.front();
    std::vector<Fallback> open{best.fallback};
    for (std::size_t i = 1; i < readings.size(); ++i)
        if (!readings[i].ruledOutBy(best)) open.push_back(readings[i].fallback);
    // Still worse than plain text ("AlÅ" beats "Al" and a control, but is no name either): every
    // reading left is offered, also when it is the only one.
    if (best.score < 0) {
        open.clear();
        for (const Reading& r : readings) open.push_back(r.fallback);
        return {std::nullopt, open};
    }
    if (open.size() == 1) return {best.fallback, {}};
    return {std::nullopt, open};
}

const char* fallbackName(Fallback fallback)
{
    switch (fallback) {
    case Fallback::MacRoman: return "Mac OS Roman";
    case Fallback::Windows1254: return "Windows-1254";
    case Fallback::Windows1258: return "Windows-1258";
    case Fallback::Utf8: return "UTF-8";
    case Fallback::Windows1252: break;
    }
    return "Windows-1252";
}

}  // namespace text
