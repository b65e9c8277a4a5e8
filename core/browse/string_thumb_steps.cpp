/*
 * Turns a low and a high key value into 100 evenly spaced strings. SetupStringThumbSteps builds
 * the alphabet first, since it fixes the number base, then splits off the shared prefix and turns
 * the next four characters of each end into numbers. NextStringThumbStep walks from one to the
 * other and keeps its progress in callCount, so a new series needs a fresh setup.
 */
#include "core/browse/string_thumb_steps.h"

#include "text/utf8.h"

#include <algorithm>

namespace core {
namespace {

constexpr std::u32string_view ThumbDigitChars = U"0123456789";
// Backquote ! " pound $ % ^ & * ( ) ' - = _ + ] [ # ; ~ @ : / . , ? \ | and the blank.
constexpr std::u32string_view ThumbPunctuationChars = U"`!\"\u00a3$%^&*()'-=_+][#;~@:/.,?\\| ";

constexpr std::size_t stepChars = 4;

// Letters as the C locale classifies the codes: A to Z and a to z.
bool isUpperLetter(char32_t c) { return c >= U'A' && c <= U'Z'; }
bool isLowerLetter(char32_t c) { return c >= U'a' && c <= U'z'; }
char32_t toUpper(char32_t c) { return isLowerLetter(c) ? c - 0x20 : c; }

std::u32string decode(std::string_view s)
{
    std::u32string out;
    for (std::size_t at = 0; at < s.size();) out.push_back(text::next(s, at));
    return out;
}

std::string encode(std::u32string_view s)
{
    std::string out;
    for (char32_t c : s) text::append(out, c);
    return out;
}

// The first n characters, padded with blanks.
std::u32string padded(std::u32string s, std::size_t n)
{
    s.resize(n, U' ');
    return s;
}

std::size_t clippedLength(std::u32string_view s)
{
    const std::size_t last = s.find_last_not_of(U' ');
    return last == std::u32string_view::npos ? 0 : last + 1;
}

// The four characters as a number in base N + 1; trailing blanks and characters outside the
// alphabet count 0.
long valueOf(const StringThumbSteps& s, std::u32string_view chars)
{
    // Trailing blanks are skipped because ThumbPunctuation admits the blank, which as the lowest
    // admitted code would otherwise count 1, not 0.
    const std::size_t used = clippedLength(chars);
    long value = 0;
    for (std::size_t i = 0; i < stepChars; ++i) {
        // With all four classes the base is 93, and 93 to the fourth power stays below 75 million,
        // within a 32-bit long.
        value *= s.alphabetLength + 1;
        if (i >= used) continue;
        const std::size_t found = s.alphabet.find(chars[i]);
        if (found != std::u32string::npos) value += long(found) + 1;
    }
    return value;
}

}  // namespace

void AppendThumbStepChar(StringThumbSteps& steps, char32_t c)
{
    steps.alphabet.push_back(c);
    ++steps.alphabetLength;
}

StringThumbSteps SetupStringThumbSteps(std::string_view low, std::string_view high, long keyLength, long classes,
                                       kf::Byte upperOnly)
{
    StringThumbSteps s;
    if (upperOnly != 0) classes = ThumbUpperLetters;
    for (char32_t c = 1; c <= 255; ++c) {
        bool admitted = false;
        if (ThumbDigitChars.find(c) != std::u32string_view::npos)
            admitted = (classes & ThumbDigits) != 0;
        else if (ThumbPunctuationChars.find(c) != std::u32string_view::npos)
            admitted = (classes & ThumbPunctuation) != 0;
        else if (isUpperLetter(c) || isLowerLetter(c))
            admitted = (classes & ThumbUpperLetters) != 0 && (isUpperLetter(c) || (classes & ThumbLowerLetters) != 0);
        if (admitted) AppendThumbStepChar(s, c);
    }

    // Counts decoded characters, not UTF-8 bytes; a negative key length becomes 0.
    const std::size_t length = std::size_t(std::max(keyLength, 0L));
    const std::u32string lowValue = padded(decode(low).substr(0, length), length);
    std::u32string highValue = padded(decode(high).substr(0, length), length);
    // A high value shorter than the key reaches up to the highest key that begins with it.
    if (clippedLength(highValue) < length && !s.alphabet.empty())
        highValue = highValue.substr(0, clippedLength(highValue)) +
                    std::u32string(length + 1 - clippedLength(highValue), s.alphabet.back());

    std::size_t shared = 0;
    while (shared < length && lowValue[shared] == highValue[shared]) ++shared;
    s.prefix = lowValue.substr(0, shared);

    // If low and high are both AB in an eight-character key with an upper-case alphabet, high was
    // filled up with Z, so the prefix is AB and the four characters run from blanks to ZZZZ.
    auto fourAfterPrefix = [&](const std::u32string& v) {
        return padded(shared < v.size() ? v.substr(shared, stepChars) : std::u32string(), stepChars);
    };
    s.lowText = fourAfterPrefix(lowValue);
    s.highText = fourAfterPrefix(highValue);
    // Folding comes before valueOf, where a lower-case letter would count 0; the prefix was
    // already split off unfolded, so ADAMS and Adams share only A.
    if ((classes & ThumbUpperLetters) != 0 && (classes & ThumbLowerLetters) == 0) {
        std::transform(s.lowText.begin(), s.lowText.end(), s.lowText.begin(), toUpper);
        std::transform(s.highText.begin(), s.highText.end(), s.highText.begin(), toUpper);
    }
    s.lowValue = valueOf(s, s.lowText);
    s.highValue = valueOf(s, s.highText);
    // In base 27 ADAM is 22639 and ZION 518738, so the step is 496099 / 99 = 5011; ends less than
    // 99 apart give step 0, and stops 2 to 99 repeat the low number.
    s.stepSize = (s.highValue - s.lowValue) / 99;  // the fraction is dropped
    s.callCount = 0;
    return s;
}

std::string NextStringThumbStep(StringThumbSteps& s)
{
    const long k = ++s.callCount;
    std::u32string chars;
    // Both ends return their text rather than their number, so characters outside the alphabet
    // survive and stop 100 is exact despite the dropped fraction.
    if (k == 1) {
        chars = s.lowText;
    } else if (k == 100) {
        chars = s.highText;
    } else {
        const long base = s.alphabetLength + 1;
        long value = s.lowValue + s.stepSize * (k - 1);
        for (std::size_t i = 0; i < stepChars; ++i) {
            // Digits come off lowest first, hence the insert at the front: 22639 + 5011 = 27650
            // gives 2, 25, 10, 1, which reads AJYB.
            const long digit = ((value % base) + base) % base;
            value = (value - digit) / base;
            chars.insert(chars.begin(), digit == 0 ? U' ' : s.alphabet[std::size_t(digit - 1)]);
        }
    }
    return encode(s.prefix + chars);
}

}  // namespace core
