// Abbreviations and weight classes are upper-cased character by character from Unicode's own
// mapping, never byte by byte from the process's locale (which the Qt program takes from the
// desktop, where a byte-wise upper case can break a character in two).
#include "text/letter_case.h"

#include "keyedfile/fields.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

TEST(LetterCase, EveryCharacterTakesItsOwnUpperCaseInAnyLocale)
{
    const struct {
        std::string given, upper;
    } cases[] = {
        {"cen", "CEN"},
        {"st. marys", "ST. MARYS"},
        {"m\xC3\xBCller", "M\xC3\x9CLLER"},           // ü
        {"\xC3\xA9" "cole", "\xC3\x89" "COLE"},        // é
        {"\xC3\xBF", "\xC5\xB8"},                      // ÿ becomes Ÿ, two bytes in another block
        {"\xC5\x82\xC3\xB3" "d\xC5\xBA", "\xC5\x81\xC3\x93" "D\xC5\xB9"},  // łódź
        {"stra\xC3\x9F" "e", "STRA\xC3\x9F" "E"},     // ß has no one-character upper case
        {"12a \xE2\x82\xAC", "12A \xE2\x82\xAC"},      // digits, blanks and signs stay
        {"caf\xE9", "CAF\xE9"},                        // not UTF-8: the byte stays as it is
    };
    for (const char* locale : {"C", "C.UTF-8", ""}) {
        if (!std::setlocale(LC_ALL, locale)) continue;
        for (const auto& c : cases) {
            EXPECT_EQ(text::upper(c.given), c.upper) << c.given << " in locale \"" << locale << "\"";
            EXPECT_EQ(kf::upper(c.given), c.upper) << c.given;
        }
    }
    std::setlocale(LC_ALL, "C");
    // The keys compare ASCII letters without regard to case, and every other byte as it is.
    EXPECT_TRUE(kf::equalsNoCase("Bye  ", "bYE"));
    EXPECT_FALSE(kf::equalsNoCase("\xC3\xA9", "\xC3\x89"));
}

}  // namespace
