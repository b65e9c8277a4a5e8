// The characters a stored text is checked for: controls (bidirectional ones included) and
// characters that show nothing.
#include "text/stored_text.h"

#include <gtest/gtest.h>

namespace {

// The line and paragraph separators lay out as a line break and split a list's row, as a line
// feed would.
TEST(StoredText, ControlsAreC0DelC1TheLineAndParagraphSeparatorsAndTheBidirectionalControls)
{
    for (const char32_t c : {0x00, 0x07, 0x0A, 0x1F, 0x7F, 0x80, 0x85, 0x9F, 0x061C, 0x200E, 0x200F, 0x2028, 0x2029,
                             0x202A, 0x202E, 0x2066, 0x2069})
        EXPECT_TRUE(text::isControl(c)) << text::codePointName(c);
    for (const char32_t c : {0x20, 0x41, 0x7E, 0xA0, 0xE9, 0x200B, 0x200D, 0x2027, 0x2070, 0xFEFF, 0x1F600})
        EXPECT_FALSE(text::isControl(c)) << text::codePointName(c);

    const auto found = text::firstControl("Jos\xC3\xA9\xE2\x80\xAE" "ab");  // an override after "José"
    ASSERT_TRUE(found);
    EXPECT_EQ(found->c, char32_t(0x202E));
    EXPECT_EQ(found->number, 5u);
    EXPECT_FALSE(text::firstControl("Line one.\r\nTwo\t", U"\r\n\t"));
    EXPECT_EQ(text::codePointName(0x7), "U+0007");
}

TEST(StoredText, TrimmingTakesWhatShowsNothingFromBothEndsAndEveryByteOrderMark)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {"  Adams ", "Adams"},
        {"\xC2\xA0", ""},                                   // a no-break space alone
        {"\xE2\x80\x8B", ""},                               // a zero-width space alone
        {"\xEF\xBB\xBF" "112", "112"},                      // a byte-order mark before the text
        {"11\xEF\xBB\xBF" "2", "112"},                      // and inside it
        {"\xE3\x80\x80" "CEN\xE2\x80\x83\xE2\x81\xA0", "CEN"},  // ideographic space, em space, word joiner
        {"St.\xC2\xA0Mary", "St.\xC2\xA0Mary"},             // inside a text it stays
        {"Al  Smith", "Al  Smith"},
        {"", ""},
        {"\xC3\xA9", "\xC3\xA9"},
        {"\xC2\xAD", ""},                                      // a soft hyphen alone
        {"\xE3\x85\xA4", ""},                                  // a Hangul filler alone
        {"\xE2\xA0\x80", ""},                                  // a Braille blank alone
        {"\xE1\x85\x9F\xE1\x85\xA0\xEF\xBE\xA0\xCD\x8F", ""},  // the other fillers, a grapheme joiner
        {"\xC2\xAD" "CEN\xE2\xA0\x80", "CEN"},                  // around a text
        {"\xE2\x9D\xA4\xEF\xB8\x8F", "\xE2\x9D\xA4\xEF\xB8\x8F"},  // an emoji heart keeps its selector
        {"\xEF\xB8\x8F" "A", "A"},                            // a selector before anything selects nothing
        {"A \xEF\xB8\x8F", "A"},                              // nor after a blank
        {"A\xE2\x80\x8D", "A"},                               // a joiner at the end joins nothing
    };
    for (const auto& c : cases) EXPECT_EQ(text::trimInvisible(c.in), c.out) << c.in;
}

// What shows nothing, by Unicode's properties: white space, the default-ignorable code points,
// and the few that draw blank without either.
TEST(StoredText, WhatShowsNothingIsWhiteSpaceDefaultIgnorableOrBlankLooking)
{
    for (const char32_t c : {0x20, 0xA0, 0xAD, 0x034F, 0x115F, 0x1160, 0x1680, 0x180E, 0x2000, 0x200B, 0x200D, 0x2060,
                             0x2800, 0x3000, 0x3164, 0xFE0F, 0xFEFF, 0xFFA0, 0xE0020})
        EXPECT_TRUE(text::isInvisible(c)) << text::codePointName(c);
    for (const char32_t c : {0x41, 0x2D, 0xE9, 0x0600, 0x2801, 0x3131, 0x1F600})
        EXPECT_FALSE(text::isInvisible(c)) << text::codePointName(c);
}

}  // namespace
