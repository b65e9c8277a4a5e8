// Scroll-thumb stops over a text key: 100 key values from a low to a high value. The leading
// characters both share are kept; the next four of each are read as a number written with an
// alphabet of admitted characters (base N + 1, a character outside it counting 0), the
// distance is cut into 99 equal whole steps, and each step is written back as four
// characters (digit 0 a blank).
//
//   StringThumbSteps s = SetupStringThumbSteps("ADAMS", "ZION", 8, ThumbUpperLetters, 0);
//   for (std::string& stop : stops) stop = NextStringThumbStep(s);  // "ADAM", "AJYB", ... "ZION"
#pragma once

#include "keyedfile/fields.h"

#include <string>
#include <string_view>

namespace core {

// The classes of admitted characters, added together.
enum ThumbCharClass : long {
    ThumbUpperLetters = 1,
    ThumbPunctuation = 2,  // the 30 characters of ThumbPunctuationChars
    ThumbDigits = 4,
    ThumbLowerLetters = 8,  // only together with ThumbUpperLetters
};

// One series of stops: set up, then read out 100 times.
struct StringThumbSteps {
    std::u32string alphabet;  // the admitted characters in rising character code
    long alphabetLength = 0;  // N
    std::u32string prefix;    // what the low and the high value share at their start
    std::u32string lowText, highText;  // the four characters after the prefix
    long lowValue = 0, highValue = 0;
    long stepSize = 0;
    long callCount = 0;
};

// keyLength: the key field's length in characters. With upperOnly set the classes count as
// ThumbUpperLetters alone. The alphabet is drawn from the codes 1 to 255 (Latin-1); the
// letters are A to Z and a to z, as the C locale classifies them.
StringThumbSteps SetupStringThumbSteps(std::string_view low, std::string_view high, long keyLength, long classes,
                                       kf::Byte upperOnly);
// The next stop: the prefix and four characters (UTF-8); the caller cuts it to the key's length.
std::string NextStringThumbStep(StringThumbSteps& steps);
// Admits one more character at the end of the alphabet.
void AppendThumbStepChar(StringThumbSteps& steps, char32_t c);

}  // namespace core
